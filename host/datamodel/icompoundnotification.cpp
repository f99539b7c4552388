// ICompoundNotification: empty default reactions; a destroyed observer is forgotten everywhere.
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

// Gives each notification an empty body, so an observer overrides just those it cares about and a
// notifier can call any of them without asking first. The destructor closes the registration
// cycle: Register in GraphStore takes a raw observer pointer, and that same pointer goes to
// ForgetObserver here. By then the derived part of the observer is already destroyed, so a
// notification arriving at this point would reach these empty bodies, not an override.
ICompoundNotification::~ICompoundNotification()
{
    // An observer that did not unregister is never called after its death.
    GraphStore::ForgetObserver(this);
}

void ICompoundNotification::OnInvalidateContext(const CompoundAccessor&) {}
void ICompoundNotification::OnInvalidateDefinition(const CompoundAccessor&) {}
// Removing a node with two connections makes four calls: OnPreDisconnect twice, OnNodePreRemoved,
// then this one. An override that needs the node's details has to read them in the earlier calls.
void ICompoundNotification::OnNodeInvalidated(const CompoundAccessor&, const NodeAccessor&) {}
void ICompoundNotification::OnCompoundNameChange(const CompoundAccessor&) {}
void ICompoundNotification::OnParentCompoundChange(const CompoundAccessor&) {}
// The key is a bare pointer with no promise that it outlives the call, so an override that keeps
// it has to copy the text.
void ICompoundNotification::OnCompoundMetadataChange(const CompoundAccessor&, const char*) {}
void ICompoundNotification::OnNodeMetadataChange(const CompoundAccessor&, const NodeAccessor&, const char*) {}
void ICompoundNotification::OnConnectionMetadataChange(const CompoundAccessor&, const ConnectionAccessor&,
                                                       const char*)
{
}
void ICompoundNotification::OnNodeAdded(const CompoundAccessor&, const NodeAccessor&) {}
void ICompoundNotification::OnNodePreRemoved(const CompoundAccessor&, const NodeAccessor&) {}
void ICompoundNotification::OnConnect(const CompoundAccessor&, const ConnectionAccessor&) {}
void ICompoundNotification::OnPreDisconnect(const CompoundAccessor&, const ConnectionAccessor&) {}
void ICompoundNotification::OnNodePortMetadataChange(const CompoundAccessor&, const PortDescriptorAccessor&,
                                                     const char*)
{
}
// Unlike OnNodeOverrideChange, the OnNodePort notifications pass no node accessor; an override
// that needs the node has to start from the port.
void ICompoundNotification::OnNodePortAdded(const CompoundAccessor&, const PortDescriptorAccessor&) {}
void ICompoundNotification::OnNodePortTypeChanged(const CompoundAccessor&, const PortDescriptorAccessor&) {}
void ICompoundNotification::OnNodePortConstraintChanged(const CompoundAccessor&, const PortDescriptorAccessor&) {}
void ICompoundNotification::OnNodePortPreRemoved(const CompoundAccessor&, const PortDescriptorAccessor&) {}
void ICompoundNotification::OnNodeOverrideChange(const CompoundAccessor&, const NodeAccessor&,
                                                 const PortDescriptorAccessor&)
{
}
void ICompoundNotification::OnNodeReferenceChanged(const CompoundAccessor&, const NodeAccessor&) {}
void ICompoundNotification::OnDynamicArrayPortNbChildrenChange(const CompoundAccessor&, const NodeAccessor&,
                                                               const PortDescriptorAccessor&)
{
}
// The loop compound accessor is the sole argument here, with no separate CompoundAccessor beside
// it.
void ICompoundNotification::OnSetLoopCompoundInfo(const LoopCompoundAccessor&) {}
void ICompoundNotification::OnCommentNodeMetadataChange(const CompoundAccessor&, const CommentAccessor&,
                                                        const char*)
{
}
void ICompoundNotification::OnCommentNodeAdded(const CompoundAccessor&, const CommentAccessor&) {}
void ICompoundNotification::OnCommentNodePreRemoved(const CompoundAccessor&, const CommentAccessor&) {}

} // namespace datamodel
} // namespace torvo
