// CPortStateRecord: the ports of watched nodes that are locked or hidden.
#include "cportstaterecord.h"

#include <vector>

using namespace torvo::datamodel;

void CPortStateRecord::Clear()
{
    m_states.clear();
}

void CPortStateRecord::Record(const NodeAccessor& node)
{
    // Each port once: a node is recorded after Clear(), and nodes share no
    // ports. While no port was ever given another state, all are normal and
    // the record stays empty without a walk.
    if (!node.IsValid() || !PortDescriptorAccessor::AnyPortStateSet())
        return;
    for (PortDescriptorIterator it = node.GetPorts(); !it.IsDone(); it.Next())
        RecordTree(it.Get());
    for (PortDescriptorIterator it = node.GetAlternatePorts(); !it.IsDone(); it.Next())
        RecordTree(it.Get());
}

void CPortStateRecord::RecordTree(const PortDescriptorAccessor& top)
{
    // An explicit walk (port trees can be deep), on entries and keys of the
    // record's own types, which keep the host's accessors out of exported
    // template code.
    std::vector<sPending> pending{{top}};
    while (!pending.empty()) {
        const PortDescriptorAccessor port = pending.back().m_Port;
        pending.pop_back();
        const int state = port.GetState();
        if (state != PortDescriptorAccessor::eNormal)
            m_states[sAccessorKey{port}] = state;
        for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next())
            pending.push_back({it.Get()});
    }
}

bool CPortStateRecord::Changed(const PortDescriptorAccessor& port)
{
    const int state = port.GetState();
    const auto known = m_states.find(sAccessorKey{port});
    const int recorded = known == m_states.end() ? static_cast<int>(PortDescriptorAccessor::eNormal) : known->second;
    if (state == recorded)
        return false;
    if (known == m_states.end())
        m_states.emplace(sAccessorKey{port}, state);
    else
        known->second = state;
    return true;
}
