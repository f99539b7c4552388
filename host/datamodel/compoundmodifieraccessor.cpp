// CompoundModifierAccessor: checked, guarded, undoable changes of one compound.
#include "accessorcontext.h"
#include "graphcommands.h"
#include "graphstore.h"
#include "torvodatamodel.h"

#include "icommandmanager.h"

#include <algorithm>

namespace torvo {
namespace datamodel {

namespace {

using pkf::fwk::ExecuteCommand;

// "Mixer.material.roughness": how undo histories name the port a command changes.
std::string PortLabel(const PortItem& port)
{
    // The label grows from the port outwards: "roughness" becomes "material.roughness" when the
    // loop prepends the parent port, and "Mixer.material.roughness" when the node is added last.
    std::string label = RowLabelOfName(port.name);
    for (std::shared_ptr<PortItem> parent = port.ParentPort(); parent; parent = parent->ParentPort())
        label = RowLabelOfName(parent->name) + "." + label;
    // A port that has no node keeps the label made of port names alone.
    if (std::shared_ptr<NodeItem> node = port.Node())
        label = RowLabelOfName(node->name) + "." + label;
    return label;
}

std::shared_ptr<CompoundItem> LiveCompound(const std::shared_ptr<AccessorContext>& context)
{
    return LiveItemOfKind<CompoundItem>(context, ItemKind::Compound);
}

// Membership is decided by identity, not by name. The test for a null compound is needed on its
// own: without it, a node whose Compound() is null would compare equal to a null compound and
// pass.
std::shared_ptr<NodeItem> NodeIn(const BaseAccessor& node, const std::shared_ptr<CompoundItem>& compound)
{
    std::shared_ptr<NodeItem> item = LiveItemOfKind<NodeItem>(node.GetContext(), ItemKind::Node);
    if (!item || !compound || item->Compound() != compound)
        return nullptr;
    return item;
}

// The owner is found through the port's node, so a sub-port at any depth passes as well as a
// top-level port. RemovePort and SetPortType, which take top-level ports only, test ParentPort()
// themselves.
std::shared_ptr<PortItem> PortIn(const BaseAccessor& port, const std::shared_ptr<CompoundItem>& compound)
{
    std::shared_ptr<PortItem> item = LiveItemOfKind<PortItem>(port.GetContext(), ItemKind::Port);
    if (!item || !compound)
        return nullptr;
    std::shared_ptr<NodeItem> node = item->Node();
    if (!node || node->Compound() != compound)
        return nullptr;
    return item;
}

// "gain" and "a.b" pass; "" and "a/b" do not. Uniqueness is a separate check, made by the callers.
bool IsValidNodeOrPortName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos;
}

// Looks at the top-level ports of both lists and not below them, so a new port may share its name
// with another port's sub-port.
bool HasPortNamed(const NodeItem& node, const std::string& name)
{
    for (const auto* list : {&node.ports, &node.alternatePorts}) {
        for (const auto& port : *list) {
            if (port->name == name)
                return true;
        }
    }
    return false;
}

// The value a leaf port accepts: valid, and of the port's value type.
bool FitsLeafPort(const PortItem& port, const CSimpleValue& value)
{
    // The value's type is compared with that of the resolved type, so a port typed through an
    // alias takes the values of the type behind it. Nothing is converted: a value of another type
    // is refused. The leaf test comes first, so valueType is read for leaf types only.
    return port.type->IsLeaf() && value.IsValid() && value.GetType() == port.type->Resolved()->valueType;
}

// Answers nodes.size() for a node that is not in the list, so the result is a usable position only
// for a node known to be there.
std::size_t IndexOf(const std::vector<std::shared_ptr<NodeItem>>& nodes, const NodeItem* node)
{
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i].get() == node)
            return i;
    }
    return nodes.size();
}

// Puts the change to the context's guard; a refusal is told back to it.
bool AskSink(const std::shared_ptr<AccessorContext>& context, const std::shared_ptr<CompoundItem>& compound)
{
    // No context or no sink means that nobody objects, and the change may go on.
    ICompoundModifierSink* sink = context ? context->sink : nullptr;
    if (!sink || sink->CanModifyCompoundCallback())
        return true;
    // A compound without a library is reported as read-only, so the sink gets a permission value
    // in every refusal.
    std::shared_ptr<LibraryItem> library = compound->Library();
    sink->CompoundCantBeModified(library ? library->permission : ItemLibraryAccessor::eReadOnly);
    return false;
}

} // namespace

