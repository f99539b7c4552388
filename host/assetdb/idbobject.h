// Base interface of every object stored in the asset database.
#pragma once

#include "dbobjectid.h"
#include "torvo_assetdb_export.h"

namespace kel4 {

class TORVO_ASSETDB_EXPORT IDbObject {
public:
    virtual ~IDbObject();
    virtual DbObjectId GetId() const = 0;
};

} // namespace kel4
