// ItemIDUnlock: the text of an item identifier.
#pragma once

#include "datamodelfwd.h"
#include "itemid.h"
#include "torvo_datamodel_export.h"

#include <string>

namespace torvo {
namespace datamodel {

class TORVO_DATAMODEL_EXPORT ItemIDUnlock {
public:
    // The identifier's text (the UID text for graph items).
    static std::string GetItemIDUID(const ItemID& id);
};

} // namespace datamodel
} // namespace torvo
