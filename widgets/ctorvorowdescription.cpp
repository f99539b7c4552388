// CTorvoRowDescription: the description, type, default and range of a row's item, read from the graph.
#include "ctorvorowdescription.h"

#include "choicelisthelpers.h"
#include "cinspectordataelement.h"
#include "citemlibrarybaseelement.h"
#include "ctorvobaseelement.h"
#include "torvodatamodel.h"

#include <QCoreApplication>
#include <QStringList>

#include <map>

using namespace torvo::datamodel;

namespace {

// The type of the row's item, and the item's own description (ports only).
bool ItemOf(CInspectorDataElement* element, TypeAccessor& type, std::string& description)
{
    if (auto* port = dynamic_cast<CTorvoBaseElement*>(element)) {
        if (!port->GetPort().IsValid())
            return false;
        type = port->GetPort().GetType();
        description = port->GetPort().GetDescription();
        return true;
    }
    auto* bound = dynamic_cast<CItemLibraryBaseElement*>(element);
    if (!bound)
        return false;
    const auto data = torvo::valueeditor::AccessorOver<DataAccessor>(bound->GetTarget());
    if (!data.IsValid())
        return false;
    type = data.GetDataType();
    return true;
}

// Integer to name of an enumeration type or of the one an alias names.
std::map<int, std::string> ChoicesOf(const TypeAccessor& type)
{
    std::map<int, std::string> choices;
    type.GetEnumDefinition(choices);
    if (choices.empty() && type.GetAliasedType().IsValid())
        type.GetAliasedType().GetEnumDefinition(choices);
    return choices;
}

// The given default as the row shows it: an enumeration's by name.
QString DefaultText(const TypeAccessor& type, const std::map<int, std::string>& choices)
{
    if (!type.HasGivenDefault())
        return QString();
    const CSimpleValue value = type.GetDefaultValue();
    const auto found = choices.find(value.GetInt32ValueWithDefault(0));
    if (!choices.empty() && found != choices.end())
        return QString::fromStdString(found->second);
    return QString::fromStdString(torvo::valueeditor::ValueText(value));
}

QString Tr(const char* text)
{
    return QCoreApplication::translate("CTorvoRowDescription", text);
}

} // namespace

QString CTorvoRowDescription::Description(CInspectorDataElement* element)
{
    TypeAccessor type;
    std::string description;
    if (!ItemOf(element, type, description))
        return QString();
    if (description.empty())
        description = type.GetDescription();
    return QString::fromStdString(description);
}

QString CTorvoRowDescription::ToolTip(CInspectorDataElement* element)
{
    TypeAccessor type;
    std::string own;
    if (!ItemOf(element, type, own) || !type.IsValid())
        return QString();
    QStringList lines;
    const QString description = Description(element);
    if (!description.isEmpty())
        lines << description;
    lines << Tr("Type: %1").arg(QString::fromStdString(type.GetTypeAsString(true)));
    // The default and the range where the type has them: a given default,
    // the range of a number type (an enumeration has its choices instead).
    const std::map<int, std::string> choices = ChoicesOf(type);
    const QString defaultText = DefaultText(type, choices);
    if (!defaultText.isEmpty())
        lines << Tr("Default: %1").arg(defaultText);
    const QString range = choices.empty() ? RangeText(type.GetValueType()) : QString();
    if (!range.isEmpty())
        lines << Tr("Range: %1").arg(range);
    return lines.join(QLatin1Char('\n'));
}

QString CTorvoRowDescription::RangeText(int valueType)
{
    switch (valueType) {
    case CSimpleValue::eInt8:
        return QStringLiteral("-128 to 127");
    case CSimpleValue::eUInt8:
        return QStringLiteral("0 to 255");
    case CSimpleValue::eInt16:
        return QStringLiteral("-32768 to 32767");
    case CSimpleValue::eUInt16:
        return QStringLiteral("0 to 65535");
    case CSimpleValue::eInt32:
        return QStringLiteral("-2147483648 to 2147483647");
    case CSimpleValue::eUInt32:
        return QStringLiteral("0 to 4294967295");
    case CSimpleValue::eInt64:
        return QStringLiteral("-9223372036854775808 to 9223372036854775807");
    case CSimpleValue::eUInt64:
        return QStringLiteral("0 to 18446744073709551615");
    case CSimpleValue::eFloat:
        return QStringLiteral("-3.4028235e38 to 3.4028235e38");
    case CSimpleValue::eDouble:
        return QStringLiteral("-1.7976931348623157e308 to 1.7976931348623157e308");
    default:
        return QString();
    }
}
