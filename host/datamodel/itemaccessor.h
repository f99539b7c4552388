// ItemAccessor: an entry of an item library.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "itemid.h"
#include "taccessoriterator.h"
#include "anyitemaccessor.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

using ItemIterator = TAccessorIterator<ItemAccessor>;

// An entry of an item library: a type, a compound or a plain data value.
class TORVO_DATAMODEL_EXPORT ItemAccessor : public BaseAccessor {
public:
    ItemAccessor();
    explicit ItemAccessor(const BaseAccessor& other);
    // A type, a compound or a top-level data value (not a member of one); the
    // accessor is over the item itself, so GetContent shares its context.
    bool IsValid() const override;
    ItemID GetItemID() const;
    // TorvoType::gCompound, gType or gValue; "" when not valid.
    const char* GetItemType() const;
    ItemLibraryAccessor GetItemLibrary() const;
    // The item seen as what it is (compound, type or data value).
    UnspecifiedAccessor GetContent() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
