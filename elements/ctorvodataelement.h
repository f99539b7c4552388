// Element of a port's value shown and edited as text; written as the port's value.
#pragma once

#include "torvo_valueeditor_export.h"

#include "csimpledataelement.h"
#include "ctorvobaseelement.h"

#include <string>

class TORVO_VALUEEDITOR_EXPORT CTorvoDataElement : public CSimpleDataElement, public CTorvoBaseElement {
public:
    CTorvoDataElement();
    CTorvoDataElement(const CTorvoDataElement& other);
    CTorvoDataElement& operator=(const CTorvoDataElement& other);
    ~CTorvoDataElement() override;

    // "torvo.kelbase.data"
    const char* GetType() override;
    // Reads the override flag and the value text from the port.
    void Connect() override;
    // Reads the value text and the override flag, then passes them to the widget.
    void UpdateData() override;
    // RemoveValueOverride with the element's controller.
    void RemoveValueOverride() override;
    using CTorvoBaseElement::RemoveValueOverride;
    // What entry gives the port (CTorvoValueEntry); empty for a relative
    // edit of a selection, whose items each get their own result.
    std::string PreviewEntry(const std::string& entry) override;

protected:
    // Reads the entry (CTorvoValueEntry) with the type of the port's current
    // value, relative edits from that value, and writes it with SetPortValue;
    // under a selection every item is checked first and each gets its own
    // result. An entry that an item refuses writes nothing.
    void InternalValueChanged() override;
    // The port's value as text; empty for an invalid target or value.
    std::string BuildStringFromTarget();
};
