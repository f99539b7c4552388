// sGraphPath: finding the item of one graph in a twin graph.
#include "graphpath.h"

using namespace torvo::datamodel;

// An invalid node gives a path of kind eNone, for which the Find functions return empty accessors.
sGraphPath sGraphPath::OfNode(const NodeAccessor& node)
{
    sGraphPath path;
    if (!node.IsValid())
        return path;
    path.kind = eNode;
    // The compound is stored by id, the node by name, so the path holds no reference to the graph
    // it came from.
    path.itemId = node.GetParentCompound().GetItem().GetItemID().GetText();
    path.node = node.GetName();
    return path;
}

sGraphPath sGraphPath::OfPort(const PortDescriptorAccessor& port)
{
    sGraphPath path = OfNode(port.GetNode());
    // Returns a fresh path, because the one from OfNode may already hold a node's fields.
    if (path.kind == eNone || !port.IsValid())
        return sGraphPath();
    path.kind = ePort;
    // Climbs from the port to its top-level parent and inserts at the front, so sub-port m_x of
    // offset is stored as {"offset", "m_x"}, the order FindPort descends in.
    for (PortDescriptorAccessor current = port; current.IsValid(); current = current.GetParentPort())
        path.ports.insert(path.ports.begin(), current.GetName());
    return path;
}

// The value should be the top-level one; the indices are stored unchecked and followed later by
// FindValue.
sGraphPath sGraphPath::OfValue(const DataAccessor& value, const std::vector<int>& members)
{
    sGraphPath path;
    if (!value.IsValid())
        return path;
    path.kind = eValue;
    path.itemId = value.GetItem().GetItemID().GetText();
    path.members = members;
    return path;
}

NodeAccessor sGraphPath::FindNode(const CGraph& graph) const
{
    // Ports are accepted too, since FindPort starts from their node.
    if (kind != eNode && kind != ePort)
        return NodeAccessor();
    return graph.FindCompound(itemId).FindNode(node);
}

PortDescriptorAccessor sGraphPath::FindPort(const CGraph& graph) const
{
    if (kind != ePort || ports.empty())
        return PortDescriptorAccessor();
    PortDescriptorAccessor port = FindNode(graph).FindPort(ports.front());
    for (std::size_t i = 1; i < ports.size() && port.IsValid(); ++i) {
        // Stays empty when no child has the wanted name, which ends the outer loop and makes the
        // result an empty accessor.
        PortDescriptorAccessor child;
        for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next()) {
            if (it.Get().GetName() == ports[i]) {
                child = it.Get();
                break;
            }
        }
        port = child;
    }
    return port;
}

DataAccessor sGraphPath::FindValue(const CGraph& graph) const
{
    if (kind != eValue)
        return DataAccessor();
    DataAccessor value = graph.FindValue(itemId);
    for (int index : members) {
        // Stops at the first index that leads nowhere and returns that invalid accessor.
        if (!value.IsValid())
            break;
        value = value.GetMemberAt(index);
    }
    return value;
}

// The kind picks one search; eNone falls to the default.
UnspecifiedAccessor sGraphPath::Find(const CGraph& graph) const
{
    switch (kind) {
    case eNode: return UnspecifiedAccessor(FindNode(graph));
    case ePort: return UnspecifiedAccessor(FindPort(graph));
    case eValue: return UnspecifiedAccessor(FindValue(graph));
    default: return UnspecifiedAccessor();
    }
}

// Takes the compound's or value's name from the graph but the rest from the path, so it does not
// show that the port or member exists there.
std::string sGraphPath::Describe(const CGraph& graph) const
{
    switch (kind) {
    case eNode:
    case ePort: {
        std::string text = (kind == eNode ? "node " : "port ") + graph.FindCompound(itemId).GetName() + "/" + node;
        for (const std::string& port : ports)
            text += "/" + port;
        return text;
    }
    case eValue: {
        std::string text = "value " + graph.FindValue(itemId).GetDisplayName();
        // Indices {0, 2} are appended as "[0][2]".
        for (int index : members)
            text += "[" + std::to_string(index) + "]";
        return text;
    }
    default: return "nothing";
    }
}
