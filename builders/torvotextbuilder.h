// Leaf builder of text values: the element and widget of one row.
#pragma once

#include "torvo_valueeditor_export.h"

#include "itorvoaccessorleafuibuilder.h"

struct TORVO_VALUEEDITOR_EXPORT TorvoTextBuilder : public ITorvoAccessorLeafUIBuilder {
    ~TorvoTextBuilder() override;
    // Always no: registered under the text type key.
    bool CanBuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target) override;
    // A port gets the port-bound element, a data value the data-bound one;
    // both new, owned by the caller, element not yet bound.
    std::pair<CInspectorDataWidget*, CInspectorDataElement*>
    BuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target) override;
};
