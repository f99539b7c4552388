// In-memory asset database: the value assets that hold stored compounds.
#pragma once

#include "cvalueasset.h"
#include "kelhandle.h"
#include "torvo_assetdb_export.h"

#include <map>
#include <vector>

namespace kel4 {

class TORVO_ASSETDB_EXPORT CAssetStore {
public:
    CAssetStore();
    ~CAssetStore();

    // Stores a value asset under id (replacing one stored before) and returns it.
    KELHandle<CValueAsset> AddValueAsset(const DbObjectId& id, bool readOnly);
    bool RemoveAsset(const DbObjectId& id);
    // The object stored under id, or an empty handle.
    KELHandle<IDbObject> GetDbObject(const DbObjectId& id) const;
    KELHandle<CValueAsset> GetValueAsset(const DbObjectId& id) const;
    // Every stored asset, in identifier order.
    std::vector<KELHandle<CValueAsset>> GetAssets() const;
    void Clear();

    CAssetStore(const CAssetStore&) = delete;
    CAssetStore& operator=(const CAssetStore&) = delete;

private:
    std::map<DbObjectId, KELHandle<CValueAsset>> m_assets;
};

} // namespace kel4
