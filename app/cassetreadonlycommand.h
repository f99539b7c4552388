// Undoable change of a stored compound's read-only mark.
#pragma once

#include "cvalueasset.h"
#include "kelhandle.h"

#include <QUndoCommand>

class CAssetReadOnlyCommand : public QUndoCommand {
public:
    // Shares the asset with the store; compoundName names the command.
    CAssetReadOnlyCommand(kel4::KELHandle<kel4::CValueAsset> asset, bool readOnly, const QString& compoundName);

    void redo() override;
    void undo() override;

private:
    kel4::KELHandle<kel4::CValueAsset> m_asset;
    bool m_readOnly;
    bool m_previous;
};