// The initialiser in the class only declares the constant. This definition gives it storage, which
// uses such as binding it to a const reference need before C++17.
const std::uint64_t CompoundModifierAccessor::kMaxDynamicArraySize;

CompoundModifierAccessor::CompoundModifierAccessor() = default;

// The context is made from the compound, not taken from the node's accessor, so a sink set on this
// modifier belongs to this modifier's context and its copies.
CompoundModifierAccessor::CompoundModifierAccessor(const NodeAccessor& node)
{
    std::shared_ptr<NodeItem> item = LiveItemOfKind<NodeItem>(node.GetContext(), ItemKind::Node);
    std::shared_ptr<CompoundItem> compound = item ? item->Compound() : nullptr;
    if (compound)
        m_context = MakeContext(compound);
}

CompoundModifierAccessor::CompoundModifierAccessor(const ConnectionAccessor& connection)
{
    std::shared_ptr<ConnectionItem> item
        = LiveItemOfKind<ConnectionItem>(connection.GetContext(), ItemKind::Connection);
    // The parent is a weak link to a general GraphItem, so it may have expired and its kind must
    // be checked before a context is made over it. In both failing cases m_context is left as it
    // was, without a compound.
    std::shared_ptr<GraphItem> owner = item ? item->parent.lock() : nullptr;
    if (owner && owner->kind == ItemKind::Compound)
        m_context = MakeContext(owner);
}

CompoundModifierAccessor::CompoundModifierAccessor(const CompoundAccessor& compound)
{
    std::shared_ptr<CompoundItem> item = LiveCompound(compound.GetContext());
    if (item)
        m_context = MakeContext(item);
}

bool CompoundModifierAccessor::Initialize()
{
    return IsValid();
}

void CompoundModifierAccessor::SetModificationCallback(ICompoundModifierSink* sink)
{
    InstallSink(m_context, sink);
}

ICompoundModifierSink* CompoundModifierAccessor::GetModificationCallback() const
{
    return m_context ? m_context->sink : nullptr;
}

bool CompoundModifierAccessor::AskModification()
{
    // The compound is resolved first, so the sink is not asked about one that is gone.
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    return compound && AskSink(m_context, compound);
}

bool CompoundModifierAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Compound;
}

// --- Values -------------------------------------------------------------------------

namespace {

// The value that shows on the port: the override value where the port
// carries one (the override stays, with the new value), else its own value.
PortLeafCommand* MakeSetValueCommand(const std::shared_ptr<PortItem>& item, const CSimpleValue& value)
{
    // Two snapshots of the same port, differing in one field: undo can go back to the whole
    // earlier state and redo to the whole new one. For a port with own value 0.5 and override 0.7,
    // setting 0.9 gives after an override of 0.9 and still an own value of 0.5.
    PortLeafState before = CapturePortLeaf(*item);
    PortLeafState after = before;
    if (after.hasOverride)
        after.overrideValue = value;
    else
        after.value = value;
    return new PortLeafCommand("Set " + PortLabel(*item) + ValueNameSuffix(value), item, before, after);
}

} // namespace

bool CompoundModifierAccessor::SetPortValue(const PortDescriptorAccessor& port, const CSimpleValue& value,
                                            pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<PortItem> item = PortIn(port, compound);
    // The order of the tests matters: FitsLeafPort dereferences item, so the null test precedes
    // it, and the sink comes last, so it hears only of requests that would otherwise be carried
    // out.
    if (!item || !FitsLeafPort(*item, value) || !AskSink(m_context, compound))
        return false;
    ExecuteCommand(manager, MakeSetValueCommand(item, value));
    return true;
}

bool CompoundModifierAccessor::SetChildPortValues(const PortDescriptorAccessor& parent,
                                                  const std::vector<CSimpleValue>& values,
                                                  pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<PortItem> item = PortIn(parent, compound);
    // Fewer values than sub-ports are accepted: three values on a port with four sub-ports write
    // the first three and leave the fourth alone. The upper bound also keeps children[i] in range
    // in both loops below.
    if (!item || values.empty() || values.size() > item->children.size())
        return false;
    // A separate pass before any write: were the check made in the writing loop, a bad third value
    // would be found with the first two already changed.
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!FitsLeafPort(*item->children[i], values[i]))
            return false;
    }
    // One question for the whole change: it is written entirely or not at all.
    if (!AskSink(m_context, compound))
        return false;
    // Each command takes its snapshot just before it is executed, so it describes its own sub-port
    // only.
    for (std::size_t i = 0; i < values.size(); ++i)
        ExecuteCommand(manager, MakeSetValueCommand(item->children[i], values[i]));
    return true;
}

