// CDataAccessBaseElement: the target taken as a data value.
#include "cdataaccessbaseelement.h"

// Binds an element to a target and keeps m_data, a data accessor over the same item, in step with
// it.
CDataAccessBaseElement::CDataAccessBaseElement() = default;
CDataAccessBaseElement::CDataAccessBaseElement(const CDataAccessBaseElement& other) = default;
CDataAccessBaseElement& CDataAccessBaseElement::operator=(const CDataAccessBaseElement& other) = default;
CDataAccessBaseElement::~CDataAccessBaseElement() = default;

void CDataAccessBaseElement::SetTarget(const torvo::datamodel::UnspecifiedAccessor& target)
{
    m_target = target;
    m_data.ResetContext(m_target);
    // A target without a context leaves m_data reset but not refreshed.
    if (m_target.GetContext())
        m_data.RefreshInterfacePointer();
}
