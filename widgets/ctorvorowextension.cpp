// CTorvoRowExtension: the row hook answered by the row model; scrubbing through CTorvoLabelScrub.
#include "ctorvorowextension.h"

#include "ctorvorowmodel.h"

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "compoundmodifieraccessor.h"
#include "ctorvogroupport.h"
#include "ctorvonumberbounds.h"
#include "ctorvorowdescription.h"
#include "ctorvovalueentry.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

// Answers questions about an inspector row by building a short-lived CTorvoRowModel over the row's
// element on each call, so the answers follow the graph as it is now. What lasts between calls is
// m_scrub: it carries a label drag from BeginScrub through Scrub to EndScrub, and separately the
// wheel gesture that WheelStep counts. RemoveOverride, ResetToDefault and GoToSource repeat their
// own check before acting, so a caller holding an outdated answer gets false and nothing is
// changed.
CTorvoRowExtension::CTorvoRowExtension() = default;
CTorvoRowExtension::~CTorvoRowExtension() = default;

CTorvoRowExtension& CTorvoRowExtension::GetDefault()
{
    // Built on the first call and shared by all callers, m_scrub included, so one drag and one
    // wheel gesture are tracked at a time across them.
    static CTorvoRowExtension extension;
    return extension;
}

bool CTorvoRowExtension::HasLabelMark(CInspectorView::sInspectorHolder* row, QString* toolTip)
{
    if (!row)
        return false;
    const CTorvoRowModel model(row->m_pElement);
    if (!model.IsOverridden())
        return false;
    // toolTip may be null when just the mark matters; it stays untouched when the row has no mark.
    if (toolTip)
        *toolTip = QString::fromStdString(model.DescribeOverride());
    return true;
}

void CTorvoRowExtension::PressLabelMark(CInspectorView::sInspectorHolder* row)
{
    // The result is dropped: a press on a row whose override cannot be removed does nothing.
    RemoveOverride(row);
}

bool CTorvoRowExtension::CanRemoveOverride(CInspectorView::sInspectorHolder* row)
{
    return row && CTorvoRowModel(row->m_pElement).CanRemoveOverride();
}

bool CTorvoRowExtension::RemoveOverride(CInspectorView::sInspectorHolder* row)
{
    if (!CanRemoveOverride(row))
        return false;
    // The widget repaints its own mark if it survives the graph's notifications.
    QPointer<QWidget> widget(row->m_pWidget ? row->m_pWidget->GetQWidget() : nullptr);
    // row is not read after this call, because the notifications it sets off may rebuild the rows.
    CTorvoRowModel(row->m_pElement).RemoveOverride();
    if (widget)
        widget->update();
    return true;
}

QString CTorvoRowExtension::Describe(CInspectorView::sInspectorHolder* row)
{
    const CTorvoRowModel model(row ? row->m_pElement : nullptr);
    QStringList parts;
    const QString type = QString::fromStdString(model.GetTypeText());
    if (!type.isEmpty())
        parts << type;
    // Rows that can carry an override say whether they do, as their label mark shows it.
    if (model.IsPortBound() && model.GetKind() != CTorvoRowModel::eCount) {
        // Count rows are left out above, so their text makes no statement about overrides.
        parts << (model.IsOverridden() ? QCoreApplication::translate("CTorvoRowExtension", "overridden")
                                       : QCoreApplication::translate("CTorvoRowExtension", "not overridden"));
    }
    // A row that takes no edit says why, as a sighted user sees it disabled or read-only.
    QWidget* widget = row && row->m_pWidget ? row->m_pWidget->GetQWidget() : nullptr;
    // The disabled state is tested first: a row both disabled and read-only says "locked" alone.
    if (widget && !widget->isEnabled())
        parts << QCoreApplication::translate("CTorvoRowExtension", "locked");
    else if (row && row->m_pElement && row->m_pElement->IsReadOnly())
        parts << QCoreApplication::translate("CTorvoRowExtension", "read-only");
    QString text = parts.join(QLatin1String(", "));
    // Where the value comes from and what the port or value is for follow.
    for (const std::string& more : {model.GetFlowText(), model.GetDescription()}) {
        // Empty texts are skipped, so no stray separator appears. Parts "float" and "overridden"
        // with a description "Gain" give "float, overridden. Gain".
        if (!more.empty())
            text = text.isEmpty() ? QString::fromStdString(more) : text + QLatin1String(". ") + QString::fromStdString(more);
    }
    return text;
}

bool CTorvoRowExtension::IsCount(CInspectorView::sInspectorHolder* row)
{
    return row && CTorvoRowModel(row->m_pElement).GetKind() == CTorvoRowModel::eCount;
}