bool CompoundModifierAccessor::AddNodeOverrideValue(const PortDescriptorAccessor& port, const CSimpleValue& value,
                                                    pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<PortItem> item = PortIn(port, compound);
    if (!item || !FitsLeafPort(*item, value) || !AskSink(m_context, compound))
        return false;
    // The port's own value is the same in both snapshots. With own value 0.5 and no override,
    // adding 0.9 sets hasOverride and overrideValue and keeps 0.5 underneath; where an override
    // exists already, before holds it for undo.
    PortLeafState before = CapturePortLeaf(*item);
    PortLeafState after = before;
    after.hasOverride = true;
    after.overrideValue = value;
    ExecuteCommand(manager, new PortLeafCommand("Override " + PortLabel(*item) + ValueNameSuffix(value), item, before, after));
    return true;
}

bool CompoundModifierAccessor::RemoveNodeOverrideValue(const PortDescriptorAccessor& port,
                                                       pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<PortItem> item = PortIn(port, compound);
    if (!item || !item->hasOverride || !AskSink(m_context, compound))
        return false;
    PortLeafState before = CapturePortLeaf(*item);
    PortLeafState after = before;
    after.hasOverride = false;
    // Cleared along with the flag, so the new state does not carry the value of an override that
    // is no longer there. The removed value lives on in before.
    after.overrideValue = CSimpleValue();
    ExecuteCommand(manager, new PortLeafCommand("Remove override of " + PortLabel(*item), item, before, after));
    return true;
}

bool CompoundModifierAccessor::SetPortState(const PortDescriptorAccessor& port, int state,
                                            pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<PortItem> item = PortIn(port, compound);
    // The range test relies on eNormal being the lowest and eHidden the highest state. A state
    // added beyond eHidden is refused here until this bound is moved. There is no leaf test, so
    // ports with sub-ports have a state too.
    if (!item || state < PortDescriptorAccessor::eNormal || state > PortDescriptorAccessor::eHidden
        || !AskSink(m_context, compound))
        return false;
    PortLeafState before = CapturePortLeaf(*item);
    PortLeafState after = before;
    after.state = state;
    ExecuteCommand(manager, new PortLeafCommand("Set state of " + PortLabel(*item), item, before, after));
    return true;
}

bool CompoundModifierAccessor::SetNodeDynamicPortSize(const PortDescriptorAccessor& port, std::uint64_t size,
                                                      pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<PortItem> item = PortIn(port, compound);
    // Tested before the multiplication below: with size at most 100000, the 64-bit product could
    // wrap only for a treeSize above roughly 1.8e14.
    if (!item || size > kMaxDynamicArraySize)
        return false;
    const TypeItem* type = item->type->Resolved();
    // Resolving first lets an alias of a dynamic array through. The element type is read only
    // after the kind test has passed. The second test bounds the whole tree, not just the element
    // count: 100000 elements of treeSize 50 would make 5000000 items and are refused, though the
    // size alone is allowed.
    if (type->typeKind != 4 || size * type->element->treeSize > GraphStore::kMaxTreeSize)
        return false;
    if (!AskSink(m_context, compound))
        return false;

    // Both states hold pointers to the same elements, so those that stay are the very same items
    // before and after. Only the copied list in after is edited here; item->children changes when
    // the command runs.
    PortChildrenCommand::State before{item->type, CapturePortLeaf(*item), item->children};
    PortChildrenCommand::State after = before;
    std::vector<std::shared_ptr<PortItem>> dropped;
    // Shrinking from 5 to 3 moves elements 3 and 4 to dropped and keeps 0 to 2; the loop below
    // then has nothing to add. With an equal size neither branch does anything, and a command with
    // the same children on both sides is still executed.
    if (size < after.children.size()) {
        dropped.assign(after.children.begin() + static_cast<std::ptrdiff_t>(size), after.children.end());
        after.children.resize(static_cast<std::size_t>(size));
    }
    // Growing from 3 to 5 builds the elements with index 3 and 4. They take the direction of the
    // array port, which AddConnection tests on sub-ports as well.
    for (std::size_t i = after.children.size(); i < size; ++i) {
        std::shared_ptr<PortItem> element = GraphStore::BuildPort(GraphStore::ElementName(i), type->element,
                                                                  item->input);
        GraphStore::Adopt(item, element);
        after.children.push_back(element);
    }
    // Collected while the dropped elements are still in place, and handed to the command so that
    // undo can bring the connections back with them.
    IndexedConnections removed = ConnectionsTouching(*compound, dropped);
    ExecuteCommand(manager, new PortChildrenCommand("Resize " + PortLabel(*item), item, before, after, removed, false));
    return true;
}

