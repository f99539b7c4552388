// DictionaryEntryAccessor: one named dictionary entry.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

// Reads an entry's name through a handle: the item is looked up from the context on each call, and
// a handle that no longer leads to a live entry gives an empty string.
DictionaryEntryAccessor::DictionaryEntryAccessor() = default;

DictionaryEntryAccessor::DictionaryEntryAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

std::string DictionaryEntryAccessor::GetName() const
{
    std::shared_ptr<DictionaryEntryItem> entry
        = LiveItemOfKind<DictionaryEntryItem>(m_context, ItemKind::DictionaryEntry);
    return entry ? entry->name : std::string();
}

bool DictionaryEntryAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::DictionaryEntry;
}

} // namespace datamodel
} // namespace torvo
