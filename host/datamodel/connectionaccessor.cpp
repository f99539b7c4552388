// ConnectionAccessor: the two ends of a connection.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

namespace {

// Answers a connection's end nodes, end ports and enclosing compound from the item its context
// refers to. Each getter looks that item up afresh through LiveConnection, keeps it by shared
// pointer for the length of the call and wraps what it reaches in a new accessor. Without such an
// item the answer is an empty accessor.
std::shared_ptr<ConnectionItem> LiveConnection(const std::shared_ptr<AccessorContext>& context)
{
    return LiveItemOfKind<ConnectionItem>(context, ItemKind::Connection);
}

// The parent link is weak, so it is locked before use, and the static cast is sound only because
// the kind is compared with Compound first. A gone parent, or one of another kind, gives null.
std::shared_ptr<CompoundItem> ConnectionCompound(const ConnectionItem& connection)
{
    std::shared_ptr<GraphItem> owner = connection.parent.lock();
    if (!owner || owner->kind != ItemKind::Compound)
        return nullptr;
    return std::static_pointer_cast<CompoundItem>(owner);
}

} // namespace

ConnectionAccessor::ConnectionAccessor() = default;

ConnectionAccessor::ConnectionAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

NodeAccessor ConnectionAccessor::GetSourceNode() const
{
    std::shared_ptr<ConnectionItem> connection = LiveConnection(m_context);
    // The node is reached through the source port, so a live connection must have its source set.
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

} // namespace datamodel
} // namespace torvo
