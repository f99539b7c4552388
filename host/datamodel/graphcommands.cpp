// The graph's undoable commands: apply, revert and tell the compound's observers.
#include "graphcommands.h"

#include "graphstore.h"

#include <algorithm>

namespace torvo {
namespace datamodel {

namespace {

// Applies and reverts edits to ports, nodes, connections, data values and node references, with
// Redo writing the later state and Undo the earlier one. Commands hold shared pointers to the
// items they edit, so a removed item lives on with its removed flag set and can return to its
// recorded index. Structural edits go through Connect and Disconnect: connections leave before the
// port or node that carries them and come back after it. An edit is skipped when the item it needs
// is no longer alive. Graph edits are announced to the compound's observers, whereas data values
// are written silently.
bool IsInTree(std::shared_ptr<PortItem> port, const PortItem* root)
{
    for (; port; port = port->ParentPort()) {
        if (port.get() == root)
            return true;
    }
    return false;
}

// Null when the port has no node.
std::shared_ptr<CompoundItem> CompoundOfPort(const PortItem& port)
{
    std::shared_ptr<NodeItem> node = port.Node();
    return node ? node->Compound() : nullptr;
}

void NotifyOverrideChange(const std::shared_ptr<PortItem>& port)
{
    std::shared_ptr<NodeItem> node = port->Node();
    std::shared_ptr<CompoundItem> compound = node ? node->Compound() : nullptr;
    NodeAccessor nodeAccessor = MakeAccessor<NodeAccessor>(node);
    PortDescriptorAccessor portAccessor = MakeAccessor<PortDescriptorAccessor>(port);
    GraphStore::Notify(compound, [&](ICompoundNotification* observer, const CompoundAccessor& accessor) {
        observer->OnNodeOverrideChange(accessor, nodeAccessor, portAccessor);
    });
}

// Entries must be in ascending index order, as the two collecting functions below deliver them.
// With b (1) and c (2) taken from a, b, c, d, the list a, d becomes a, b, d and then a, b, c, d;
// inserting c first would end in a, b, d, c.
void Connect(const std::shared_ptr<CompoundItem>& compound, const IndexedConnections& connections)
{
    for (const auto& entry : connections) {
        auto& list = compound->connections;
        // Clamped because the list may be shorter than when the index was recorded; the entry then
        // goes to the end.
        std::size_t index = std::min(entry.first, list.size());
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), entry.second);
        // Cleared before the notice below, so observers meet a connection that is back in the list
        // and no longer marked.
        entry.second->removed = false;
        ConnectionAccessor connection = MakeAccessor<ConnectionAccessor>(entry.second);
        GraphStore::Notify(compound, [&](ICompoundNotification* observer, const CompoundAccessor& accessor) {
            observer->OnConnect(accessor, connection);
        });
    }
}

void Disconnect(const std::shared_ptr<CompoundItem>& compound, const IndexedConnections& connections)
{
    for (const auto& entry : connections) {
        ConnectionAccessor connection = MakeAccessor<ConnectionAccessor>(entry.second);
        // Observers are told while the connection is still in the list and unmarked, so they can
        // still look at it.
        GraphStore::Notify(compound, [&](ICompoundNotification* observer, const CompoundAccessor& accessor) {
            observer->OnPreDisconnect(accessor, connection);
        });
        auto& list = compound->connections;
        // Found by pointer, not by the recorded index, because earlier passes of this loop have
        // already shifted the positions. A connection that isn't in the list erases nothing.
        list.erase(std::remove(list.begin(), list.end(), entry.second), list.end());
        entry.second->removed = true;
    }
}

// Marks just the listed ports; it does not go down into their children.
void SetRemoved(const std::vector<std::shared_ptr<PortItem>>& ports, bool removed)
{
    for (const auto& port : ports)
        port->removed = removed;
}

} // namespace

