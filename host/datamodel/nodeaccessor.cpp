// NodeAccessor, ConnectionAccessor and CommentAccessor.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

namespace {

std::shared_ptr<NodeItem> LiveNode(const std::shared_ptr<AccessorContext>& context)
{
    return LiveItemOfKind<NodeItem>(context, ItemKind::Node);
}

std::shared_ptr<ConnectionItem> LiveConnection(const std::shared_ptr<AccessorContext>& context)
{
    return LiveItemOfKind<ConnectionItem>(context, ItemKind::Connection);
}

std::shared_ptr<CompoundItem> ConnectionCompound(const ConnectionItem& connection)
{
    std::shared_ptr<GraphItem> owner = connection.parent.lock();
    if (!owner || owner->kind != ItemKind::Compound)
        return nullptr;
    return std::static_pointer_cast<CompoundItem>(owner);
}

} // namespace

// --- NodeAccessor ---------------------------------------------------------------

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

bool NodeAccessor::HasAlternatePorts() const
{
    std::shared_ptr<NodeItem> node = LiveNode(m_context);
    return node && !node->alternatePorts.empty();
}

PortDescriptorAccessor NodeAccessor::FindPort(const std::string& name) const
{
    std::shared_ptr<NodeItem> node = LiveNode(m_context);
    if (!node)
        return PortDescriptorAccessor();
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
    std::shared_ptr<CompoundItem> reference = node->reference.lock();
    return reference && reference->IsAlive() ? MakeAccessor<CompoundAccessor>(reference) : CompoundAccessor();
}

bool NodeAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Node;
}

// --- ConnectionAccessor -----------------------------------------------------------

ConnectionAccessor::ConnectionAccessor() = default;

ConnectionAccessor::ConnectionAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

NodeAccessor ConnectionAccessor::GetSourceNode() const
{
    std::shared_ptr<ConnectionItem> connection = LiveConnection(m_context);
    return connection ? MakeAccessor<NodeAccessor>(connection->source->Node()) : NodeAccessor();
}

NodeAccessor ConnectionAccessor::GetTargetNode() const
{
    std::shared_ptr<ConnectionItem> connection = LiveConnection(m_context);
    return connection ? MakeAccessor<NodeAccessor>(connection->target->Node()) : NodeAccessor();
}

PortDescriptorAccessor ConnectionAccessor::GetSourcePort() const
{
    std::shared_ptr<ConnectionItem> connection = LiveConnection(m_context);
    return connection ? MakeAccessor<PortDescriptorAccessor>(connection->source) : PortDescriptorAccessor();
}

PortDescriptorAccessor ConnectionAccessor::GetTargetPort() const
{
    std::shared_ptr<ConnectionItem> connection = LiveConnection(m_context);
    return connection ? MakeAccessor<PortDescriptorAccessor>(connection->target) : PortDescriptorAccessor();
}

FunctionAccessor ConnectionAccessor::GetParentFunction() const
{
    std::shared_ptr<ConnectionItem> connection = LiveConnection(m_context);
    return connection ? MakeAccessor<FunctionAccessor>(ConnectionCompound(*connection)) : FunctionAccessor();
}

bool ConnectionAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Connection;
}

// --- CommentAccessor ----------------------------------------------------------------

CommentAccessor::CommentAccessor() = default;

CommentAccessor::CommentAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

std::string CommentAccessor::GetText() const
{
    std::shared_ptr<CommentItem> comment = LiveItemOfKind<CommentItem>(m_context, ItemKind::Comment);
    return comment ? comment->text : std::string();
}

bool CommentAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Comment;
}

} // namespace datamodel
} // namespace torvo
