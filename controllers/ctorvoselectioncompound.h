// One compound of a selection: its modifier and write guard, and its notifications.
#pragma once

#include "torvo_valueeditor_export.h"

#include "torvocompoundcontroller.h"
#include "torvodatamodel.h"

class CTorvoSelectionController;

class TORVO_VALUEEDITOR_EXPORT CTorvoSelectionCompound : public torvo::datamodel::ICompoundNotification,
                                                         public torvo::datamodel::ICompoundModifierSink {
public:
    // node: a selected node of the compound. owner is told of every
    // notification that concerns a selected node; it owns this object.
    CTorvoSelectionCompound(CTorvoSelectionController& owner, const torvo::datamodel::NodeAccessor& node);
    // Ends the subscription and takes this object off the modifier.
    ~CTorvoSelectionCompound() override;

    // True when node lies in this compound.
    bool Holds(const torvo::datamodel::NodeAccessor& node) const;
    // The accessor on this compound's modifier context, guarded by this object.
    torvo::datamodel::UnspecifiedAccessor& GetModifier();
    // The compound controller on the first node: modifier and guard, no owner.
    TorvoCompoundController& GetCompoundController();

    // Asks the compound controller's guard once; while approved, every change
    // through the modifier goes ahead without asking again.
    bool Approve();
    void EndApproval();

    // The guard: the approval of the running selection write, else the
    // compound controller's own answer.
    bool CanModifyCompoundCallback() override;
    void CompoundCantBeModified(torvo::datamodel::ItemLibraryAccessor::Permission permission) override;

    void OnInvalidateContext(const torvo::datamodel::CompoundAccessor& compound) override;
    void OnInvalidateDefinition(const torvo::datamodel::CompoundAccessor& compound) override;
    void OnNodeInvalidated(const torvo::datamodel::CompoundAccessor& compound,
                           const torvo::datamodel::NodeAccessor& node) override;
    void OnNodePreRemoved(const torvo::datamodel::CompoundAccessor& compound,
                          const torvo::datamodel::NodeAccessor& node) override;
    void OnConnect(const torvo::datamodel::CompoundAccessor& compound,
                   const torvo::datamodel::ConnectionAccessor& connection) override;
    void OnPreDisconnect(const torvo::datamodel::CompoundAccessor& compound,
                         const torvo::datamodel::ConnectionAccessor& connection) override;
    void OnNodePortAdded(const torvo::datamodel::CompoundAccessor& compound,
                         const torvo::datamodel::PortDescriptorAccessor& port) override;
    void OnNodePortTypeChanged(const torvo::datamodel::CompoundAccessor& compound,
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

    // Holds a live subscription: never copied.
    CTorvoSelectionCompound(const CTorvoSelectionCompound&) = delete;
    CTorvoSelectionCompound& operator=(const CTorvoSelectionCompound&) = delete;

private:
    bool IsSelectedConnection(const torvo::datamodel::ConnectionAccessor& connection) const;

    CTorvoSelectionController& m_owner;
    TorvoCompoundController m_compoundController;
    torvo::datamodel::CompoundAccessor m_compound;
    bool m_bRegistered = false;
    bool m_bApproved = false;
};
