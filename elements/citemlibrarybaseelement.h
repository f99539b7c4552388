// Binding base of every value element: the accessor of the edited item.
#pragma once

#include "torvo_valueeditor_export.h"

#include "torvodatamodel.h"

class TORVO_VALUEEDITOR_EXPORT CItemLibraryBaseElement {
public:
    CItemLibraryBaseElement();
    CItemLibraryBaseElement(const CItemLibraryBaseElement& other);
    CItemLibraryBaseElement& operator=(const CItemLibraryBaseElement& other);
    virtual ~CItemLibraryBaseElement();

    // Stores a copy of target.
    virtual void SetTarget(const torvo::datamodel::UnspecifiedAccessor& target);
    // Refreshes the row from the graph; derived elements override it.
    virtual void UpdateData();

    const torvo::datamodel::UnspecifiedAccessor& GetTarget() const;

protected:
    torvo::datamodel::UnspecifiedAccessor m_target;
};
