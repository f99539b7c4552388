// Element of a dynamic array's "ArraySize" row: shows the element count and resizes the array.
#pragma once

#include "torvo_valueeditor_export.h"

#include "csimpledataelement.h"
#include "ctorvobaseelement.h"

#include <string>

class TORVO_VALUEEDITOR_EXPORT CTorvoDynArrayElement : public CSimpleDataElement, public CTorvoBaseElement {
public:
    CTorvoDynArrayElement();
    CTorvoDynArrayElement(const CTorvoDynArrayElement& other);
    CTorvoDynArrayElement& operator=(const CTorvoDynArrayElement& other);
    ~CTorvoDynArrayElement() override;

    // "torvo.kelbase.dynarray"
    const char* GetType() override;
    // Reads the element count.
    void Connect() override;
    // Reads the element count, then passes it to the widget.
    void UpdateData() override;
    // RemoveValueOverride with the element's controller (the widget never asks).
    void RemoveValueOverride() override;
    using CTorvoBaseElement::RemoveValueOverride;

protected:
    // Parses the entry as a 32-bit integer and resizes the array with
    // SetNodeDynamicPortSize. An entry that does not parse, a negative one
    // and one above CompoundModifierAccessor::kMaxDynamicArraySize write nothing.
    void InternalValueChanged() override;
    // The array's element count as decimal text; empty unless the target is a
    // dynamic-array port.
    std::string BuildStringFromTarget();
};
