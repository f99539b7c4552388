// Element of a plain data value holding a 16-byte UID, written byte by byte as one "Set UID" command.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cdataaccessbaseelement.h"
#include "cenumdataelement.h"

#include <string>

class TORVO_VALUEEDITOR_EXPORT UIDGenericElement : public CEnumDataElement, public CDataAccessBaseElement {
public:
    // Starts with an empty choice list.
    UIDGenericElement();
    UIDGenericElement(const UIDGenericElement& other);
    UIDGenericElement& operator=(const UIDGenericElement& other);
    ~UIDGenericElement() override;

    // "torvo.generic.uid"
    const char* GetType() override;
    void Disconnect() override;
    void UpdateData() override;

protected:
    // Takes the choice, then writes it into the byte members (at most 16)
    // through each byte's own modifier, inside one "Set UID" command.
    void InternalValueChanged() override;
    // The UID text of the byte array; "" when the data value is not valid.
    virtual std::string BuildStringFromTarget();
    // GetMemberAt(0) of GetMemberAt(0) of the data value.
    torvo::datamodel::DataAccessor GetByteArrayDataAccessor();
};
