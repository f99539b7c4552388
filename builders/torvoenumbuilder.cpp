// TorvoEnumBuilder: choice-list rows for enumeration ports and data values.
#include "torvoenumbuilder.h"

#include "cgenericenumelement.h"
#include "choicelisthelpers.h"
#include "ctorvoenumelement.h"
#include "ctorvoenumwidget.h"

#include <map>

using torvo::valueeditor::AccessorOver;

// Accepts enumeration targets and makes the widget and element of their rows. A port qualifies by
// its enum definition, a data value by its content type. BuildLeafUI repeats the port-then-data
// order to choose the element but does not ask again whether the target is an enumeration.
TorvoEnumBuilder::~TorvoEnumBuilder() = default;

bool TorvoEnumBuilder::CanBuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
    const auto port = AccessorOver<torvo::datamodel::PortDescriptorAccessor>(target);
    if (port.IsValid()) {
        // The definition is fetched just to see whether it has entries: a port with an empty one
        // is refused at once, without trying the data test.
        std::map<int, std::string> definition;
        port.GetEnumDefinition(definition);
        return !definition.empty();
    }
    const auto data = AccessorOver<torvo::datamodel::DataAccessor>(target);
    if (data.IsValid())
        return data.GetDataType().GetContentType() == 1;
    return false;
}

std::pair<CInspectorDataWidget*, CInspectorDataElement*>
TorvoEnumBuilder::BuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
    if (AccessorOver<torvo::datamodel::PortDescriptorAccessor>(target).IsValid())
        return {new CTorvoEnumWidget, new CTorvoEnumElement};
    if (AccessorOver<torvo::datamodel::DataAccessor>(target).IsValid())
        return {new CTorvoEnumWidget, new CGenericEnumElement};
    return {nullptr, nullptr};
}
