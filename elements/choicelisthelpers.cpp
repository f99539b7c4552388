// Text forms and choice lists shared by the data, enumeration, UID and asset UID elements.
#include "choicelisthelpers.h"

#include "cenumdataelement.h"
#include "dbobjectid.h"

#include <iomanip>
#include <sstream>

namespace torvo {
namespace valueeditor {

std::string EnumKeyText(int value)
{
    // Never grouped, whatever the global locale; and no stream per row.
    return std::to_string(value);
}

std::string EnumKeyTextOf(const datamodel::CSimpleValue& value)
{
    if (!value.IsValid() || value.GetType() != datamodel::CSimpleValue::eInt32)
        return std::string();
    return EnumKeyText(value.GetInt32Value());
}

std::string ValueText(const datamodel::CSimpleValue& value)
{
    if (value.IsValid() && value.GetType() != 0)
        return value.GetStringRepresentation(-1);
    return std::string();
}

void SetEnumChoices(CEnumDataElement& element, const std::map<int, std::string>& definition)
{
    if (definition.empty())
        return;
    element.CreateEnum();
    for (const auto& entry : definition)
        element.AddEnum(EnumKeyText(entry.first), entry.second);
}

std::string UIDTextFromBytes(const std::vector<std::uint8_t>& bytes)
{
    std::ostringstream stream;
    stream << std::hex << std::uppercase << std::setfill('0');
    for (std::size_t index = 0; index < bytes.size(); ++index) {
        stream << std::setw(2) << static_cast<unsigned>(bytes[index]);
        const std::size_t written = index + 1;
        if (written == 4 || written == 6 || written == 8 || written == 10)
            stream << '-';
    }
    return stream.str();
}

void SetItemChoices(CEnumDataElement& element, const datamodel::ItemLibraryAccessor& library, const char* itemType)
{
    // A fresh list on every connect, so that connecting again never lists an item twice.
    element.CreateEnum();
    element.AddEnum(kel4::DbObjectId::GetNull().GetStr(), "None");
    if (!library.IsValid())
        return;
    datamodel::ItemIterator items = library.GetTOC().GetItems(itemType);
    for (; !items.IsDone(); items.Next()) {
        const datamodel::ItemAccessor& item = items.Get();
        if (!datamodel::Helpers::IsValidGraphItemType(item, itemType))
            continue;
        const datamodel::ItemID id = item.GetItemID();
        element.AddEnum(datamodel::ItemIDUnlock::GetItemIDUID(id),
                        item.GetItemLibrary().GetItemName(id, true, nullptr));
    }
}

} // namespace valueeditor
} // namespace torvo
