// What a row's port or data value is for: its description, type, default and range, for tooltips and screen readers.
#pragma once

#include "torvo_valueeditor_export.h"

#include <QString>

class CInspectorDataElement;

// Reads what the graph file says about the item of a row's element (a port
// element or a data-value element); every call answers empty for elements
// of other kinds.
class TORVO_VALUEEDITOR_EXPORT CTorvoRowDescription {
public:
    // The port's description, else the one of its type; empty when neither has one.
    static QString Description(CInspectorDataElement* element);
    // The label's tooltip: the description (when there is one), then
    // "Type: float", and where the type has them "Default: 0.5" and
    // "Range: 0 to 255", one per line.
    static QString ToolTip(CInspectorDataElement* element);
    // "-128 to 127" for the value types of numbers; empty for others.
    static QString RangeText(int valueType);
};
