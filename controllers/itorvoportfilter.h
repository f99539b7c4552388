// A host's decision whether a port may be shown.
#pragma once

#include "torvo_valueeditor_export.h"

#include "torvodatamodel.h"

class TORVO_VALUEEDITOR_EXPORT ITorvoPortFilter {
public:
    virtual ~ITorvoPortFilter();
    virtual bool AcceptPort(const torvo::datamodel::PortDescriptorAccessor& port) = 0;
};
