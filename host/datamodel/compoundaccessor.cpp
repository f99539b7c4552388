// CompoundAccessor: nodes, connections, comments and observers of a compound.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

namespace {

std::shared_ptr<CompoundItem> LiveCompound(const std::shared_ptr<AccessorContext>& context)
{
    return LiveItemOfKind<CompoundItem>(context, ItemKind::Compound);
}

} // namespace

const int CompoundAccessor::kNotificationRevision;

CompoundAccessor::CompoundAccessor() = default;

CompoundAccessor::CompoundAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

std::string CompoundAccessor::GetName() const
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    return compound ? compound->name : std::string();
}

NodeIterator CompoundAccessor::GetNodes() const
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    // A compound that is no longer live gives a default iterator, the same fallback GetConnections
    // and GetComments use, so callers need no separate error path.
    return compound ? MakeIterator<NodeAccessor>(compound->nodes) : NodeIterator();
}

ConnectionIterator CompoundAccessor::GetConnections() const
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    return compound ? MakeIterator<ConnectionAccessor>(compound->connections) : ConnectionIterator();
}

CommentIterator CompoundAccessor::GetComments() const
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    return compound ? MakeIterator<CommentAccessor>(compound->comments) : CommentIterator();
}

NodeAccessor CompoundAccessor::FindNode(const std::string& name) const
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    if (!compound)
        return NodeAccessor();
    // A linear scan with an exact, case-sensitive match; the first hit wins.
    // CompoundModifierAccessor::AddNode refuses a name already in this list.
    for (const auto& node : compound->nodes) {
        if (node->name == name)
            return MakeAccessor<NodeAccessor>(node);
    }
    return NodeAccessor();
}

ItemAccessor CompoundAccessor::GetItem() const
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    return compound ? MakeAccessor<ItemAccessor>(compound) : ItemAccessor();
}

bool CompoundAccessor::RegisterNotification(ICompoundNotification* observer, int revision) const
{
    std::shared_ptr<CompoundItem> compound = LiveCompound(m_context);
    // The revision is compared before the observer pointer is used at all, so an observer declared
    // for a different interface revision never reaches the store.
    if (!compound || revision != kNotificationRevision)
        return false;
    GraphStore* store = StoreOf(compound);
    // A compound without a store cannot take observers; otherwise the store's own answer is passed
    // on, including its refusals.
    return store && store->Register(compound, observer);
}

bool CompoundAccessor::UnregisterNotification(ICompoundNotification* observer, int revision) const
{
    if (revision != kNotificationRevision || !m_context)
        return false;
    // Unregistering works on a compound of a graph that is going away too.
    std::shared_ptr<GraphItem> item = m_context->item.lock();
    // The weak item is locked directly because LiveCompound would demand a live compound. That
    // skips its kind check, so the kind is tested here, before the static cast below relies on it.
    if (!item || item->kind != ItemKind::Compound)
        return false;
    // Unregister is static, so no store has to be found for the compound first.
    return GraphStore::Unregister(std::static_pointer_cast<CompoundItem>(item), observer);
}

bool CompoundAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Compound;
}

} // namespace datamodel
} // namespace torvo
