// The UI controller of a node, port or connection target: follows the compound and guards its writes.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cportstaterecord.h"
#include "ctorvoportrowindex.h"
#include "itorvoaccessoruicontroller.h"
#include "torvodatamodel.h"

class CTorvoController;

class TORVO_VALUEEDITOR_EXPORT TorvoCompoundController : public ITorvoAccessorUIController,
                                                         public torvo::datamodel::ICompoundNotification,
                                                         public torvo::datamodel::ICompoundModifierSink {
public:
    TorvoCompoundController();
    // Ends the subscription to the compound and removes the write guard.
    ~TorvoCompoundController() override;

    // Works out the node or connection behind target, prepares the modifier
    // with this object as its guard and subscribes to the compound. owner owns
    // this object and is not owned.
    void InitOnTarget(const torvo::datamodel::UnspecifiedAccessor& target, CTorvoController* owner) override;
    // Does nothing.
    void CallCommand(const char* command, unsigned long argument) override;
    // Enables a value row's widget unless its port is locked.
    void HandleDirtyItem(CInspectorController::sInspectorControllerData* row,
                         CInspectorController::IDirtyControllerDataInfo* info) override;
    // The accessor on the compound modifier's context; empty without a node
    // or connection.
    torvo::datamodel::UnspecifiedAccessor& GetModifier() override;

    // Notifications of the observed compound. A handler that calls the
    // owner's Clear() is deleted by it: Clear() is always its last action.
    void OnInvalidateContext(const torvo::datamodel::CompoundAccessor& compound) override;
    void OnInvalidateDefinition(const torvo::datamodel::CompoundAccessor& compound) override;
    void OnNodeInvalidated(const torvo::datamodel::CompoundAccessor& compound,
                           const torvo::datamodel::NodeAccessor& node) override;
    void OnCompoundNameChange(const torvo::datamodel::CompoundAccessor& compound) override;
    void OnParentCompoundChange(const torvo::datamodel::CompoundAccessor& compound) override;
    void OnCompoundMetadataChange(const torvo::datamodel::CompoundAccessor& compound, const char* key) override;
    void OnNodeMetadataChange(const torvo::datamodel::CompoundAccessor& compound,
                              const torvo::datamodel::NodeAccessor& node, const char* key) override;
    void OnConnectionMetadataChange(const torvo::datamodel::CompoundAccessor& compound,
                                    const torvo::datamodel::ConnectionAccessor& connection, const char* key) override;
    void OnNodeAdded(const torvo::datamodel::CompoundAccessor& compound,
                     const torvo::datamodel::NodeAccessor& node) override;
    void OnNodePreRemoved(const torvo::datamodel::CompoundAccessor& compound,
                          const torvo::datamodel::NodeAccessor& node) override;
    void OnConnect(const torvo::datamodel::CompoundAccessor& compound,
                   const torvo::datamodel::ConnectionAccessor& connection) override;
    void OnPreDisconnect(const torvo::datamodel::CompoundAccessor& compound,
                         const torvo::datamodel::ConnectionAccessor& connection) override;
    void OnNodePortMetadataChange(const torvo::datamodel::CompoundAccessor& compound,
                                  const torvo::datamodel::PortDescriptorAccessor& port, const char* key) override;
    void OnNodePortAdded(const torvo::datamodel::CompoundAccessor& compound,
                         const torvo::datamodel::PortDescriptorAccessor& port) override;
    void OnNodePortTypeChanged(const torvo::datamodel::CompoundAccessor& compound,
                               const torvo::datamodel::PortDescriptorAccessor& port) override;
    void OnNodePortConstraintChanged(const torvo::datamodel::CompoundAccessor& compound,
                                     const torvo::datamodel::PortDescriptorAccessor& port) override;
    void OnNodePortPreRemoved(const torvo::datamodel::CompoundAccessor& compound,
                              const torvo::datamodel::PortDescriptorAccessor& port) override;
    void OnNodeOverrideChange(const torvo::datamodel::CompoundAccessor& compound,
                              const torvo::datamodel::NodeAccessor& node,
                              const torvo::datamodel::PortDescriptorAccessor& port) override;
    void OnNodeReferenceChanged(const torvo::datamodel::CompoundAccessor& compound,
                                const torvo::datamodel::NodeAccessor& node) override;
    void OnDynamicArrayPortNbChildrenChange(const torvo::datamodel::CompoundAccessor& compound,
                                            const torvo::datamodel::NodeAccessor& node,
                                            const torvo::datamodel::PortDescriptorAccessor& port) override;
    void OnSetLoopCompoundInfo(const torvo::datamodel::LoopCompoundAccessor& loopCompound) override;
    void OnCommentNodeMetadataChange(const torvo::datamodel::CompoundAccessor& compound,
                                     const torvo::datamodel::CommentAccessor& comment, const char* key) override;
    void OnCommentNodeAdded(const torvo::datamodel::CompoundAccessor& compound,
                            const torvo::datamodel::CommentAccessor& comment) override;
    void OnCommentNodePreRemoved(const torvo::datamodel::CompoundAccessor& compound,
                                 const torvo::datamodel::CommentAccessor& comment) override;

    // The write guard: asks the host's "RevisionControlUIHelper" service, if
    // any, whether the value asset holding the compound may be edited.
    bool CanModifyCompoundCallback() override;
    // Does nothing.
    void CompoundCantBeModified(torvo::datamodel::ItemLibraryAccessor::Permission permission) override;

    // The compound notification revision passed to (un)registration.
    static const int kNotificationRevision = 27;

    // Holds a live subscription: never copied.
    TorvoCompoundController(const TorvoCompoundController&) = delete;
    TorvoCompoundController& operator=(const TorvoCompoundController&) = delete;

private:
    bool IsWatched(const torvo::datamodel::NodeAccessor& node) const;
    bool IsWatchedConnection(const torvo::datamodel::ConnectionAccessor& connection) const;
    void Unsubscribe();
    // Records the watched node's port states anew, before a refill for a change of its ports.
    void RecordPortStates();
    // Whether port's rows, or the rows of ports that inherit its state, can be shown.
    bool Shows(const torvo::datamodel::PortDescriptorAccessor& port) const;

    torvo::datamodel::UnspecifiedAccessor m_target;
    torvo::datamodel::UnspecifiedAccessor m_modifier;
    CTorvoController* m_pOwner = nullptr;
    torvo::datamodel::NodeAccessor m_node;
    torvo::datamodel::NodeAccessor m_watchedNode;
    torvo::datamodel::ConnectionAccessor m_connection;
    torvo::datamodel::CompoundAccessor m_observedCompound;
    torvo::datamodel::ICompoundNotification* m_pRegistered = nullptr;
    // The owner's rows by port, for the refresh of one port's rows.
    CTorvoPortRowIndex m_rowIndex;
    // The states the rows were built for: a change of one refills.
    CPortStateRecord m_portStates;
};
