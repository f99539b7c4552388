// Element of a row that holds a nested inspector; owns the nested inspector's controller.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cinspectordataelement.h"
#include "itorvocontrollersink.h"

class CInspectorController;

class TORVO_VALUEEDITOR_EXPORT CTorvoInspectorElement : public CInspectorDataElement, public ITorvoControllerSink {
public:
    CTorvoInspectorElement();
    // A copy never owns a controller: its internal controller is null.
    CTorvoInspectorElement(const CTorvoInspectorElement& other);
    // Copies the base element's state; keeps this element's own controller.
    CTorvoInspectorElement& operator=(const CTorvoInspectorElement& other);
    // Deletes the internal controller.
    ~CTorvoInspectorElement() override;

    // "torvo.inspector.data"
    const char* GetType() override;
    // Both refill the nested view (the child controller's FillInspectorView);
    // nothing without a child CTorvoController.
    void Connect() override;
    void UpdateData() override;
    // The element owns controller from now on. A controller stored before is
    // neither deleted nor released.
    virtual void SetInternalController(CInspectorController* controller);

    // Sink of the child: asks the parent controller (a CTorvoController) for a relayout.
    void NeededHeightChanged() override;

    CInspectorController* GetInternalController() const { return m_pInternalController; }

private:
    CInspectorController* m_pInternalController = nullptr;
};