// Collects connections with an end at one of the roots or anywhere beneath it, each with its
// current index. The result is in ascending order, which Connect needs to restore the list.
IndexedConnections ConnectionsTouching(const CompoundItem& compound,
                                       const std::vector<std::shared_ptr<PortItem>>& roots)
{
    IndexedConnections touching;
    for (std::size_t i = 0; i < compound.connections.size(); ++i) {
        const auto& connection = compound.connections[i];
        for (const auto& root : roots) {
            if (IsInTree(connection->source, root.get()) || IsInTree(connection->target, root.get())) {
                touching.emplace_back(i, connection);
                // One entry per connection, even when both ends or several roots match; a second
                // entry would make Connect insert it twice.
                break;
            }
        }
    }
    return touching;
}

IndexedConnections ConnectionsOfNode(const CompoundItem& compound, const NodeItem& node)
{
    IndexedConnections touching;
    for (std::size_t i = 0; i < compound.connections.size(); ++i) {
        const auto& connection = compound.connections[i];
        // Nodes are compared by address. A connection from the node to itself matches on both
        // sides but is added once.
        if (connection->source->Node().get() == &node || connection->target->Node().get() == &node)
            touching.emplace_back(i, connection);
    }
    return touching;
}

GraphCommand::GraphCommand(std::string name)
    : m_name(std::move(name))
{
}

std::string GraphCommand::GetName() const
{
    return m_name;
}

std::string RowLabelOfName(const std::string& name)
{
    // "m_tint" becomes "tint"; names without the prefix, or shorter than it, come back unchanged.
    return name.compare(0, 2, "m_") == 0 ? name.substr(2) : name;
}

// Gathers the fields that PortLeafCommand::Apply writes back, so a capture on each side of an edit
// yields the command's two states. The port's type and children are not included.
PortLeafState CapturePortLeaf(const PortItem& port)
{
    PortLeafState state;
    state.value = port.value;
    state.hasOverride = port.hasOverride;
    state.overrideValue = port.overrideValue;
    state.state = port.state;
    return state;
}

// " to 0.9": the value a command writes, for the history. Strings and long
// values are shortened so that a name stays one readable line.
std::string ValueNameSuffix(const CSimpleValue& value)
{
    const std::size_t kLongest = 40;
    std::string text = value.GetStringRepresentation(-1);
    const std::size_t newline = text.find('\n');
    if (newline != std::string::npos || text.size() > kLongest) {
        // npos is the largest size, so without a newline this gives 40; a newline at 5 gives 5 and
        // one at 60 gives 40. The text can only shrink here.
        text.resize(std::min(newline, kLongest));
        // Never cut a UTF-8 sequence in two.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        // With the continuation bytes gone, the lead byte they belonged to goes too. A complete
        // character at the cut is dropped as well: 40 bytes ending in C3 A9 shrink to 38 before
        // the dots are added.
        if (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80))
            text.pop_back();
        text += "...";
    }
    if (value.GetType() == CSimpleValue::eString)
        return " to \"" + text + "\"";
    return " to " + text;
}

// --- PortLeafCommand --------------------------------------------------------------

PortLeafCommand::PortLeafCommand(const std::string& name, std::shared_ptr<PortItem> port, PortLeafState before,
                                 PortLeafState after)
    : GraphCommand(name)
    , m_port(std::move(port))
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void PortLeafCommand::Apply(const PortLeafState& state)
{
    // The shared pointer keeps the port in memory even after its removal, so whether it still
    // belongs to the graph has to be asked.
    if (!m_port->IsAlive())
        return;
    m_port->value = state.value;
    m_port->hasOverride = state.hasOverride;
    m_port->overrideValue = state.overrideValue;
    m_port->state = state.state;
    NotePortState(state.state);
    // Sent last, so observers that read the port back find all four fields already written.
    NotifyOverrideChange(m_port);
}

void PortLeafCommand::Redo()
{
    Apply(m_after);
}

void PortLeafCommand::Undo()
{
    Apply(m_before);
}

static bool SameLeafState(const PortLeafState& a, const PortLeafState& b)
{
    // All four fields count: dropping an override is a change even if the port's own value stays
    // the same.
    return a.value == b.value && a.hasOverride == b.hasOverride && a.overrideValue == b.overrideValue
        && a.state == b.state;
}

