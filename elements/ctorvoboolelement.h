// Check-box element of a boolean port: each toggle becomes a node override value.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cbooldataelement.h"
#include "ctorvobaseelement.h"

class TORVO_VALUEEDITOR_EXPORT CTorvoBoolElement : public CBoolDataElement, public CTorvoBaseElement {
public:
    CTorvoBoolElement();
    CTorvoBoolElement(const CTorvoBoolElement& other);
    CTorvoBoolElement& operator=(const CTorvoBoolElement& other);
    ~CTorvoBoolElement() override;

    // "torvo.kelbase.bool"
    const char* GetType() override;
    // Reads the override flag, then the check state from the port.
    void Connect() override;
    // Check state, override flag, then hands both to the widget.
    void UpdateData() override;
    // Removes the port's node override with the element's controller.
    void RemoveValueOverride() override;
    using CTorvoBaseElement::RemoveValueOverride;

protected:
    // Writes the check state with AddNodeOverrideValue, then refreshes.
    void InternalValueChanged() override;

private:
    void ReadCheckState();
};
