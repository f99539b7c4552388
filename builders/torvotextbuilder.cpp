// TorvoTextBuilder: text-field rows for text ports and data values.
#include "torvotextbuilder.h"

#include "cgenericdataelement.h"
#include "choicelisthelpers.h"
#include "ctorvodataelement.h"
#include "ctorvotextwidget.h"

using torvo::valueeditor::AccessorOver;

// Makes the row parts for text values, choosing the element by whether the target is a port or a
// data value.
TorvoTextBuilder::~TorvoTextBuilder() = default;

bool TorvoTextBuilder::CanBuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& /*target*/)
{
    // A search by acceptance therefore passes this builder over; only the type key leads to it.
    return false;
}

std::pair<CInspectorDataWidget*, CInspectorDataElement*>
TorvoTextBuilder::BuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
    if (AccessorOver<torvo::datamodel::PortDescriptorAccessor>(target).IsValid())
        return {new CTorvoTextWidget, new CTorvoDataElement};
    if (AccessorOver<torvo::datamodel::DataAccessor>(target).IsValid())
        return {new CTorvoTextWidget, new CGenericDataElement};
    // AddValueRow takes a null pair as "no row" and returns false.
    return {nullptr, nullptr};
}
