// Element of a port holding a 16-byte UID: shown as UID text, written as one "Set UID" command.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cenumdataelement.h"
#include "ctorvobaseelement.h"

#include <string>

class TORVO_VALUEEDITOR_EXPORT UIDElement : public CEnumDataElement, public CTorvoBaseElement {
public:
    // Starts with an empty choice list.
    UIDElement();
    UIDElement(const UIDElement& other);
    UIDElement& operator=(const UIDElement& other);
    ~UIDElement() override;

    // "qt.brantol.uid"
    const char* GetType() override;
    // Disconnects, then drops the choices.
    void Disconnect() override;
    // Value text from the byte array, then hands it to the widget.
    void UpdateData() override;
    void RemoveValueOverride() override;
    using CTorvoBaseElement::RemoveValueOverride;

protected:
    // Writes the chosen UID into the byte array's sub-ports (at most 16),
    // all inside one "Set UID" command. A key that is not a UID writes nothing.
    void InternalValueChanged() override;
    // The UID text of the byte array; "" when the port is not valid.
    std::string BuildStringFromTarget();
    // The first sub-port of the port's first sub-port; empty when missing.
    torvo::datamodel::PortDescriptorAccessor GetByteArrayPortAccessor();
};
