// CTorvoRowExtras: describing rows and removing overrides for the framework's accessibility and keys.
#include "ctorvorowextras.h"

#include "choicelisthelpers.h"
#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "ctorvobaseelement.h"
#include "ctorvoboolwidget.h"
#include "ctorvodatawidget.h"
#include "ctorvodynarraywidget.h"
#include "ctorvorowdescription.h"
#include "ctorvoenumwidget.h"
#include "ctorvotextwidget.h"
#include "torvooverridemark.h"
#include "typeaccessor.h"

#include <QCoreApplication>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace {

// Either cast can fail, so the result is null for a null row, a widget that is not a data widget,
// one without an element, or an element of another kind.
CTorvoBaseElement* BaseElement(QWidget* row)
{
    auto* widget = dynamic_cast<CInspectorDataWidget*>(row);
    return widget ? dynamic_cast<CTorvoBaseElement*>(widget->GetDataElement()) : nullptr;
}

// The element of a row that draws the override mark, or null.
CTorvoBaseElement* MarkedElement(QWidget* row)
{
    if (!qobject_cast<CTorvoBoolWidget*>(row) && !qobject_cast<CTorvoDataWidget*>(row))
        return nullptr;
    return BaseElement(row);
}

// False also for a row without a data element, so a false result alone does not mean there is
// something to write; RemoveOverride asks HasOverride first.
bool IsReadOnly(QWidget* row)
{
    auto* widget = dynamic_cast<CInspectorDataWidget*>(row);
    CInspectorDataElement* element = widget ? widget->GetDataElement() : nullptr;
    return element && element->IsReadOnly();
}

// Uses the same numbers as TorvoOverrideMark::Rect, so the two must change together or the tooltip
// area leaves the painted mark. On a data row 200 wide the left edge is 180, and the square covers
// columns 180 to 199.
QRect MarkRect(QWidget* row)
{
    const int left = qobject_cast<CTorvoBoolWidget*>(row) ? 20 : row->width() - TorvoOverrideMark::kSize;
    return QRect(left, 0, TorvoOverrideMark::kSize, TorvoOverrideMark::kSize);
}

// The first match wins, with the general data widget tested last. A null row or another widget
// gives an empty string, which Describe leaves out.
QString KindText(QWidget* row)
{
    if (qobject_cast<CTorvoBoolWidget*>(row))
        return QCoreApplication::translate("CTorvoRowExtras", "on or off");
    if (qobject_cast<CTorvoDynArrayWidget*>(row))
        return QCoreApplication::translate("CTorvoRowExtras", "number of elements");
    if (qobject_cast<CTorvoEnumWidget*>(row))
        return QCoreApplication::translate("CTorvoRowExtras", "choice");
    if (qobject_cast<CTorvoTextWidget*>(row))
        return QCoreApplication::translate("CTorvoRowExtras", "text");
    if (qobject_cast<CTorvoDataWidget*>(row))
        return QCoreApplication::translate("CTorvoRowExtras", "value");
    return QString();
}

} // namespace

void CTorvoRowExtras::Install()
{
    static CTorvoRowExtras extras;
    // Compares with the installed instance rather than remembering an earlier call, so a later
    // call puts this one back if another has replaced it.
    if (IInspectorRowExtras::Get() != &extras)
        IInspectorRowExtras::Install(&extras);
}

CTorvoRowExtras::~CTorvoRowExtras()
{
    // Clears the slot only while it still points here; an instance installed since then stays.
    if (IInspectorRowExtras::Get() == this)
        IInspectorRowExtras::Install(nullptr);
}

QString CTorvoRowExtras::Describe(QWidget* row)
{
    CTorvoBaseElement* element = BaseElement(row);
    QString type;
    if (element && element->GetPort().IsValid())
        type = QString::fromStdString(element->GetPort().GetType().GetTypeAsString(true));
    // Reached without a valid port, or when the port's type has no text.
    if (type.isEmpty())
        type = KindText(row);
    auto* widget = dynamic_cast<CInspectorDataWidget*>(row);
    // What the port or value is for follows its type and state.
    const QString about = widget ? CTorvoRowDescription::Description(widget->GetDataElement()) : QString();
    QString text = type;
    if (element) {
        const QString state = element->IsValueOverride()
            ? QCoreApplication::translate("CTorvoRowExtras", "overridden")
            : QCoreApplication::translate("CTorvoRowExtras", "not overridden");
        // A float port with an override and the description "Noise scale" ends up as "float,
        // overridden. Noise scale"; an empty part is dropped together with its separator.
        text = type.isEmpty() ? state : type + QLatin1String(", ") + state;
    }
    if (about.isEmpty())
        return text;
    return text.isEmpty() ? about : text + QLatin1String(". ") + about;
}

bool CTorvoRowExtras::HasOverride(QWidget* row)
{
    CTorvoBaseElement* element = MarkedElement(row);
    return element && element->IsValueOverride();
}

bool CTorvoRowExtras::RemoveOverride(QWidget* row)
{
    // A read-only row changes nothing, whichever way the removal is asked for.
    if (!HasOverride(row) || IsReadOnly(row) || !row->isEnabled())
        return false;
    // Removing the override may destroy the row, so it is repainted only if it still exists. The
    // result is true either way, because the override was removed.
    QPointer<QWidget> self(row);
    MarkedElement(row)->RemoveValueOverride();
    if (self)
        self->update();
    return true;
}

QString CTorvoRowExtras::MarkToolTip(QWidget* row, const QPoint& pos)
{
    CTorvoBaseElement* element = MarkedElement(row);
    if (!element || !element->IsValueOverride() || !MarkRect(row).contains(pos))
        return QString();
    QString own = QString::fromStdString(torvo::valueeditor::ValueText(element->GetPort().GetOwnValue()));
    return MarkText(own);
}

bool CTorvoRowExtras::IsCount(QWidget* row)
{
    return qobject_cast<CTorvoDynArrayWidget*>(row) != nullptr;
}

QString CTorvoRowExtras::MarkText(const QString& ownValue)
{
    const QString what = ownValue.isEmpty()
        ? QCoreApplication::translate("CTorvoRowExtras", "Remove override")
        : QCoreApplication::translate("CTorvoRowExtras", "Remove override: the node's own value is %1").arg(ownValue);
    // The value was filled in before this line is joined on, so a "%1" inside the value is not
    // replaced by the shortcut.
    return what + QLatin1Char('\n')
        + QCoreApplication::translate("CTorvoRowExtras", "Shortcut: %1").arg(RemoveOverrideKeyText());
}
