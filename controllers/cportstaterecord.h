// The port states an inspector shows, to tell a change of state from the value changes sharing its notification.
#pragma once

#include "torvo_valueeditor_export.h"

#include "saccessorkey.h"
#include "torvodatamodel.h"

#include <unordered_map>

// A port's value, its override and its state all change through one
// notification. Locking or hiding a port changes which rows a fresh fill
// makes and whether they take input, so the inspector must refill for it,
// while a value change needs only the rows read again. This record keeps the
// states of the watched nodes' ports that are not normal (usually none or a
// few), and answers whether a notified port's state differs from it.
class TORVO_VALUEEDITOR_EXPORT CPortStateRecord {
public:
    // Forgets everything recorded.
    void Clear();
    // Records the state of every port of node, sub-ports and alternate ports included.
    void Record(const torvo::datamodel::NodeAccessor& node);
    // True when port's own state is not the recorded one; the new state is recorded.
    bool Changed(const torvo::datamodel::PortDescriptorAccessor& port);

private:
    struct sPending {
        torvo::datamodel::PortDescriptorAccessor m_Port;
    };
    void RecordTree(const torvo::datamodel::PortDescriptorAccessor& port);

    // The state of each recorded port, by port.
    std::unordered_map<sAccessorKey, int, sAccessorKey::sHash> m_states;
};