// --- Structure ----------------------------------------------------------------------

NodeAccessor CompoundModifierAccessor::AddNode(const std::string& name, int nodeKind,
                                               pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    if (!compound || !IsValidNodeOrPortName(name) || nodeKind < NodeAccessor::eFunction
        || nodeKind > NodeAccessor::eGetData)
        return NodeAccessor();
    // The comparison is exact, so "Mixer" and "mixer" can stand side by side.
    for (const auto& node : compound->nodes) {
        if (node->name == name)
            return NodeAccessor();
    }
    if (!AskSink(m_context, compound))
        return NodeAccessor();
    // Built only after the sink has agreed. The node starts without ports, which is why the
    // command gets an empty set of connections, and the current size as index puts it at the end
    // of the list.
    auto node = std::make_shared<NodeItem>();
    node->name = name;
    node->nodeKind = nodeKind;
    GraphStore::Adopt(compound, node);
    ExecuteCommand(manager, new NodeCommand(compound, node, compound->nodes.size(), IndexedConnections(), true));
    return MakeAccessor<NodeAccessor>(node);
}

bool CompoundModifierAccessor::RemoveNode(const NodeAccessor& node, pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<NodeItem> item = NodeIn(node, compound);
    if (!item || !AskSink(m_context, compound))
        return false;
    // Position and connections are read before the command takes the node out, because afterwards
    // neither could be found in the compound. Undo needs both to restore the old order.
    ExecuteCommand(manager, new NodeCommand(compound, item, IndexOf(compound->nodes, item.get()),
                                            ConnectionsOfNode(*compound, *item), false));
    return true;
}

PortDescriptorAccessor CompoundModifierAccessor::AddPort(const NodeAccessor& node, const std::string& name,
                                                         const std::string& typeKey, bool input, bool alternate,
                                                         pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<NodeItem> item = NodeIn(node, compound);
    GraphStore* store = StoreOf(compound);
    if (!item || !store || !IsValidNodeOrPortName(name) || HasPortNamed(*item, name))
        return PortDescriptorAccessor();
    // The type is looked up in the store of the compound's own graph. An unknown key ends the
    // request before the sink is asked.
    std::shared_ptr<TypeItem> type = store->FindType(typeKey);
    if (!type || !AskSink(m_context, compound))
        return PortDescriptorAccessor();
    std::shared_ptr<PortItem> port = GraphStore::BuildPort(name, type, input);
    // The flag must agree with the list that index counts in: RemovePort later uses the same flag
    // to choose the list it searches.
    port->alternate = alternate;
    GraphStore::Adopt(item, port);
    std::size_t index = alternate ? item->alternatePorts.size() : item->ports.size();
    ExecuteCommand(manager, new PortCommand(item, port, index, IndexedConnections(), true));
    return MakeAccessor<PortDescriptorAccessor>(port);
}

bool CompoundModifierAccessor::RemovePort(const PortDescriptorAccessor& port, pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<PortItem> item = PortIn(port, compound);
    // Only top-level ports: sub-ports follow their port's type.
    if (!item || item->ParentPort() || !AskSink(m_context, compound))
        return false;
    std::shared_ptr<NodeItem> node = item->Node();
    const auto& list = item->alternate ? node->alternatePorts : node->ports;
    // The search is by pointer in the list named by the port's flag. A wrong flag would give the
    // size of the other list instead of the port's position.
    std::size_t index = static_cast<std::size_t>(std::find(list.begin(), list.end(), item) - list.begin());
    ExecuteCommand(manager, new PortCommand(node, item, index, ConnectionsTouching(*compound, {item}), false));
    return true;
}

