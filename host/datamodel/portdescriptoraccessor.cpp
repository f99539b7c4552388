// PortDescriptorAccessor: reading a port, its values, state and override.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

#include <atomic>

namespace torvo {
namespace datamodel {

namespace {

// Reads a port's type, values, state and place in the graph from the live PortItem behind the
// accessor. A port sits in a chain of owners, from sub-port through parent ports to node and
// compound, and the tests for state and connections climb that chain while the override test
// descends to the children. Nothing in the graph is changed. If the port is gone, the answers are
// empty, zero or false.
std::shared_ptr<PortItem> LivePort(const std::shared_ptr<AccessorContext>& context)
{
    return LiveItemOfKind<PortItem>(context, ItemKind::Port);
}

// Depth-first search that stops at the first override found. The port's own override is not looked
// at; HasNodeOverrideValue tests that itself.
bool AnySubPortOverride(const PortItem& port)
{
    for (const auto& child : port.children) {
        if (child->hasOverride || AnySubPortOverride(*child))
            return true;
    }
    return false;
}

// The connection that ends on the port or on the nearest of its parent
// ports, or null. Every row asks on every refresh, so the owners are walked
// without references.
const ConnectionItem* DrivingConnection(const PortItem& port)
{
    const GraphItem* node = port.Owner();
    while (node && node->kind == ItemKind::Port)
        node = node->Owner();
    const GraphItem* compound = node && node->kind == ItemKind::Node ? node->Owner() : nullptr;
    if (!compound || compound->kind != ItemKind::Compound)
        return nullptr;
    const auto& connections = static_cast<const CompoundItem*>(compound)->connections;
    for (const GraphItem* current = &port; current && current->kind == ItemKind::Port; current = current->Owner()) {
        for (const auto& connection : connections) {
            if (connection->target.get() == current)
                return connection.get();
        }
    }
    return nullptr;
}

} // namespace

PortDescriptorAccessor::PortDescriptorAccessor() = default;

PortDescriptorAccessor::PortDescriptorAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

std::string PortDescriptorAccessor::GetName() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    return port ? port->name : std::string();
}

int PortDescriptorAccessor::GetKind() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    // Resolved follows aliases, so a port whose type is an alias reports the kind of the type
    // behind it.
    return port ? port->type->Resolved()->typeKind : 0;
}

PortDescriptorIterator PortDescriptorAccessor::GetChildPorts() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    return port ? MakeIterator<PortDescriptorAccessor>(port->children) : PortDescriptorIterator();
}

PortDescriptorAccessor PortDescriptorAccessor::GetChildPortAt(std::size_t index) const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    return port && index < port->children.size() ? MakeAccessor<PortDescriptorAccessor>(port->children[index])
                                                 : PortDescriptorAccessor();
}

std::uint64_t PortDescriptorAccessor::GetArraySize() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    // Kind 4 is the dynamic array. A composite port has children too, but answers 0 here.
    if (!port || port->type->Resolved()->typeKind != 4)
        return 0;
    return port->children.size();
}

ItemAccessor PortDescriptorAccessor::GetTypeItem() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    return port ? MakeAccessor<ItemAccessor>(port->type) : ItemAccessor();
}

TypeAccessor PortDescriptorAccessor::GetType() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    return port ? MakeAccessor<TypeAccessor>(port->type) : TypeAccessor();
}

CSimpleValue PortDescriptorAccessor::GetValue() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    if (!port)
        return CSimpleValue();
    const PortItem& item = *port;
    return item.hasOverride ? item.overrideValue : item.value;
}

CSimpleValue PortDescriptorAccessor::GetOwnValue() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    return port ? port->value : CSimpleValue();
}

void PortDescriptorAccessor::GetEnumDefinition(std::map<int, std::string>& definition) const
{
    definition.clear();
    std::shared_ptr<PortItem> port = LivePort(m_context);
    if (!port)
        return;
    // The enumeration is read from the resolved type, so an alias of an enumeration yields its
    // names. TypeAccessor::GetEnumDefinition does not follow the alias.
    const TypeItem* type = port->type->Resolved();
    if (type->contentType == 1)
        definition = type->enumDefinition;
}

