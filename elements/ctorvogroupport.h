// CTorvoGroupPort: the port a group or a single-line container of the view was made for.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cinspectorview.h"
#include "torvodatamodel.h"

// The port builder makes a group (a structure, an array) or a single-line
// container for a port and puts the rows of its sub-ports inside; an
// array's group also holds its "ArraySize" row, which is bound to the array
// port itself. So the port a node stands for is read from its first child:
// the parent port of a sub-port's row, the port of a size row, or the parent
// of the port a child group stands for. A node's group, a selection's and a
// data value's hold rows of top-level ports or of no port, and stand for none.
class TORVO_VALUEEDITOR_EXPORT CTorvoGroupPort {
public:
    // The port node (a group or a single-line container) was made for;
    // invalid for rows and for groups made for no port.
    static torvo::datamodel::PortDescriptorAccessor Of(const CInspectorView::sInspectorElement* node);
};
