// Dirty record: read every row of a selection again, with its mixed state.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cinspectorcontroller.h"

struct TORVO_VALUEEDITOR_EXPORT sRefreshSelectionRows : public CInspectorController::IDirtyControllerDataInfo {
    ~sRefreshSelectionRows() override;
    const char* GetType() const override; // the address of the tag text
    static const char* const s_Tag;      // "Refresh selection rows"
};
