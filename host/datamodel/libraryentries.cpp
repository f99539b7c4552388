// LibraryEntries: names, ids and tables of item library entries.
#include "libraryentries.h"

#include "accessorcontext.h"
#include "graphstore.h"

#include <cstring>

namespace torvo {
namespace datamodel {

namespace {

// Classifies library entries and copies them into accessor lists. The functions are static and
// keep no state: IsEntry and the lookups by kind work on an item alone, LiveEntry starts from an
// accessor's context, and Append filters a library's tables by type name through Matches, where a
// null name lets everything pass.
bool Matches(const GraphItem& item, const char* itemType)
{
    return !itemType || std::strcmp(LibraryEntries::TypeName(item), itemType) == 0;
}

} // namespace

bool LibraryEntries::IsEntry(const std::shared_ptr<GraphItem>& item)
{
    if (!item)
        return false;
    if (item->kind == ItemKind::Type || item->kind == ItemKind::Compound)
        return true;
    // Testing the kind before the cast matters, since only DataItem has topLevel.
    return item->kind == ItemKind::Data && static_cast<const DataItem*>(item.get())->topLevel;
}

// Returns a shared pointer, so the entry stays in memory while the caller works with it.
std::shared_ptr<GraphItem> LibraryEntries::LiveEntry(const std::shared_ptr<AccessorContext>& context)
{
    std::shared_ptr<GraphItem> item = LiveItem(context);
    return IsEntry(item) ? item : nullptr;
}

const char* LibraryEntries::TypeName(const GraphItem& item)
{
    switch (item.kind) {
    case ItemKind::Type:
        return TorvoType::gType;
    case ItemKind::Compound:
        return TorvoType::gCompound;
    case ItemKind::Data:
        return TorvoType::gValue;
    default:
        return "";
    }
}

// The switch on kind is what makes each unchecked cast valid; kind and concrete class must agree.
// Kinds that are not entries give an empty string.
std::string LibraryEntries::Id(const GraphItem& item)
{
    switch (item.kind) {
    case ItemKind::Type:
        return static_cast<const TypeItem&>(item).key;
    case ItemKind::Compound:
        return static_cast<const CompoundItem&>(item).id;
    case ItemKind::Data:
        return static_cast<const DataItem&>(item).id;
    default:
        return std::string();
    }
}

std::string LibraryEntries::Name(const GraphItem& item)
{
    switch (item.kind) {
    case ItemKind::Type:
        return static_cast<const TypeItem&>(item).name;
    case ItemKind::Compound:
        return static_cast<const CompoundItem&>(item).name;
    case ItemKind::Data:
        return static_cast<const DataItem&>(item).name;
    default:
        return std::string();
    }
}

// Keeps what items already holds and adds matches behind it. Liveness is not tested here; an
// ItemAccessor tests it when it is read.
void LibraryEntries::Append(const LibraryItem& library, const char* itemType, std::vector<ItemAccessor>& items)
{
    for (const auto& type : library.types) {
        if (Matches(*type, itemType))
            items.push_back(MakeAccessor<ItemAccessor>(type));
    }
    for (const auto& compound : library.compounds) {
        if (Matches(*compound, itemType))
            items.push_back(MakeAccessor<ItemAccessor>(compound));
    }
    for (const auto& value : library.values) {
        if (Matches(*value, itemType))
            items.push_back(MakeAccessor<ItemAccessor>(value));
    }
}

} // namespace datamodel
} // namespace torvo