bool PortLeafCommand::CanMergeWith(const pkf::fwk::ICommand& later) const
{
    const auto* next = dynamic_cast<const PortLeafCommand*>(&later);
    // The cast gives null for other kinds of command. Merging needs the very same port object, not
    // just an equal name.
    return next && next->m_port == m_port;
}

void PortLeafCommand::MergeWith(const pkf::fwk::ICommand& later)
{
    const auto& next = static_cast<const PortLeafCommand&>(later);
    // Expects CanMergeWith to have answered true, as the static_cast is unchecked. m_before is
    // kept: 0.1 to 0.2 merged with 0.2 to 0.9 becomes one step whose undo restores 0.1.
    m_after = next.m_after;
    SetName(next.GetName());
}

bool PortLeafCommand::ChangesNothing() const
{
    // Can become true through merging, when a later edit returns the port to where the first one
    // started.
    return SameLeafState(m_before, m_after);
}

// --- DataValueCommand -------------------------------------------------------------

// "Default material.tint.red": how undo histories name the value a command changes.
static std::string DataLabel(const DataItem& data)
{
    std::string label = RowLabelOfName(data.name);
    // Stops at the first parent that isn't data, which also makes the static_cast in the loop
    // valid. Names are put in front while climbing, so "m_red" grows to "tint.red" and then to
    // "Default material.tint.red".
    for (std::shared_ptr<GraphItem> parent = data.parent.lock(); parent && parent->kind == ItemKind::Data;
         parent = parent->parent.lock()) {
        label = RowLabelOfName(static_cast<const DataItem&>(*parent).name) + "." + label;
    }
    return label;
}

// The base class is initialized first, so the label reads data and after before the member
// initializers move them away.
DataValueCommand::DataValueCommand(std::shared_ptr<DataItem> data, CSimpleValue before, CSimpleValue after)
    : GraphCommand("Set " + DataLabel(*data) + ValueNameSuffix(after))
    , m_data(std::move(data))
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void DataValueCommand::Redo()
{
    if (m_data->IsAlive())
        m_data->value = m_after;
}

void DataValueCommand::Undo()
{
    if (m_data->IsAlive())
        m_data->value = m_before;
}

bool DataValueCommand::CanMergeWith(const pkf::fwk::ICommand& later) const
{
    const auto* next = dynamic_cast<const DataValueCommand*>(&later);
    return next && next->m_data == m_data;
}

void DataValueCommand::MergeWith(const pkf::fwk::ICommand& later)
{
    const auto& next = static_cast<const DataValueCommand&>(later);
    // Only the later state is taken over; m_before still holds the value from before the first
    // merged edit, so one undo goes all the way back.
    m_after = next.m_after;
    SetName(next.GetName());
}

bool DataValueCommand::ChangesNothing() const
{
    // Uses the strict comparison of CSimpleValue: a change of type, or from 0 to -0, still counts
    // as a change.
    return m_before == m_after;
}

// --- PortChildrenCommand ----------------------------------------------------------

PortChildrenCommand::PortChildrenCommand(const std::string& name, std::shared_ptr<PortItem> port, State before,
                                         State after, IndexedConnections removed, bool typeChange)
    : GraphCommand(name)
    , m_port(std::move(port))
    , m_before(std::move(before))
    , m_after(std::move(after))
    , m_removed(std::move(removed))
    , m_typeChange(typeChange)
{
}

