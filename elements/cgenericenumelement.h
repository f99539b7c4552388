// Choice-list element of an enumeration plain data value, written through its own modifier.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cenumdataelement.h"
#include "citemlibrarybaseelement.h"

#include <string>

class TORVO_VALUEEDITOR_EXPORT CGenericEnumElement : public CEnumDataElement, public CItemLibraryBaseElement {
public:
    CGenericEnumElement();
    CGenericEnumElement(const CGenericEnumElement& other);
    CGenericEnumElement& operator=(const CGenericEnumElement& other);
    ~CGenericEnumElement() override;

    // "generic.kelbase.enum"
    const char* GetType() override;
    // Choices from the declared type's enum definition (aliases not
    // followed), then the value text.
    void Connect() override;
    void UpdateData() override;

protected:
    // Writes the chosen key (an int32) with the data value's modifier.
    void InternalValueChanged() override;
    // The data value's int32 in decimal, or "".
    std::string BuildStringFromTarget();
};
