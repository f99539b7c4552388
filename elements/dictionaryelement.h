// Entry picker of a set/get data node: the names of the global blackboard dictionary.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cenumdataelement.h"
#include "citemlibrarybaseelement.h"

#include <string>

class TORVO_VALUEEDITOR_EXPORT DictionaryElement : public CEnumDataElement, public CItemLibraryBaseElement {
public:
    // Starts with an empty choice list.
    DictionaryElement();
    DictionaryElement(const DictionaryElement& other);
    DictionaryElement& operator=(const DictionaryElement& other);
    ~DictionaryElement() override;

    // "torvo.dictionary.data"
    const char* GetType() override;
    // Value text from the port, then every dictionary entry name as a
    // choice (dictionary order, repeats kept).
    void Connect() override;
    // Disconnects, then drops the choices.
    void Disconnect() override;
    // Value text only; the choices stay.
    void UpdateData() override;

protected:
    // Writes the value text to the port with SetPortValue.
    void InternalValueChanged() override;
    // The port's value as a string; "" when the target is not a valid port.
    std::string BuildStringFromTarget();
};
