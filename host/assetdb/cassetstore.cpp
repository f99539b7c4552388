// CAssetStore.
#include "cassetstore.h"

namespace kel4 {

// Keeps value assets in a map from identifier to shared handle, so an asset that is removed or
// replaced here lives on for whoever still holds a handle to it.
CAssetStore::CAssetStore() = default;
CAssetStore::~CAssetStore() = default;

KELHandle<CValueAsset> CAssetStore::AddValueAsset(const DbObjectId& id, bool readOnly)
{
    KELHandle<CValueAsset> asset(std::make_shared<CValueAsset>(id, readOnly));
    m_assets[id] = asset;
    return asset;
}

bool CAssetStore::RemoveAsset(const DbObjectId& id)
{
    return m_assets.erase(id) > 0;
}

KELHandle<IDbObject> CAssetStore::GetDbObject(const DbObjectId& id) const
{
    // The handle conversion is a dynamic cast that turns an empty handle into an empty handle, so
    // a missing id needs no test here.
    return KELHandle<IDbObject>(GetValueAsset(id));
}

KELHandle<CValueAsset> CAssetStore::GetValueAsset(const DbObjectId& id) const
{
    auto it = m_assets.find(id);
    return it == m_assets.end() ? KELHandle<CValueAsset>() : it->second;
}

std::vector<KELHandle<CValueAsset>> CAssetStore::GetAssets() const
{
    std::vector<KELHandle<CValueAsset>> assets;
    for (const auto& entry : m_assets)
        assets.push_back(entry.second);
    return assets;
}

void CAssetStore::Clear()
{
    m_assets.clear();
}

} // namespace kel4
