// ItemAccessor, ItemTOCAccessor, ItemLibraryAccessor and the item helpers.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

#include <cstring>

namespace torvo {
namespace datamodel {

namespace {

// Reads item libraries through three accessors: a library hands out its table of contents, the
// table lists entries, and an entry leads back to its library. An entry is a type, a compound or a
// top-level data value; the helpers at the top decide this from the item's kind tag and pick the
// matching name, id and type name. The accessors fetch the live item from their context again on a
// call and give an empty or neutral answer once it is gone or of the wrong kind. Two predicates on
// nodes and items for clients follow at the end.
bool IsLibraryEntry(const std::shared_ptr<GraphItem>& item)
{
    if (!item)
        return false;
    if (item->kind == ItemKind::Type || item->kind == ItemKind::Compound)
        return true;
    // The kind test must come first, because topLevel exists only on DataItem and the cast is
    // unchecked.
    return item->kind == ItemKind::Data && static_cast<const DataItem*>(item.get())->topLevel;
}

// LiveItem settles whether the item still lives, IsLibraryEntry whether it counts as an entry.
// Callers repeat this on each call, so an accessor turns empty by itself when its item dies.
std::shared_ptr<GraphItem> LiveEntry(const std::shared_ptr<AccessorContext>& context)
{
    std::shared_ptr<GraphItem> item = LiveItem(context);
    return IsLibraryEntry(item) ? item : nullptr;
}

const char* EntryTypeName(const GraphItem& item)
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

// The casts are unchecked and rely on kind naming the concrete class. A further entry kind would
// need a branch here and in EntryName, EntryTypeName and IsLibraryEntry alike.
std::string EntryId(const GraphItem& item)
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

std::string EntryName(const GraphItem& item)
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

// A null itemType lets every item through. Otherwise the text is compared, not the pointer, so a
// caller may pass its own "Type" string.
bool Matches(const GraphItem& item, const char* itemType)
{
    return !itemType || std::strcmp(EntryTypeName(item), itemType) == 0;
}

// Adds to items without clearing it, which lets GetItems collect several libraries in one list.
// The order is types, compounds, values, each in table order.
void AppendEntries(const LibraryItem& library, const char* itemType, std::vector<ItemAccessor>& items)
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

} // namespace

// --- ItemAccessor -------------------------------------------------------------

ItemAccessor::ItemAccessor() = default;

ItemAccessor::ItemAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

bool ItemAccessor::IsValid() const
{
    return LiveEntry(m_context) != nullptr;
}

ItemID ItemAccessor::GetItemID() const
{
    std::shared_ptr<GraphItem> item = LiveEntry(m_context);
    return item ? ItemID(EntryId(*item)) : ItemID();
}

// The pointer refers to a constant string and not to the item, so it stays usable after the item
// is gone.
const char* ItemAccessor::GetItemType() const
{
    std::shared_ptr<GraphItem> item = LiveEntry(m_context);
    return item ? EntryTypeName(*item) : "";
}

ItemLibraryAccessor ItemAccessor::GetItemLibrary() const
{
    std::shared_ptr<GraphItem> item = LiveEntry(m_context);
    return item ? MakeAccessor<ItemLibraryAccessor>(LibraryOf(item)) : ItemLibraryAccessor();
}

UnspecifiedAccessor ItemAccessor::GetContent() const
{
    return LiveEntry(m_context) ? UnspecifiedAccessor(*this) : UnspecifiedAccessor();
}

// Only the kind is known here, so a data item below the top level is accepted too; LiveEntry turns
// it away later, when the accessor is read.
bool ItemAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Type || kind == ItemKind::Compound || kind == ItemKind::Data;
}

// --- ItemTOCAccessor ----------------------------------------------------------

ItemTOCAccessor::ItemTOCAccessor() = default;

ItemTOCAccessor::ItemTOCAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

ItemIterator ItemTOCAccessor::GetItems(const char* itemType) const
{
    std::shared_ptr<TocItem> toc = LiveItemOfKind<TocItem>(m_context, ItemKind::ItemTOC);
    std::shared_ptr<LibraryItem> library = toc ? LibraryOf(toc) : nullptr;
    std::vector<ItemAccessor> items;
    if (!library)
        return ItemIterator(items);
    AppendEntries(*library, itemType, items);
    // The table of the built-in library also covers the other libraries of its store. With 3
    // entries of its own and two more libraries holding 2 and 1, an unfiltered call lists 6, its
    // own first.
    if (library->builtin && library->store) {
        for (const auto& other : library->store->Libraries()) {
            // Skipping built-in libraries keeps the entries appended above from being listed
            // twice.
            if (!other->builtin)
                AppendEntries(*other, itemType, items);
        }
    }
    return ItemIterator(items);
}

bool ItemTOCAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::ItemTOC;
}

// --- ItemLibraryAccessor ------------------------------------------------------

ItemLibraryAccessor::ItemLibraryAccessor() = default;

ItemLibraryAccessor::ItemLibraryAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

std::string ItemLibraryAccessor::GetName() const
{
    std::shared_ptr<LibraryItem> library = LiveItemOfKind<LibraryItem>(m_context, ItemKind::ItemLibrary);
    return library ? library->name : std::string();
}

// Looks the id up in the whole store and then narrows the hit to this library. Returns an empty
// string for an unknown id, a dead item or an entry of another library.
std::string ItemLibraryAccessor::GetItemName(const ItemID& id, bool displayName, const char*) const
{
    std::shared_ptr<LibraryItem> library = LiveItemOfKind<LibraryItem>(m_context, ItemKind::ItemLibrary);
    if (!library || !library->store)
        return std::string();
    std::shared_ptr<GraphItem> item = library->store->FindItem(id.GetText());
    // A hit in the store is not enough: it may be something other than an entry, or no longer
    // alive.
    if (!item || !IsLibraryEntry(item) || !item->IsAlive())
        return std::string();
    // The built-in library answers for every library it stands under.
    if (!library->builtin && LibraryOf(item) != library)
        return std::string();
    return displayName ? EntryName(*item) : EntryId(*item);
}

ItemTOCAccessor ItemLibraryAccessor::GetTOC() const
{
    std::shared_ptr<LibraryItem> library = LiveItemOfKind<LibraryItem>(m_context, ItemKind::ItemLibrary);
    return library ? MakeAccessor<ItemTOCAccessor>(library->toc) : ItemTOCAccessor();
}

// A library that is gone reports eReadOnly, the answer that does not invite changes.
ItemLibraryAccessor::Permission ItemLibraryAccessor::GetPermission() const
{
    std::shared_ptr<LibraryItem> library = LiveItemOfKind<LibraryItem>(m_context, ItemKind::ItemLibrary);
    return library ? library->permission : eReadOnly;
}

bool ItemLibraryAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::ItemLibrary;
}

// --- Helpers --------------------------------------------------------------------

namespace Helpers {

bool IsGetSetDataNode(const NodeAccessor& node)
{
    if (!node.IsValid())
        return false;
    // Set-data and get-data nodes qualify; a function node does not.
    int kind = node.GetNodeKind();
    return kind == NodeAccessor::eSetData || kind == NodeAccessor::eGetData;
}

// Unlike the filter of GetItems, a null itemType matches nothing here.
bool IsValidGraphItemType(const ItemAccessor& item, const char* itemType)
{
    return itemType && item.IsValid() && std::strcmp(item.GetItemType(), itemType) == 0;
}

} // namespace Helpers

} // namespace datamodel
} // namespace torvo
