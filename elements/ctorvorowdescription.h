// What a row's port or data value is for: its description, type, default and range (the row model's answer).
#pragma once

#include "torvo_valueeditor_export.h"

#include "torvodatamodel.h"

#include <string>

class CInspectorDataElement;

// Reads what the graph file says about the item of a row's element (a port
// element or a data-value element); every call answers empty for elements
// of other kinds. CTorvoRowModel answers with it, and the row hook for the
// groups made for ports (CTorvoGroupPort).
class TORVO_VALUEEDITOR_EXPORT CTorvoRowDescription {
public:
    // The port's description, else the one of its type; empty when neither has one.
    static std::string Description(CInspectorDataElement* element);
    // The description (when there is one), then "Type: float", and where the
    // type has them "Default: 7" (a default the file gives) and "Range: 0 to
    // 255" (number types), one per line.
    static std::string About(CInspectorDataElement* element);
    // The same of port itself, for what stands for a port without being its
    // row (the group of a structure or an array); empty when not valid.
    static std::string About(const torvo::datamodel::PortDescriptorAccessor& port);
};
