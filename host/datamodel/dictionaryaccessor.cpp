// DictionaryAccessor: the entries of a global dictionary, and its lookup.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

// Lists a dictionary's entries through a handle that is resolved to its item again on each call.
// GetGlobalBlackboardDictionary supplies such a handle from a library and can create the
// dictionary on the way. Where no live item is found, callers get an empty iterator or a default
// accessor.
DictionaryAccessor::DictionaryAccessor() = default;

DictionaryAccessor::DictionaryAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

DictionaryEntryIterator DictionaryAccessor::GetEntries() const
{
    std::shared_ptr<DictionaryItem> dictionary = LiveItemOfKind<DictionaryItem>(m_context, ItemKind::Dictionary);
    std::shared_ptr<LibraryItem> library = dictionary ? LibraryOf(dictionary) : nullptr;
    if (!library)
        return DictionaryEntryIterator();
    // A library without a store also answers with its own entries, since there are no other
    // libraries to gather from.
    if (!library->builtin || !library->store)
        return MakeIterator<DictionaryEntryAccessor>(dictionary->entries);
    // The built-in library's dictionary gathers every library's, in library order.
    std::vector<std::shared_ptr<DictionaryEntryItem>> entries;
    for (const auto& other : library->store->Libraries()) {
        // Libraries without a dictionary hold null here; built-in ones are skipped, so their own
        // entries do not join the gathered list.
        if (other->dictionary && !other->builtin)
            entries.insert(entries.end(), other->dictionary->entries.begin(), other->dictionary->entries.end());
    }
    return MakeIterator<DictionaryEntryAccessor>(entries);
}

bool DictionaryAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Dictionary;
}

DictionaryAccessor GetGlobalBlackboardDictionary(const ItemLibraryAccessor& library, bool create)
{
    std::shared_ptr<LibraryItem> item = LiveItemOfKind<LibraryItem>(library.GetContext(), ItemKind::ItemLibrary);
    if (!item || !item->store)
        return DictionaryAccessor();
    // With create false this is a pure lookup: the library is left without a dictionary.
    if (!item->store->HasDictionary(item)) {
        if (!create)
            return DictionaryAccessor();
        item->store->EnsureDictionary(item);
    }
    return MakeAccessor<DictionaryAccessor>(item->dictionary);
}

} // namespace datamodel
} // namespace torvo
