// ItemLibraryAccessor: an item library, its names and its table.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"
#include "libraryentries.h"

namespace torvo {
namespace datamodel {

// Answers questions about one library by resolving the context to a live LibraryItem on every
// call, with empty or read-only answers once it is gone. Item names take a longer path: the id is
// looked up across the whole store, then narrowed to entries this library may answer for.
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

std::string ItemLibraryAccessor::GetItemName(const ItemID& id, bool displayName, const char*) const
{
    std::shared_ptr<LibraryItem> library = LiveItemOfKind<LibraryItem>(m_context, ItemKind::ItemLibrary);
    if (!library || !library->store)
        return std::string();
    std::shared_ptr<GraphItem> item = library->store->FindItem(id.GetText());
    // The store's id lookup yields a general GraphItem, so a hit still has to be a living library
    // entry before its name is given out.
    if (!item || !LibraryEntries::IsEntry(item) || !item->IsAlive())
        return std::string();
    // The built-in library answers for every library it stands under.
    if (!library->builtin && LibraryOf(item) != library)
        return std::string();
    // With libraries A and B beside the built-in one, an id from B gets this far through B or the
    // built-in library, while A has already returned an empty string.
    return displayName ? LibraryEntries::Name(*item) : LibraryEntries::Id(*item);
}

ItemTOCAccessor ItemLibraryAccessor::GetTOC() const
{
    std::shared_ptr<LibraryItem> library = LiveItemOfKind<LibraryItem>(m_context, ItemKind::ItemLibrary);
    return library ? MakeAccessor<ItemTOCAccessor>(library->toc) : ItemTOCAccessor();
}

ItemLibraryAccessor::Permission ItemLibraryAccessor::GetPermission() const
{
    std::shared_ptr<LibraryItem> library = LiveItemOfKind<LibraryItem>(m_context, ItemKind::ItemLibrary);
    // A dead library reports the stricter permission, so callers never take it for writable.
    return library ? library->permission : eReadOnly;
}

bool ItemLibraryAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::ItemLibrary;
}

} // namespace datamodel
} // namespace torvo
