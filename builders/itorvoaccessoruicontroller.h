// The per-target controller that follows the graph for a CTorvoController.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cinspectorcontroller.h"
#include "torvodatamodel.h"

class CTorvoController;

class TORVO_VALUEEDITOR_EXPORT ITorvoAccessorUIController {
public:
    // Releases everything the UI controller subscribed to.
    virtual ~ITorvoAccessorUIController();
    // Called once, right after creation, with the owning controller.
    virtual void InitOnTarget(const torvo::datamodel::UnspecifiedAccessor& target, CTorvoController* controller) = 0;
    virtual void CallCommand(const char* command, unsigned long argument) = 0;
    virtual void HandleDirtyItem(CInspectorController::sInspectorControllerData* item,
                                 CInspectorController::IDirtyControllerDataInfo* info)
        = 0;
    // The accessor through which elements write ports; lives as long as this object.
    virtual torvo::datamodel::UnspecifiedAccessor& GetModifier() = 0;
};
