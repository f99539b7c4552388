// CPercentBuilder: a data element and a value field for every float port.
#include "cpercentbuilder.h"

#include "ctorvodataelement.h"
#include "ctorvodatawidget.h"
#include "torvouibuilderregistry.h"

bool CPercentBuilder::CanBuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
    return torvo::datamodel::PortDescriptorAccessor(target).IsValid();
}

std::pair<CInspectorDataWidget*, CInspectorDataElement*>
CPercentBuilder::BuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
    if (!CanBuildLeafUI(target))
        return {nullptr, nullptr};
    return {new CTorvoDataWidget, new CTorvoDataElement};
}

void RegisterPercentBuilder()
{
    // The built-in float type's key (docs/graph-format.md).
    TorvoUIBuilderRegistry::GetRegistry().RegisterDirectTypeLeafUIBuilder(new CPercentBuilder,
                                                                           "4C491A60-2307-4124-A139-FD2A5C363891");
}
