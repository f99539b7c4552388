// Leaf builder of boolean values: the element and widget of one row.
#pragma once

#include "torvo_valueeditor_export.h"

#include "itorvoaccessorleafuibuilder.h"

struct TORVO_VALUEEDITOR_EXPORT TorvoBoolBuilder : public ITorvoAccessorLeafUIBuilder {
    ~TorvoBoolBuilder() override;
    // Always no: registered under the boolean type key.
    bool CanBuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target) override;
    // A port gets the port-bound element, a data value the data-bound one;
    // both new, owned by the caller, element not yet bound.
    std::pair<CInspectorDataWidget*, CInspectorDataElement*>
    BuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target) override;
};
