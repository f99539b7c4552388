// An example leaf builder of an outside plug-in: float ports shown as plain value fields.
#pragma once

#include "itorvoaccessorleafuibuilder.h"

// Registered under the built-in float type key, it replaces nothing the
// value editor registers and shows how another plug-in adds a presentation.
class CPercentBuilder : public ITorvoAccessorLeafUIBuilder {
public:
    bool CanBuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target) override;
    std::pair<CInspectorDataWidget*, CInspectorDataElement*>
    BuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target) override;
};

// Hands a new CPercentBuilder to the registry (which owns it from then on).
void RegisterPercentBuilder();
