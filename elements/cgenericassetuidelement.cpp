// CGenericAssetUIDElement: a UID data value whose choices are the graph items of one item type.
#include "cgenericassetuidelement.h"

#include "choicelisthelpers.h"

CGenericAssetUIDElement::CGenericAssetUIDElement(const char* typeFilter)
    : m_typeFilter(typeFilter)
{
}

CGenericAssetUIDElement::CGenericAssetUIDElement(const CGenericAssetUIDElement& other) = default;
CGenericAssetUIDElement& CGenericAssetUIDElement::operator=(const CGenericAssetUIDElement& other) = default;
CGenericAssetUIDElement::~CGenericAssetUIDElement() = default;

void CGenericAssetUIDElement::Connect()
{
    CSimpleDataElement::Connect();
    m_Value = BuildStringFromTarget();
    // A plain data value is no port: the items come from the library in which
    // the value's data type is defined.
    torvo::valueeditor::SetItemChoices(*this, m_data.GetDataType().GetItem().GetItemLibrary(), m_typeFilter);
}
