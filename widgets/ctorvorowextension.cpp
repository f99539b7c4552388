// CTorvoRowExtension: the row hook answered by the row model; scrubbing through CTorvoLabelScrub.
#include "ctorvorowextension.h"

#include "ctorvorowmodel.h"

#include "cinspectordatawidget.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

CTorvoRowExtension::CTorvoRowExtension() = default;
CTorvoRowExtension::~CTorvoRowExtension() = default;

CTorvoRowExtension& CTorvoRowExtension::GetDefault()
{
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
    if (toolTip)
        *toolTip = QString::fromStdString(model.DescribeOverride());
    return true;
}

void CTorvoRowExtension::PressLabelMark(CInspectorView::sInspectorHolder* row)
{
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
    CTorvoRowModel(row->m_pElement).RemoveOverride();
    if (widget)
        widget->update();
    return true;
}

QString CTorvoRowExtension::Describe(CInspectorView::sInspectorHolder* row)
{
    const CTorvoRowModel model(row ? row->m_pElement : nullptr);
    QString text = QString::fromStdString(model.GetTypeText());
    if (model.IsPortBound()) {
        const QString state = model.IsOverridden()
            ? QCoreApplication::translate("CTorvoRowExtension", "overridden")
            : QCoreApplication::translate("CTorvoRowExtension", "not overridden");
        text = text.isEmpty() ? state : text + QLatin1String(", ") + state;
    }
    // Where the value comes from and what the port or value is for follow
    // its type and state.
    const std::string flow = model.GetFlowText();
    if (!flow.empty())
        text = text.isEmpty() ? QString::fromStdString(flow) : text + QLatin1String(". ") + QString::fromStdString(flow);
    const QString about = QString::fromStdString(model.GetDescription());
    if (about.isEmpty())
        return text;
    return text.isEmpty() ? about : text + QLatin1String(". ") + about;
}

bool CTorvoRowExtension::IsCount(CInspectorView::sInspectorHolder* row)
{
    return row && CTorvoRowModel(row->m_pElement).GetKind() == CTorvoRowModel::eCount;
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
    m_scrub.Move(dx, modifiers);
}

void CTorvoRowExtension::EndScrub(CInspectorView::sInspectorHolder* row, bool keep)
{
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
    return false;
}

QString CTorvoRowExtension::LabelToolTip(CInspectorView::sInspectorHolder* row)
{
    return row ? QString::fromStdString(CTorvoRowModel(row->m_pElement).GetAboutText()) : QString();
}

bool CTorvoRowExtension::WheelStep(CInspectorView::sInspectorHolder* row, int steps, Qt::KeyboardModifiers modifiers)
{
    return CTorvoLabelScrub::Step(row, steps, modifiers);
}