NodeAccessor PortDescriptorAccessor::GetNode() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    return port ? MakeAccessor<NodeAccessor>(port->Node()) : NodeAccessor();
}

PortDescriptorAccessor PortDescriptorAccessor::GetParentPort() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    return port ? MakeAccessor<PortDescriptorAccessor>(port->ParentPort()) : PortDescriptorAccessor();
}

bool PortDescriptorAccessor::IsInput() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    return port && port->input;
}

namespace {
std::atomic<bool> g_AnyPortStateSet{false};
} // namespace

void NotePortState(int state)
{
    if (state != PortDescriptorAccessor::eNormal)
        g_AnyPortStateSet.store(true, std::memory_order_relaxed);
}

bool PortDescriptorAccessor::AnyPortStateSet()
{
    return g_AnyPortStateSet.load(std::memory_order_relaxed);
}

int PortDescriptorAccessor::GetState() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    return port ? port->state : eNormal;
}

bool PortDescriptorAccessor::TestPortState(bool inherited, bool hidden, std::string* reason) const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    // Without inherited the loop ends after the port itself. With it, the nearest port that
    // matches decides, and its name goes into the reason.
    for (std::shared_ptr<PortItem> current = port; current; current = inherited ? current->ParentPort() : nullptr) {
        bool isHidden = current->state == eHidden;
        // Hidden implies locked but not the reverse: a locked port fails the test for hidden,
        // while a hidden one passes both.
        bool hit = hidden ? isHidden : (isHidden || current->state == eLocked);
        if (!hit)
            continue;
        if (reason) {
            // The wording follows the actual state, not the question. Asking for locked on a
            // normal port under a hidden "pair" gives "the parent port 'pair' is hidden".
            std::string what = isHidden ? "hidden" : "locked";
            *reason = current == port ? "the port is " + what
                                      : "the parent port '" + current->name + "' is " + what;
        }
        return true;
    }
    return false;
}

bool PortDescriptorAccessor::NeedsOverrideCheck() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    return port && port->input && DrivingConnection(*port);
}

bool PortDescriptorAccessor::CheckOverride(bool& goOn) const
{
    if (!NeedsOverrideCheck())
        return false;
    // goOn is written only on this path, so a caller must set it to true beforehand if it wants to
    // read it afterwards.
    goOn = false;
    return true;
}

bool PortDescriptorAccessor::HasNodeOverrideValue(bool includeSubPorts) const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    if (!port)
        return false;
    // Sub-ports are searched only if asked for and only if the port has no override of its own.
    return port->hasOverride || (includeSubPorts && AnySubPortOverride(*port));
}

PortDescriptorAccessor PortDescriptorAccessor::GetSource() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    const ConnectionItem* connection = port && port->input ? DrivingConnection(*port) : nullptr;
    return connection ? MakeAccessor<PortDescriptorAccessor>(connection->source) : PortDescriptorAccessor();
}

std::string PortDescriptorAccessor::GetPath() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    if (!port)
        return std::string();
    std::string path = port->name;
    for (const GraphItem* owner = port->Owner(); owner && owner->kind == ItemKind::Port; owner = owner->Owner())
        path = static_cast<const PortItem*>(owner)->name + "/" + path;
    const GraphItem* node = port->Owner();
    while (node && node->kind == ItemKind::Port)
        node = node->Owner();
    if (node && node->kind == ItemKind::Node)
        path = static_cast<const NodeItem*>(node)->name + "." + path;
    return path;
}

std::string PortDescriptorAccessor::GetDescription() const
{
    std::shared_ptr<PortItem> port = LivePort(m_context);
    return port && port->description ? *port->description : std::string();
}

bool PortDescriptorAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Port;
}

} // namespace datamodel
} // namespace torvo
