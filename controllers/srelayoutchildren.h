// Dirty record: lay the existing rows out again.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cinspectorcontroller.h"

struct TORVO_VALUEEDITOR_EXPORT sRelayoutChildren : public CInspectorController::IDirtyControllerDataInfo {
    ~sRelayoutChildren() override;
    const char* GetType() const override;
    static const char* const s_Tag; // "Reapply layout on children"
};
