// DictionaryEntryAccessor: an entry of a global dictionary.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "taccessoriterator.h"
#include "torvo_datamodel_export.h"

#include <string>

namespace torvo {
namespace datamodel {

// Handle to one named dictionary entry, handed out by the iterator that
// DictionaryAccessor::GetEntries returns.
class TORVO_DATAMODEL_EXPORT DictionaryEntryAccessor : public BaseAccessor {
public:
    DictionaryEntryAccessor();
    explicit DictionaryEntryAccessor(const BaseAccessor& other);
    // Also empty when no live entry is found, so test validity before taking an empty result for
    // the name.
    std::string GetName() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

using DictionaryEntryIterator = TAccessorIterator<DictionaryEntryAccessor>;

} // namespace datamodel
} // namespace torvo
