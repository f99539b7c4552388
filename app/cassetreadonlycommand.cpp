// CAssetReadOnlyCommand: sets and restores the read-only flag of one value asset.
#include "cassetreadonlycommand.h"

// Captures the asset's read-only flag at construction, so that undo can return to it after redo
// has applied the new one; with an invalid handle both do nothing. m_asset must stay declared
// before m_previous, whose initializer reads it.
CAssetReadOnlyCommand::CAssetReadOnlyCommand(kel4::KELHandle<kel4::CValueAsset> asset, bool readOnly,
                                             const QString& compoundName)
    : m_asset(std::move(asset))
    , m_readOnly(readOnly)
    , m_previous(m_asset.IsValid() && m_asset->IsReadOnly())
{
    setText(readOnly ? QStringLiteral("Make %1 read-only").arg(compoundName)
                     : QStringLiteral("Make %1 writable").arg(compoundName));
}

void CAssetReadOnlyCommand::redo()
{
    if (m_asset.IsValid())
        m_asset->SetReadOnly(m_readOnly);
}

void CAssetReadOnlyCommand::undo()
{
    if (m_asset.IsValid())
        m_asset->SetReadOnly(m_previous);
}
