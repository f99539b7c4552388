// CRevisionControlHelper: asset lookup in the graph's store and the read-only check.
#include "crevisioncontrolhelper.h"

#include "cassetstore.h"
#include "ivalueasset.h"

CRevisionControlHelper::CRevisionControlHelper(MessageSink sink)
    : m_sink(std::move(sink))
{
}

CRevisionControlHelper::~CRevisionControlHelper() = default;

kel4::KELHandle<kel4::IDbObject> CRevisionControlHelper::GetDbObject(const kel4::DbObjectId& id)
{
    if (!m_pStore)
        return kel4::KELHandle<kel4::IDbObject>();
    return m_pStore->GetDbObject(id);
}

bool CRevisionControlHelper::CanEditAssets(const std::list<kel4::KELHandle<kel4::IDbObject>>& assets,
                                           bool /*interactive*/, bool showMessage, const std::string& message)
{
    // This host has no check-out to offer, so an interactive request is
    // answered like any other: a read-only asset stays read-only.
    bool readOnly = false;
    for (const kel4::KELHandle<kel4::IDbObject>& asset : assets) {
        const kel4::KELHandle<kel4::IValueAsset> valueAsset(asset);
        if (valueAsset.IsValid() && valueAsset->IsReadOnly())
            readOnly = true;
    }
    if (!readOnly)
        return true;
    ++m_refusals;
    if (showMessage && m_sink)
        m_sink(message);
    return false;
}