// from is the state being left and to the one being set; forward is true for Redo and decides on
// which side of the swap the connections are handled.
void PortChildrenCommand::Apply(const State& from, const State& to, bool forward)
{
    if (!m_port->IsAlive())
        return;
    std::shared_ptr<CompoundItem> compound = CompoundOfPort(*m_port);
    // Has to precede the marking below, so observers hear of each disconnection while its ports
    // are still in place.
    if (forward)
        Disconnect(compound, m_removed);
    // The order matters for children present in both states. When an array grows from two to three
    // elements and keeps the first two, those are marked here and unmarked by the next line; the
    // other way round they would end up removed.
    SetRemoved(from.children, true);
    SetRemoved(to.children, false);
    m_port->type = to.type;
    m_port->value = to.leaf.value;
    m_port->hasOverride = to.leaf.hasOverride;
    m_port->overrideValue = to.leaf.overrideValue;
    m_port->children = to.children;
    NodeAccessor node = MakeAccessor<NodeAccessor>(m_port->Node());
    PortDescriptorAccessor port = MakeAccessor<PortDescriptorAccessor>(m_port);
    bool typeChange = m_typeChange;
    GraphStore::Notify(compound, [&](ICompoundNotification* observer, const CompoundAccessor& accessor) {
        // One command class serves two edits, a new port type and a new element count, and the
        // flag picks the matching notice.
        if (typeChange)
            observer->OnNodePortTypeChanged(accessor, port);
        else
            observer->OnDynamicArrayPortNbChildrenChange(accessor, node, port);
    });
    // The mirror of the forward case: the old children must be back before connections to them
    // return.
    if (!forward)
        Connect(compound, m_removed);
}

void PortChildrenCommand::Redo()
{
    Apply(m_before, m_after, true);
}

void PortChildrenCommand::Undo()
{
    Apply(m_after, m_before, false);
}

// --- NodeCommand ------------------------------------------------------------------

NodeCommand::NodeCommand(std::shared_ptr<CompoundItem> compound, std::shared_ptr<NodeItem> node,
                         std::size_t index, IndexedConnections connections, bool adding)
    : GraphCommand(adding ? "Add node" : "Remove node")
    , m_compound(std::move(compound))
    , m_node(std::move(node))
    , m_index(index)
    , m_connections(std::move(connections))
    , m_adding(adding)
{
}

void NodeCommand::Insert()
{
    // Tests the compound, because the node itself is still marked removed at this point.
    if (!m_compound->IsAlive())
        return;
    auto& nodes = m_compound->nodes;
    std::size_t index = std::min(m_index, nodes.size());
    nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(index), m_node);
    m_node->removed = false;
    NodeAccessor node = MakeAccessor<NodeAccessor>(m_node);
    GraphStore::Notify(m_compound, [&](ICompoundNotification* observer, const CompoundAccessor& accessor) {
        observer->OnNodeAdded(accessor, node);
    });
    // Comes after the node is in the list, since these connections end at its ports.
    Connect(m_compound, m_connections);
}

void NodeCommand::Remove()
{
    if (!m_node->IsAlive())
        return;
    // Connections go first, so observers see each one leave while the node is still part of the
    // compound.
    Disconnect(m_compound, m_connections);
    NodeAccessor node = MakeAccessor<NodeAccessor>(m_node);
    // Two notices frame the removal: this one while the node can still be found in the compound,
    // and OnNodeInvalidated once it is out of the list and marked.
    GraphStore::Notify(m_compound, [&](ICompoundNotification* observer, const CompoundAccessor& accessor) {
        observer->OnNodePreRemoved(accessor, node);
    });
    auto& nodes = m_compound->nodes;
    nodes.erase(std::remove(nodes.begin(), nodes.end(), m_node), nodes.end());
    m_node->removed = true;
    GraphStore::Notify(m_compound, [&](ICompoundNotification* observer, const CompoundAccessor& accessor) {
        observer->OnNodeInvalidated(accessor, node);
    });
}

void NodeCommand::Redo()
{
    // Adding and removing are the same command run in opposite directions, so Undo only swaps the
    // two calls.
    if (m_adding)
        Insert();
    else
        Remove();
}

void NodeCommand::Undo()
{
    if (m_adding)
        Remove();
    else
        Insert();
}

// --- PortCommand ------------------------------------------------------------------

PortCommand::PortCommand(std::shared_ptr<NodeItem> node, std::shared_ptr<PortItem> port, std::size_t index,
                         IndexedConnections connections, bool adding)
    : GraphCommand(adding ? "Add port" : "Remove port")
    , m_node(std::move(node))
    , m_port(std::move(port))
    , m_index(index)
    , m_connections(std::move(connections))
    , m_adding(adding)
{
}

std::vector<std::shared_ptr<PortItem>>& PortCommand::List() const
{
    // Insert and Remove both ask here, so a port returns to the list it was taken from. The
    // reference is to the node's own vector, so edits through it change the node.
    return m_port->alternate ? m_node->alternatePorts : m_node->ports;
}

