// TorvoBoolBuilder: check-box rows for boolean ports and data values.
#include "torvoboolbuilder.h"

#include "cgenericboolelement.h"
#include "choicelisthelpers.h"
#include "ctorvoboolelement.h"
#include "ctorvoboolwidget.h"

using torvo::valueeditor::AccessorOver;

// Makes a check-box row for a boolean by testing how the target can be viewed, as a port first and
// then as a data value. The order means that a target valid as both gets the port-bound element;
// one that is neither yields two nulls.
TorvoBoolBuilder::~TorvoBoolBuilder() = default;

bool TorvoBoolBuilder::CanBuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& /*target*/)
{
    return false;
}

std::pair<CInspectorDataWidget*, CInspectorDataElement*>
TorvoBoolBuilder::BuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
    if (AccessorOver<torvo::datamodel::PortDescriptorAccessor>(target).IsValid())
        return {new CTorvoBoolWidget, new CTorvoBoolElement};
    if (AccessorOver<torvo::datamodel::DataAccessor>(target).IsValid())
        return {new CTorvoBoolWidget, new CGenericBoolElement};
    return {nullptr, nullptr};
}
