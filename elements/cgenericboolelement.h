// Check-box element of a boolean plain data value, written through its own modifier.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cbooldataelement.h"
#include "citemlibrarybaseelement.h"

class TORVO_VALUEEDITOR_EXPORT CGenericBoolElement : public CBoolDataElement, public CItemLibraryBaseElement {
public:
    CGenericBoolElement();
    CGenericBoolElement(const CGenericBoolElement& other);
    CGenericBoolElement& operator=(const CGenericBoolElement& other);
    ~CGenericBoolElement() override;

    // "generic.kelbase.bool"
    const char* GetType() override;
    // Reads the check state from the data value.
    void Connect() override;
    // Check state, then hands it to the widget.
    void UpdateData() override;

protected:
    // Writes the check state with the data value's modifier, then refreshes.
    void InternalValueChanged() override;

private:
    void ReadCheckState();
};
