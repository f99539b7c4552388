// A builder that makes the element and widget of one value row.
#pragma once

#include "torvo_valueeditor_export.h"

#include "torvodatamodel.h"

#include <utility>

class CInspectorDataElement;
class CInspectorDataWidget;

class TORVO_VALUEEDITOR_EXPORT ITorvoAccessorLeafUIBuilder {
public:
    virtual ~ITorvoAccessorLeafUIBuilder();
    virtual bool CanBuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target) = 0;
    // (widget, element), both new and owned by the caller; (null, null) when
    // the target cannot be served.
    virtual std::pair<CInspectorDataWidget*, CInspectorDataElement*>
    BuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target) = 0;
};
