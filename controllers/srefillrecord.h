// Dirty record: refill the whole inspector.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cinspectorcontroller.h"

struct TORVO_VALUEEDITOR_EXPORT sRefillInspector : public CInspectorController::IDirtyControllerDataInfo {
    ~sRefillInspector() override;
    const char* GetType() const override; // the address of the tag text
    static const char* const s_Tag;      // "Refill inspector"
};
