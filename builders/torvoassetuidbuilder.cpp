// TorvoAssetUIDBuilder: UID picker rows for asset-reference ports and data values.
#include "torvoassetuidbuilder.h"

#include "cgenericassetuidelement.h"
#include "choicelisthelpers.h"
#include "ctorvoassetuidelement.h"
#include "uidwidget.h"

using torvo::valueeditor::AccessorOver;

TorvoAssetUIDBuilder::TorvoAssetUIDBuilder(const char* typeFilter)
    : m_typeFilter(typeFilter)
{
}

TorvoAssetUIDBuilder::~TorvoAssetUIDBuilder() = default;

bool TorvoAssetUIDBuilder::CanBuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& /*target*/)
{
    return true;
}

std::pair<CInspectorDataWidget*, CInspectorDataElement*>
TorvoAssetUIDBuilder::BuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
    if (AccessorOver<torvo::datamodel::PortDescriptorAccessor>(target).IsValid())
        return {new UIDWidget, new CTorvoAssetUIDElement(m_typeFilter)};
    // A plain data value has no port to read or write through: it gets the
    // data-bound element, which reads and writes the value's own bytes.
    if (AccessorOver<torvo::datamodel::DataAccessor>(target).IsValid())
        return {new UIDWidget, new CGenericAssetUIDElement(m_typeFilter)};
    return {nullptr, nullptr};
}
