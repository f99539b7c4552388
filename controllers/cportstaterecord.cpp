// CPortStateRecord: the ports of watched nodes that are locked or hidden.
#include "cportstaterecord.h"

#include <algorithm>

using namespace torvo::datamodel;

void CPortStateRecord::Clear()
{
    m_states.clear();
}

void CPortStateRecord::Record(const NodeAccessor& node)
{
    // Each port once: a node is recorded after Clear(), and nodes share no ports.
    if (!node.IsValid())
        return;
    for (PortDescriptorIterator it = node.GetPorts(); !it.IsDone(); it.Next())
        RecordTree(it.Get());
    for (PortDescriptorIterator it = node.GetAlternatePorts(); !it.IsDone(); it.Next())
        RecordTree(it.Get());
}

void CPortStateRecord::RecordTree(const PortDescriptorAccessor& top)
{
    // An explicit walk (port trees can be deep), on entries of the record's
    // own type, which keep the host's accessors out of exported template code.
    std::vector<sPortState> pending{{top, 0}};
    while (!pending.empty()) {
        const PortDescriptorAccessor port = pending.back().m_Port;
        pending.pop_back();
        const int state = port.GetState();
        if (state != PortDescriptorAccessor::eNormal)
            m_states.push_back({port, state});
        for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next())
            pending.push_back({it.Get(), 0});
    }
}

bool CPortStateRecord::Changed(const PortDescriptorAccessor& port)
{
    const int state = port.GetState();
    const auto known = std::find_if(m_states.begin(), m_states.end(),
                                    [&port](const sPortState& entry) { return entry.m_Port == port; });
    const int recorded = known == m_states.end() ? static_cast<int>(PortDescriptorAccessor::eNormal) : known->m_State;
    if (state == recorded)
        return false;
    if (known == m_states.end())
        m_states.push_back({port, state});
    else
        known->m_State = state;
    return true;
}
