// ItemAccessor: an entry of an item library.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"
#include "libraryentries.h"

namespace torvo {
namespace datamodel {

// Presents a type, compound or top-level data value as a library entry. Each query resolves the
// context again through LibraryEntries::LiveEntry and falls back to an empty result, so an
// accessor kept after its item is gone can still be called.
ItemAccessor::ItemAccessor() = default;

ItemAccessor::ItemAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

bool ItemAccessor::IsValid() const
{
    return LibraryEntries::LiveEntry(m_context) != nullptr;
}

ItemID ItemAccessor::GetItemID() const
{
    std::shared_ptr<GraphItem> item = LibraryEntries::LiveEntry(m_context);
    return item ? ItemID(LibraryEntries::Id(*item)) : ItemID();
}

const char* ItemAccessor::GetItemType() const
{
    std::shared_ptr<GraphItem> item = LibraryEntries::LiveEntry(m_context);
    return item ? LibraryEntries::TypeName(*item) : "";
}

ItemLibraryAccessor ItemAccessor::GetItemLibrary() const
{
    std::shared_ptr<GraphItem> item = LibraryEntries::LiveEntry(m_context);
    return item ? MakeAccessor<ItemLibraryAccessor>(LibraryOf(item)) : ItemLibraryAccessor();
}

UnspecifiedAccessor ItemAccessor::GetContent() const
{
    return LibraryEntries::LiveEntry(m_context) ? UnspecifiedAccessor(*this) : UnspecifiedAccessor();
}

bool ItemAccessor::AcceptsKind(ItemKind kind) const
{
    // Looser than IsValid: a member of a data value also has kind Data and passes here, but
    // LiveEntry turns it down, so such an accessor exists yet reports itself invalid.
    return kind == ItemKind::Type || kind == ItemKind::Compound || kind == ItemKind::Data;
}

} // namespace datamodel
} // namespace torvo
