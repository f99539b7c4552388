// Choice-list element of an enumeration port: the chosen key becomes a node override value.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cenumdataelement.h"
#include "ctorvobaseelement.h"

#include <string>

class TORVO_VALUEEDITOR_EXPORT CTorvoEnumElement : public CEnumDataElement, public CTorvoBaseElement {
public:
    CTorvoEnumElement();
    CTorvoEnumElement(const CTorvoEnumElement& other);
    CTorvoEnumElement& operator=(const CTorvoEnumElement& other);
    ~CTorvoEnumElement() override;

    // "torvo.kelbase.enum"
    const char* GetType() override;
    // Choices from the port's enum definition (ascending keys), then the value text.
    void Connect() override;
    // Value text from the port, then hands it to the widget. Choices stay.
    void UpdateData() override;
    void RemoveValueOverride() override;
    using CTorvoBaseElement::RemoveValueOverride;

protected:
    // Writes the chosen key (an int32) with AddNodeOverrideValue.
    void InternalValueChanged() override;
    // The port's int32 value in decimal, or "" (invalid target, other value type).
    std::string BuildStringFromTarget();
};