// Neither pointer may be null, since a count row writes through both unchecked. The bounds are
// meaningful when the result is true.
bool CTorvoRowExtension::NumberBounds(CInspectorView::sInspectorHolder* row, double* minimum, double* maximum)
{
    const CTorvoRowModel model(row ? row->m_pElement : nullptr);
    if (model.GetKind() == CTorvoRowModel::eCount) {
        *minimum = 0;
        *maximum = static_cast<double>(torvo::datamodel::CompoundModifierAccessor::kMaxDynamicArraySize);
        return true;
    }
    if (model.GetKind() != CTorvoRowModel::eValue)
        return false;
    const torvo::datamodel::TypeAccessor type = model.GetDataType();
    // The validity test comes first so that an invalid type is never asked for its value type.
    return type.IsValid() && CTorvoNumberBounds::Of(type.GetValueType(), minimum, maximum);
}

bool CTorvoRowExtension::IsWholeNumber(CInspectorView::sInspectorHolder* row)
{
    // Takes the cases in the same order as NumberBounds: a count is whole whatever its type, and a
    // row that is neither count nor value is refused.
    const CTorvoRowModel model(row ? row->m_pElement : nullptr);
    if (model.GetKind() == CTorvoRowModel::eCount)
        return true;
    if (model.GetKind() != CTorvoRowModel::eValue)
        return false;
    const torvo::datamodel::TypeAccessor type = model.GetDataType();
    return type.IsValid() && CTorvoValueEntry::IsIntegerType(type.GetValueType());
}

bool CTorvoRowExtension::CanScrub(CInspectorView::sInspectorHolder* row)
{
    return CTorvoLabelScrub::CanScrub(row);
}

bool CTorvoRowExtension::BeginScrub(CInspectorView::sInspectorHolder* row)
{
    return m_scrub.Begin(row);
}

void CTorvoRowExtension::Scrub(CInspectorView::sInspectorHolder*, int dx, Qt::KeyboardModifiers modifiers)
{
    // The row is ignored because the drag remembers its field from BeginScrub; without an active
    // drag Move returns at once.
    m_scrub.Move(dx, modifiers);
}

void CTorvoRowExtension::EndScrub(CInspectorView::sInspectorHolder* row, bool keep)
{
    // A null row means the row is gone, so the drag is dropped without a write. Otherwise End puts
    // the start value back and, with keep, enters the last one: an integer dragged from 5 by 3
    // pixels returns to 5 and is then typed as 8, a single edit.
    if (row)
        m_scrub.End(keep);
    else
        m_scrub.Forget();
}

IInspectorRowExtension::eLabelBadge CTorvoRowExtension::GetLabelBadge(CInspectorView::sInspectorHolder* row)
{
    if (!row)
        return eNoBadge;
    const CTorvoRowModel model(row->m_pElement);
    // The source is tested before the direction, so an output that has a source shows the driven
    // badge.
    if (model.GetSource().IsValid())
        return eDrivenBadge;
    return model.IsOutput() ? eOutputBadge : eNoBadge;
}

bool CTorvoRowExtension::CanResetToDefault(CInspectorView::sInspectorHolder* row)
{
    return row && CTorvoRowModel(row->m_pElement).CanResetToDefault();
}

bool CTorvoRowExtension::ResetToDefault(CInspectorView::sInspectorHolder* row)
{
    if (!CanResetToDefault(row))
        return false;
    // The model's own result is passed on, so false can also mean that an allowed reset failed.
    return CTorvoRowModel(row->m_pElement).ResetToDefault();
}

bool CTorvoRowExtension::CanGoToSource(CInspectorView::sInspectorHolder* row)
{
    return row && CTorvoRowModel(row->m_pElement).GetSource().IsValid();
}

bool CTorvoRowExtension::GoToSource(CInspectorView::sInspectorHolder* row)
{
    if (!CanGoToSource(row))
        return false;
    // The host may rebuild the inspector: the source is read first.
    const torvo::datamodel::UnspecifiedAccessor source(CTorvoRowModel(row->m_pElement).GetSource());
    return SelectItem(source);
}

bool CTorvoRowExtension::SelectItem(const torvo::datamodel::UnspecifiedAccessor&)
{
    // Selects nothing, so GoToSource through this implementation returns false even when the row
    // has a source.
    return false;
}

QString CTorvoRowExtension::LabelToolTip(CInspectorView::sInspectorElement* node)
{
    // The cast separates rows from other nodes; those, and a null node, fall through to the group
    // lookup below.
    if (auto* row = dynamic_cast<CInspectorView::sInspectorHolder*>(node))
        return QString::fromStdString(CTorvoRowModel(row->m_pElement).GetAboutText());
    // A group or a single line made for a port tells what a row of it would.
    return QString::fromStdString(CTorvoRowDescription::About(CTorvoGroupPort::Of(node)));
}

bool CTorvoRowExtension::WheelStep(CInspectorView::sInspectorHolder* row, int steps, Qt::KeyboardModifiers modifiers)
{
    // The wheel gesture is kept apart from the drag state, so beginning or ending a drag does not
    // reset its step count.
    return m_scrub.Step(row, steps, modifiers);
}
