// ItemTOCAccessor: an item library's table of contents.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"
#include "libraryentries.h"

namespace torvo {
namespace datamodel {

// Collects a library's entries into a list of accessors when asked, going from the table item to
// its library and, for the built-in one, on to the other libraries of the store. The iterator
// works on that collected list, so entries added later need a new call.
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
    LibraryEntries::Append(*library, itemType, items);
    if (library->builtin && library->store) {
        for (const auto& other : library->store->Libraries()) {
            // Libraries() includes the built-in library itself, whose entries were appended above;
            // without this test they would be listed twice. With 3 built-in entries and libraries
            // of 2 and 4, the result holds 9.
            if (!other->builtin)
                LibraryEntries::Append(*other, itemType, items);
        }
    }
    return ItemIterator(items);
}

bool ItemTOCAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::ItemTOC;
}

} // namespace datamodel
} // namespace torvo
