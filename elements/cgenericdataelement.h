// Element of a plain data value shown and edited as text; written through the value's modifier.
#pragma once

#include "torvo_valueeditor_export.h"

#include "citemlibrarybaseelement.h"
#include "csimpledataelement.h"

#include <string>

class TORVO_VALUEEDITOR_EXPORT CGenericDataElement : public CSimpleDataElement, public CItemLibraryBaseElement {
public:
    CGenericDataElement();
    CGenericDataElement(const CGenericDataElement& other);
    CGenericDataElement& operator=(const CGenericDataElement& other);
    ~CGenericDataElement() override;

    // "generic.kelbase.data"
    const char* GetType() override;
    // Reads the value text from the data value.
    void Connect() override;
    // Reads the value text, then passes it to the widget.
    void UpdateData() override;
    // What entry gives the data value (CTorvoValueEntry); empty for a
    // relative edit of a selection.
    std::string PreviewEntry(const std::string& entry) override;

protected:
    // Parses the entry with the type of the current value and writes it
    // through the data value's modifier; an entry that does not parse writes nothing.
    void InternalValueChanged() override;
    // The data value as text; empty for an invalid target or value.
    std::string BuildStringFromTarget();
};
