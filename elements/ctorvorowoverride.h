// The node override of any port-bound row: whether there is one, what it is, and its removal.
#pragma once

#include "torvo_valueeditor_export.h"

#include "torvodatamodel.h"

#include <string>

class CInspectorDataElement;

// Serves every kind of row bound to a port (bool, value, text, enumeration,
// dictionary entry, asset reference), whatever its element computes itself.
// Rows of plain data values and "ArraySize" rows carry no override.
class TORVO_VALUEEDITOR_EXPORT CTorvoRowOverride {
public:
    // The port element edits; not valid when it edits none.
    static torvo::datamodel::PortDescriptorAccessor PortOf(CInspectorDataElement* element);
    // The override test on port itself.
    static bool IsPortOverridden(const torvo::datamodel::PortDescriptorAccessor& port);
    // The override test of the port rows: a connection that drives the
    // value hides an override; otherwise the port or one of its sub-ports
    // carries one.
    static bool IsOverridden(CInspectorDataElement* element);
    // What the mark says: the value set on the node and the port's own value
    // underneath (for leaf ports), and how to remove it.
    static std::string Describe(CInspectorDataElement* element);
    // Overridden, and the row may write (not read-only, a port controller).
    static bool CanRemove(CInspectorDataElement* element);
    // Removes the override as one undoable step, as a press on the mark of
    // the bool and data widgets does. False when nothing could be removed.
    static bool Remove(CInspectorDataElement* element);
};
