// Element of a dynamic array's "ArraySize" row: shows the element count and resizes the array.
#pragma once

#include "torvo_valueeditor_export.h"

#include "csimpledataelement.h"
#include "ctorvobaseelement.h"

#include <cstdint>
#include <string>

class CTorvoValueEntry;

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
    // The size entry would give ("= 4" for "2*2" or "+=1" on 3); empty for
    // a relative edit of a selection, whose items each get their own.
    std::string PreviewEntry(const std::string& entry) override;

protected:
    // Reads the entry as a 32-bit integer (CTorvoValueEntry: a relative edit
    // changes the size each item has) and resizes the array with
    // SetNodeDynamicPortSize. An entry that does not parse, a negative one
    // and one above CompoundModifierAccessor::kMaxDynamicArraySize write nothing.
    void InternalValueChanged() override;
    // The array's element count as decimal text; empty unless the target is a
    // dynamic-array port.
    std::string BuildStringFromTarget();
    // The size entry gives the bound port; false (with *reason when not
    // null) for a refused, negative or too large one.
    bool SizeOfEntry(const CTorvoValueEntry& entry, std::uint64_t& size, std::string* reason) const;
};
