// NodeAccessor: a node, its ports and its compound.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

namespace {

// Answers questions about a node by fetching the live NodeItem from the accessor's context and
// reading its fields. Ports, the parent compound and the referenced compound come back as new
// accessors or iterators over them, so clients do not touch the store's items. When the node is no
// longer alive, the methods return empty accessors, empty iterators or neutral values.
std::shared_ptr<NodeItem> LiveNode(const std::shared_ptr<AccessorContext>& context)
{
    return LiveItemOfKind<NodeItem>(context, ItemKind::Node);
}

} // namespace

NodeAccessor::NodeAccessor() = default;

NodeAccessor::NodeAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

std::string NodeAccessor::GetName() const
{
    std::shared_ptr<NodeItem> node = LiveNode(m_context);
    return node ? node->name : std::string();
}

int NodeAccessor::GetNodeKind() const
{
    std::shared_ptr<NodeItem> node = LiveNode(m_context);
    // -1 lies outside eNodeKind; 0 would read as eFunction.
    return node ? node->nodeKind : -1;
}

PortDescriptorIterator NodeAccessor::GetPorts() const
{
    std::shared_ptr<NodeItem> node = LiveNode(m_context);
    return node ? MakeIterator<PortDescriptorAccessor>(node->ports) : PortDescriptorIterator();
}

PortDescriptorIterator NodeAccessor::GetAlternatePorts() const
{
    std::shared_ptr<NodeItem> node = LiveNode(m_context);
    return node ? MakeIterator<PortDescriptorAccessor>(node->alternatePorts) : PortDescriptorIterator();
}

PortDescriptorAccessor NodeAccessor::GetPortAt(std::size_t index, bool alternate) const
{
    std::shared_ptr<NodeItem> node = LiveNode(m_context);
    if (!node)
        return PortDescriptorAccessor();
    const auto& list = alternate ? node->alternatePorts : node->ports;
    return index < list.size() ? MakeAccessor<PortDescriptorAccessor>(list[index]) : PortDescriptorAccessor();
}

bool NodeAccessor::HasAlternatePorts() const
{
    std::shared_ptr<NodeItem> node = LiveNode(m_context);
    return node && !node->alternatePorts.empty();
}

// The full list is searched before the alternate one, so a name present in both gives the port of
// the full list. Sub-ports are not searched: "[0]" does not find an array element.
PortDescriptorAccessor NodeAccessor::FindPort(const std::string& name) const
{
    std::shared_ptr<NodeItem> node = LiveNode(m_context);
    if (!node)
        return PortDescriptorAccessor();
    // Pointers to the two lists avoid copying them; the local node keeps them alive during the
    // search.
    for (const auto* list : {&node->ports, &node->alternatePorts}) {
        for (const auto& port : *list) {
            if (port->name == name)
                return MakeAccessor<PortDescriptorAccessor>(port);
        }
    }
    return PortDescriptorAccessor();
}

FunctionAccessor NodeAccessor::GetParentFunction() const
{
    std::shared_ptr<NodeItem> node = LiveNode(m_context);
    return node ? MakeAccessor<FunctionAccessor>(node->Compound()) : FunctionAccessor();
}

CompoundAccessor NodeAccessor::GetParentCompound() const
{
    std::shared_ptr<NodeItem> node = LiveNode(m_context);
    return node ? MakeAccessor<CompoundAccessor>(node->Compound()) : CompoundAccessor();
}

CompoundAccessor NodeAccessor::GetReference() const
{
    std::shared_ptr<NodeItem> node = LiveNode(m_context);
    if (!node)
        return CompoundAccessor();
    // The node does not own the compound it instantiates. The lock fails once that compound is
    // destroyed, and IsAlive covers one that still exists in memory but is no longer alive in the
    // model.
    std::shared_ptr<CompoundItem> reference = node->reference.lock();
    return reference && reference->IsAlive() ? MakeAccessor<CompoundAccessor>(reference) : CompoundAccessor();
}

bool NodeAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Node;
}

} // namespace datamodel
} // namespace torvo
