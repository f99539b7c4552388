// A stored asset whose content is a value of the graph (a compound, for instance).
#pragma once

#include "idbobject.h"
#include "torvo_assetdb_export.h"

namespace kel4 {

class TORVO_ASSETDB_EXPORT IValueAsset : public IDbObject {
public:
    ~IValueAsset() override;
    // True when the asset is checked in or otherwise locked against edits.
    virtual bool IsReadOnly() const = 0;
};

} // namespace kel4
