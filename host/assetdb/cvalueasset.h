// A value asset of the in-memory asset store.
#pragma once

#include "ivalueasset.h"
#include "torvo_assetdb_export.h"

namespace kel4 {

class TORVO_ASSETDB_EXPORT CValueAsset : public IValueAsset {
public:
    CValueAsset(const DbObjectId& id, bool readOnly);
    DbObjectId GetId() const override { return m_id; }
    bool IsReadOnly() const override { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

private:
    DbObjectId m_id;
    bool m_readOnly;
};

} // namespace kel4