ConnectionAccessor CompoundModifierAccessor::AddConnection(const PortDescriptorAccessor& source,
                                                           const PortDescriptorAccessor& target,
                                                           pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<PortItem> from = PortIn(source, compound);
    std::shared_ptr<PortItem> to = PortIn(target, compound);
    // Types are compared as objects after aliases are resolved: an alias and its target can be
    // connected, while two separate types that merely look alike cannot. The direction must be
    // output to input, and a link within one node is refused.
    if (!from || !to || from->input || !to->input || from->Node() == to->Node()
        || from->type->Resolved() != to->type->Resolved())
        return ConnectionAccessor();
    // An input takes one connection, but an output may feed many, so only targets are compared.
    // Just this exact port counts, not its parent or sub-ports.
    for (const auto& connection : compound->connections) {
        if (connection->target == to)
            return ConnectionAccessor();
    }
    if (!AskSink(m_context, compound))
        return ConnectionAccessor();
    auto connection = std::make_shared<ConnectionItem>();
    connection->source = from;
    connection->target = to;
    GraphStore::Adopt(compound, connection);
    ExecuteCommand(manager, new ConnectionCommand(compound, connection, compound->connections.size(), true));
    return MakeAccessor<ConnectionAccessor>(connection);
}

bool CompoundModifierAccessor::RemoveConnection(const ConnectionAccessor& connection,
                                                pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<ConnectionItem> item
        = LiveItemOfKind<ConnectionItem>(connection.GetContext(), ItemKind::Connection);
    // An expired parent locks to null, which never equals the compound tested before it, so a
    // detached connection is refused here.
    if (!compound || !item || item->parent.lock() != compound || !AskSink(m_context, compound))
        return false;
    auto& list = compound->connections;
    std::size_t index = static_cast<std::size_t>(std::find(list.begin(), list.end(), item) - list.begin());
    ExecuteCommand(manager, new ConnectionCommand(compound, item, index, false));
    return true;
}

bool CompoundModifierAccessor::SetPortType(const PortDescriptorAccessor& port, const std::string& typeKey,
                                           pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<PortItem> item = PortIn(port, compound);
    GraphStore* store = StoreOf(compound);
    if (!item || !store || item->ParentPort())
        return false;
    std::shared_ptr<TypeItem> type = store->FindType(typeKey);
    // The types are compared without resolving aliases, so going from an alias to the type behind
    // it counts as a change, and also removes the port's connections.
    if (!type || type == item->type || !AskSink(m_context, compound))
        return false;
    // A throwaway port that supplies the new type's default leaf state and sub-ports. The item
    // itself stays, so accessors to it keep their target, and before keeps the old sub-ports alive
    // for undo.
    std::shared_ptr<PortItem> fresh = GraphStore::BuildPort(item->name, type, item->input);
    PortChildrenCommand::State before{item->type, CapturePortLeaf(*item), item->children};
    PortChildrenCommand::State after{type, CapturePortLeaf(*fresh), fresh->children};
    // The rest of the leaf state comes from fresh, so the old value and override are not carried
    // over to the new type; the state is the one part that is.
    after.leaf.state = item->state;
    // The sub-ports were built under fresh, which goes away when this method returns. Adopting
    // them makes item their parent, so that ParentPort() and Node() lead from them to the port
    // that remains.
    for (const auto& child : after.children)
        GraphStore::Adopt(item, child);
    IndexedConnections removed = ConnectionsTouching(*compound, {item});
    ExecuteCommand(manager, new PortChildrenCommand("Set type of " + PortLabel(*item), item, before, after, removed, true));
    return true;
}

bool CompoundModifierAccessor::SetNodeReference(const NodeAccessor& node, const CompoundAccessor& reference,
                                                pkf::fwk::ICommandManager* manager)
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    std::shared_ptr<NodeItem> item = NodeIn(node, compound);
    if (!item)
        return false;
    std::shared_ptr<CompoundItem> target;
    // An accessor without a context leaves target null, which clears the reference. One with a
    // context that no longer leads to a compound is refused instead, so a stale accessor cannot
    // clear a reference by accident. Comparing stores keeps references within one graph.
    if (reference.GetContext()) {
        target = LiveCompound(reference.GetContext());
        if (!target || StoreOf(target) != StoreOf(compound))
            return false;
    }
    if (!AskSink(m_context, compound))
        return false;
    ExecuteCommand(manager, new NodeReferenceCommand(item, item->reference, target));
    return true;
}

} // namespace datamodel
} // namespace torvo
