// ItemLibraryAccessor: an item library.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "itemid.h"
#include "torvo_datamodel_export.h"

#include <string>

namespace torvo {
namespace datamodel {

class TORVO_DATAMODEL_EXPORT ItemLibraryAccessor : public BaseAccessor {
public:
    enum Permission { eReadOnly = 0, eReadWrite = 1 };

    ItemLibraryAccessor();
    explicit ItemLibraryAccessor(const BaseAccessor& other);
    std::string GetName() const;
    // displayName false: the item's key (a type's type key, otherwise the
    // item identifier's text); true: the item's human-readable name.
    // language is reserved (null = the only one). "" when no such item in
    // this library; the built-in library answers for the items of every library.
    std::string GetItemName(const ItemID& id, bool displayName, const char* language) const;
    ItemTOCAccessor GetTOC() const;
    // Told to a compound modifier's guard after it refuses a change; the data
    // model itself refuses nothing for it. eReadOnly when not valid. The
    // built-in library is read-only.
    Permission GetPermission() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