void PortCommand::Insert()
{
    // Asks the node, not the port, which still carries its removed flag here.
    if (!m_node->IsAlive())
        return;
    auto& ports = List();
    std::size_t index = std::min(m_index, ports.size());
    ports.insert(ports.begin() + static_cast<std::ptrdiff_t>(index), m_port);
    m_port->removed = false;
    std::shared_ptr<CompoundItem> compound = m_node->Compound();
    PortDescriptorAccessor port = MakeAccessor<PortDescriptorAccessor>(m_port);
    GraphStore::Notify(compound, [&](ICompoundNotification* observer, const CompoundAccessor& accessor) {
        observer->OnNodePortAdded(accessor, port);
    });
    // The port must be in place before connections ending at it are restored.
    Connect(compound, m_connections);
}

void PortCommand::Remove()
{
    if (!m_port->IsAlive())
        return;
    std::shared_ptr<CompoundItem> compound = m_node->Compound();
    Disconnect(compound, m_connections);
    PortDescriptorAccessor port = MakeAccessor<PortDescriptorAccessor>(m_port);
    // Sent before the erase, so the port is still in its node's list when observers look; no
    // second notice follows, unlike for nodes.
    GraphStore::Notify(compound, [&](ICompoundNotification* observer, const CompoundAccessor& accessor) {
        observer->OnNodePortPreRemoved(accessor, port);
    });
    auto& ports = List();
    ports.erase(std::remove(ports.begin(), ports.end(), m_port), ports.end());
    m_port->removed = true;
}

void PortCommand::Redo()
{
    if (m_adding)
        Insert();
    else
        Remove();
}

void PortCommand::Undo()
{
    if (m_adding)
        Remove();
    else
        Insert();
}

// --- ConnectionCommand ------------------------------------------------------------

ConnectionCommand::ConnectionCommand(std::shared_ptr<CompoundItem> compound,
                                     std::shared_ptr<ConnectionItem> connection, std::size_t index, bool adding)
    : GraphCommand(adding ? "Connect" : "Disconnect")
    , m_compound(std::move(compound))
    , m_adding(adding)
{
    // Kept as a list of one so that the shared Connect and Disconnect can take it, index included.
    m_connection.emplace_back(index, std::move(connection));
}

void ConnectionCommand::Redo()
{
    // Only the compound is tested; whether the connection is marked removed depends on the
    // direction, and the helpers update that flag themselves.
    if (!m_compound->IsAlive())
        return;
    if (m_adding)
        Connect(m_compound, m_connection);
    else
        Disconnect(m_compound, m_connection);
}

void ConnectionCommand::Undo()
{
    if (!m_compound->IsAlive())
        return;
    if (m_adding)
        Disconnect(m_compound, m_connection);
    else
        Connect(m_compound, m_connection);
}

// --- NodeReferenceCommand ---------------------------------------------------------

NodeReferenceCommand::NodeReferenceCommand(std::shared_ptr<NodeItem> node, std::weak_ptr<CompoundItem> before,
                                           std::weak_ptr<CompoundItem> after)
    : GraphCommand("Set node reference")
    , m_node(std::move(node))
    , m_before(std::move(before))
    , m_after(std::move(after))
{
}

void NodeReferenceCommand::Apply(const std::weak_ptr<CompoundItem>& reference)
{
    if (!m_node->IsAlive())
        return;
    // Both stored references are weak, so the history does not keep a referenced compound alive.
    // If it is gone by then, the node receives an expired reference.
    m_node->reference = reference;
    NodeAccessor node = MakeAccessor<NodeAccessor>(m_node);
    GraphStore::Notify(m_node->Compound(), [&](ICompoundNotification* observer, const CompoundAccessor& accessor) {
        observer->OnNodeReferenceChanged(accessor, node);
    });
}

void NodeReferenceCommand::Redo()
{
    Apply(m_after);
}

void NodeReferenceCommand::Undo()
{
    Apply(m_before);
}

} // namespace datamodel
} // namespace torvo
