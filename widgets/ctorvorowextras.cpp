// CTorvoRowExtras: describing rows and removing overrides for the framework's accessibility and keys.
#include "ctorvorowextras.h"

#include "choicelisthelpers.h"
#include "cinspectordataelement.h"
#include "cdataaccessbaseelement.h"
#include "cinspectordatawidget.h"
#include "compoundmodifieraccessor.h"
#include "csimplevalue.h"
#include "ctorvobaseelement.h"
#include "ctorvorowoverride.h"
#include "ctorvoboolwidget.h"
#include "ctorvodatawidget.h"
#include "ctorvodynarraywidget.h"
#include "ctorvoenumwidget.h"
#include "ctorvotextwidget.h"
#include "torvooverridemark.h"
#include "typeaccessor.h"

#include <QCoreApplication>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <limits>

namespace {

using torvo::datamodel::CSimpleValue;
using torvo::datamodel::TypeAccessor;

CInspectorDataElement* ElementOf(QWidget* row)
{
    auto* widget = dynamic_cast<CInspectorDataWidget*>(row);
    return widget ? widget->GetDataElement() : nullptr;
}

// The type of what row edits: its port's or its data value's; empty for neither.
TypeAccessor TypeOf(QWidget* row)
{
    CInspectorDataElement* element = ElementOf(row);
    if (auto* port = dynamic_cast<CTorvoBaseElement*>(element)) {
        if (port->GetPort().IsValid())
            return port->GetPort().GetType();
    }
    if (auto* data = dynamic_cast<CDataAccessBaseElement*>(element)) {
        if (data->GetData().IsValid())
            return data->GetData().GetDataType();
    }
    return TypeAccessor();
}

// The port of row is locked: its widget stays disabled.
bool IsLocked(QWidget* row)
{
    auto* port = dynamic_cast<CTorvoBaseElement*>(ElementOf(row));
    return port && port->GetPort().IsValid() && port->GetPort().TestPortState(true, false, nullptr);
}

bool IntegerBounds(int valueType, double* minimum, double* maximum)
{
    switch (valueType) {
    case CSimpleValue::eInt8:
        *minimum = std::numeric_limits<std::int8_t>::min();
        *maximum = std::numeric_limits<std::int8_t>::max();
        return true;
    case CSimpleValue::eUInt8:
        *minimum = 0;
        *maximum = std::numeric_limits<std::uint8_t>::max();
        return true;
    case CSimpleValue::eInt16:
        *minimum = std::numeric_limits<std::int16_t>::min();
        *maximum = std::numeric_limits<std::int16_t>::max();
        return true;
    case CSimpleValue::eUInt16:
        *minimum = 0;
        *maximum = std::numeric_limits<std::uint16_t>::max();
        return true;
    case CSimpleValue::eInt32:
        *minimum = std::numeric_limits<std::int32_t>::min();
        *maximum = std::numeric_limits<std::int32_t>::max();
        return true;
    case CSimpleValue::eUInt32:
        *minimum = 0;
        *maximum = std::numeric_limits<std::uint32_t>::max();
        return true;
    case CSimpleValue::eInt64:
        *minimum = static_cast<double>(std::numeric_limits<std::int64_t>::min());
        *maximum = static_cast<double>(std::numeric_limits<std::int64_t>::max());
        return true;
    case CSimpleValue::eUInt64:
        *minimum = 0;
        *maximum = static_cast<double>(std::numeric_limits<std::uint64_t>::max());
        return true;
    default:
        return false;
    }
}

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

bool IsReadOnly(QWidget* row)
{
    auto* widget = dynamic_cast<CInspectorDataWidget*>(row);
    CInspectorDataElement* element = widget ? widget->GetDataElement() : nullptr;
    return element && element->IsReadOnly();
}

QRect MarkRect(QWidget* row)
{
    const int left = qobject_cast<CTorvoBoolWidget*>(row) ? 20 : row->width() - TorvoOverrideMark::kSize;
    return QRect(left, 0, TorvoOverrideMark::kSize, TorvoOverrideMark::kSize);
}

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
    if (IInspectorRowExtras::Get() != &extras)
        IInspectorRowExtras::Install(&extras);
}

CTorvoRowExtras::~CTorvoRowExtras()
{
    if (IInspectorRowExtras::Get() == this)
        IInspectorRowExtras::Install(nullptr);
}

QString CTorvoRowExtras::Describe(QWidget* row)
{
    const TypeAccessor type = TypeOf(row);
    QString text = type.IsValid() ? QString::fromStdString(type.GetTypeAsString(true)) : QString();
    // A count says what it counts rather than the array's type.
    if (text.isEmpty() || IsCount(row))
        text = KindText(row);
    QStringList parts;
    if (!text.isEmpty())
        parts << text;
    // Rows that carry an override say whether they do, as their label mark shows it.
    CInspectorDataElement* element = ElementOf(row);
    if (BaseElement(row) && CTorvoRowOverride::PortOf(element).IsValid() && !IsCount(row)) {
        parts << (CTorvoRowOverride::IsOverridden(element)
                      ? QCoreApplication::translate("CTorvoRowExtras", "overridden")
                      : QCoreApplication::translate("CTorvoRowExtras", "not overridden"));
    }
    if (IsLocked(row))
        parts << QCoreApplication::translate("CTorvoRowExtras", "locked");
    else if (IsReadOnly(row))
        parts << QCoreApplication::translate("CTorvoRowExtras", "read-only");
    return parts.join(QLatin1String(", "));
}

bool CTorvoRowExtras::HasOverride(QWidget* row)
{
    // Only an override the row can remove: a read-only row offers nothing.
    return row->isEnabled() && CTorvoRowOverride::CanRemove(ElementOf(row));
}

bool CTorvoRowExtras::RemoveOverride(QWidget* row)
{
    if (!HasOverride(row))
        return false;
    QPointer<QWidget> self(row);
    const bool removed = CTorvoRowOverride::Remove(ElementOf(row));
    if (self)
        self->update();
    return removed;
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

bool CTorvoRowExtras::NumberBounds(QWidget* row, double* minimum, double* maximum)
{
    if (IsCount(row)) {
        *minimum = 0;
        *maximum = static_cast<double>(torvo::datamodel::CompoundModifierAccessor::kMaxDynamicArraySize);
        return true;
    }
    if (!qobject_cast<CTorvoDataWidget*>(row) || qobject_cast<CTorvoTextWidget*>(row))
        return false;
    const TypeAccessor type = TypeOf(row);
    if (!type.IsValid() || type.GetContentType() == 1)
        return false;
    const int valueType = type.GetValueType();
    if (valueType == CSimpleValue::eFloat || valueType == CSimpleValue::eDouble)
        return true;
    return IntegerBounds(valueType, minimum, maximum);
}

QString CTorvoRowExtras::MarkText(const QString& ownValue)
{
    const QString what = ownValue.isEmpty()
        ? QCoreApplication::translate("CTorvoRowExtras", "Remove override")
        : QCoreApplication::translate("CTorvoRowExtras", "Remove override: the node's own value is %1").arg(ownValue);
    return what + QLatin1Char('\n')
        + QCoreApplication::translate("CTorvoRowExtras", "Shortcut: %1").arg(RemoveOverrideKeyText());
}
