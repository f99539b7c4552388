// DictionaryAccessor: an item library's global dictionary, and its lookup.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "dictionaryentryaccessor.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

// The global blackboard dictionary of an item library: named entries.
class TORVO_DATAMODEL_EXPORT DictionaryAccessor : public BaseAccessor {
public:
    DictionaryAccessor();
    explicit DictionaryAccessor(const BaseAccessor& other);
    // Entries in the order they were defined (the file's order); names may repeat.
    DictionaryEntryIterator GetEntries() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

// The library's global dictionary. create: make an empty one when the
// library has none (otherwise an invalid accessor is answered then). The
// built-in library's dictionary gathers the entries of every library's, in
// library order; it exists when any library has one.
TORVO_DATAMODEL_EXPORT DictionaryAccessor GetGlobalBlackboardDictionary(const ItemLibraryAccessor& library,
                                                                        bool create);

} // namespace datamodel
} // namespace torvo
