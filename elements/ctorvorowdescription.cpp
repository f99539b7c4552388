// CTorvoRowDescription: the description, type, default and range of a row's item, read from the graph.
#include "ctorvorowdescription.h"

#include "choicelisthelpers.h"
#include "cinspectordataelement.h"
#include "citemlibrarybaseelement.h"
#include "ctorvobaseelement.h"
#include "entryrefusal.h"
#include "torvodatamodel.h"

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
std::string DefaultText(const TypeAccessor& type, const std::map<int, std::string>& choices)
{
    if (!type.HasGivenDefault())
        return std::string();
    const CSimpleValue value = type.GetDefaultValue();
    const auto found = choices.find(value.GetInt32ValueWithDefault(0));
    if (!choices.empty() && found != choices.end())
        return found->second;
    return torvo::valueeditor::ValueText(value);
}

// The item's own description, else its type's.
std::string DescriptionOf(const TypeAccessor& type, const std::string& own)
{
    return own.empty() ? type.GetDescription() : own;
}

std::string AboutOf(const TypeAccessor& type, const std::string& own)
{
    if (!type.IsValid())
        return std::string();
    std::string text = DescriptionOf(type, own);
    if (!text.empty())
        text += '\n';
    text += "Type: " + type.GetTypeAsString(true);
    // The default and the range where the type has them: a given default,
    // the range of a number type (an enumeration has its choices instead).
    const std::map<int, std::string> choices = ChoicesOf(type);
    const std::string defaultText = DefaultText(type, choices);
    if (!defaultText.empty())
        text += "\nDefault: " + defaultText;
    const std::string range = choices.empty() ? torvo::valueeditor::RangeText(type.GetValueType()) : std::string();
    if (!range.empty())
        text += "\nRange: " + range;
    return text;
}

} // namespace

std::string CTorvoRowDescription::Description(CInspectorDataElement* element)
{
    TypeAccessor type;
    std::string description;
    if (!ItemOf(element, type, description))
        return std::string();
    return DescriptionOf(type, description);
}

std::string CTorvoRowDescription::About(CInspectorDataElement* element)
{
    TypeAccessor type;
    std::string own;
    if (!ItemOf(element, type, own))
        return std::string();
    return AboutOf(type, own);
}

std::string CTorvoRowDescription::About(const PortDescriptorAccessor& port)
{
    if (!port.IsValid())
        return std::string();
    return AboutOf(port.GetType(), port.GetDescription());
}
