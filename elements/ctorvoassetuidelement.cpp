// CTorvoAssetUIDElement: a UID port whose choices are the graph items of one item type.
#include "ctorvoassetuidelement.h"

#include "choicelisthelpers.h"

CTorvoAssetUIDElement::CTorvoAssetUIDElement(const char* typeFilter)
    : m_typeFilter(typeFilter)
{
}

CTorvoAssetUIDElement::CTorvoAssetUIDElement(const CTorvoAssetUIDElement& other) = default;
CTorvoAssetUIDElement& CTorvoAssetUIDElement::operator=(const CTorvoAssetUIDElement& other) = default;
CTorvoAssetUIDElement::~CTorvoAssetUIDElement() = default;

void CTorvoAssetUIDElement::Connect()
{
    CSimpleDataElement::Connect();
    m_Value = BuildStringFromTarget();
    // The items come from the library in which the port's type is defined.
    const auto port = torvo::valueeditor::AccessorOver<torvo::datamodel::PortDescriptorAccessor>(m_target);
    torvo::valueeditor::SetItemChoices(*this, port.GetTypeItem().GetItemLibrary(), m_typeFilter);
}
