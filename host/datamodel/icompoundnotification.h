// ICompoundNotification: an observer of a compound's changes.
#pragma once

#include "datamodelfwd.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

// Notifications of a compound. "Pre" notifications come before the change,
// the others after it. Undo and redo of a change send the notifications of
// the change they make (undoing an addition sends those of a removal).
// Every operation has an empty default. What each change tells, in order:
//   port value, override, port state   OnNodeOverrideChange(node, port)
//   array resize     OnPreDisconnect for each connection of a dropped
//                    element, then OnDynamicArrayPortNbChildrenChange
//   add port         OnNodePortAdded
//   remove port      OnPreDisconnect for each of its connections, OnNodePortPreRemoved
//   port type        OnPreDisconnect for each of its connections, OnNodePortTypeChanged
//   add node         OnNodeAdded
//   remove node      OnPreDisconnect for each of its connections,
//                    OnNodePreRemoved, OnNodeInvalidated (node no longer valid)
//   connect / disconnect   OnConnect / OnPreDisconnect
//   node reference   OnNodeReferenceChanged
//   deleting the graph     OnInvalidateContext, once per compound
// Undoing a removal re-adds first and reconnects after (OnNodeAdded, then
// OnConnect for each connection).
class TORVO_DATAMODEL_EXPORT ICompoundNotification {
public:
    virtual ~ICompoundNotification();
    // The compound as a whole became unusable (removed, or the graph is going away).
    virtual void OnInvalidateContext(const CompoundAccessor& compound);
    // The compound's definition was replaced as a whole.
    virtual void OnInvalidateDefinition(const CompoundAccessor& compound);
    // A node became unusable after it was removed.
    virtual void OnNodeInvalidated(const CompoundAccessor& compound, const NodeAccessor& node);
    virtual void OnCompoundNameChange(const CompoundAccessor& compound);
    virtual void OnParentCompoundChange(const CompoundAccessor& compound);
    virtual void OnCompoundMetadataChange(const CompoundAccessor& compound, const char* key);
    virtual void OnNodeMetadataChange(const CompoundAccessor& compound, const NodeAccessor& node, const char* key);
    virtual void OnConnectionMetadataChange(const CompoundAccessor& compound, const ConnectionAccessor& connection,
                                            const char* key);
    virtual void OnNodeAdded(const CompoundAccessor& compound, const NodeAccessor& node);
    virtual void OnNodePreRemoved(const CompoundAccessor& compound, const NodeAccessor& node);
    virtual void OnConnect(const CompoundAccessor& compound, const ConnectionAccessor& connection);
    virtual void OnPreDisconnect(const CompoundAccessor& compound, const ConnectionAccessor& connection);
    virtual void OnNodePortMetadataChange(const CompoundAccessor& compound, const PortDescriptorAccessor& port,
                                          const char* key);
    virtual void OnNodePortAdded(const CompoundAccessor& compound, const PortDescriptorAccessor& port);
    virtual void OnNodePortTypeChanged(const CompoundAccessor& compound, const PortDescriptorAccessor& port);
    virtual void OnNodePortConstraintChanged(const CompoundAccessor& compound, const PortDescriptorAccessor& port);
    virtual void OnNodePortPreRemoved(const CompoundAccessor& compound, const PortDescriptorAccessor& port);
    // A port value, a node override or a port state of the node changed.
    virtual void OnNodeOverrideChange(const CompoundAccessor& compound, const NodeAccessor& node,
                                      const PortDescriptorAccessor& port);
    virtual void OnNodeReferenceChanged(const CompoundAccessor& compound, const NodeAccessor& node);
    virtual void OnDynamicArrayPortNbChildrenChange(const CompoundAccessor& compound, const NodeAccessor& node,
                                                    const PortDescriptorAccessor& port);
    virtual void OnSetLoopCompoundInfo(const LoopCompoundAccessor& loopCompound);
    virtual void OnCommentNodeMetadataChange(const CompoundAccessor& compound, const CommentAccessor& comment,
                                             const char* key);
    virtual void OnCommentNodeAdded(const CompoundAccessor& compound, const CommentAccessor& comment);
    virtual void OnCommentNodePreRemoved(const CompoundAccessor& compound, const CommentAccessor& comment);
};

} // namespace datamodel
} // namespace torvo
