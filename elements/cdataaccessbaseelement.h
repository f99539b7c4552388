// Binding base of data-value elements: the target taken as a data value.
#pragma once

#include "torvo_valueeditor_export.h"

#include "citemlibrarybaseelement.h"

class TORVO_VALUEEDITOR_EXPORT CDataAccessBaseElement : public CItemLibraryBaseElement {
public:
    CDataAccessBaseElement();
    CDataAccessBaseElement(const CDataAccessBaseElement& other);
    CDataAccessBaseElement& operator=(const CDataAccessBaseElement& other);
    ~CDataAccessBaseElement() override;

    // Stores target and rebuilds the data value over it (invalid unless one).
    void SetTarget(const torvo::datamodel::UnspecifiedAccessor& target) override;

    const torvo::datamodel::DataAccessor& GetData() const { return m_data; }

protected:
    torvo::datamodel::DataAccessor m_data;
};
