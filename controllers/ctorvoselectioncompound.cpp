// CTorvoSelectionCompound: the guard asked once per selection write, and the compound's notifications.
#include "ctorvoselectioncompound.h"

#include "ctorvoselectioncontroller.h"

using namespace torvo::datamodel;

// The modifier context that InitOnTarget prepares is the one this object then puts itself on as
// callback, so that call has to come first. From then on guard questions arrive here and are
// answered by the running approval or passed to the compound controller, while notifications of
// the compound are narrowed to selected nodes and handed to the owner.
CTorvoSelectionCompound::CTorvoSelectionCompound(CTorvoSelectionController& owner, const NodeAccessor& node)
    : m_owner(owner)
{
    // Without an owner the compound controller observes nothing: it only
    // prepares the modifier and answers as the guard.
    m_compoundController.InitOnTarget(node, nullptr);
    CompoundModifierAccessor modifier;
    modifier.ResetContext(m_compoundController.GetModifier());
    if (m_compoundController.GetModifier().GetContext())
        modifier.SetModificationCallback(this);

    m_compound = node.GetParentCompound();
    // The result is kept so that the destructor ends only a subscription that was really made.
    if (m_compound.IsValid())
        m_bRegistered = m_compound.RegisterNotification(this, TorvoCompoundController::kNotificationRevision);
}

CTorvoSelectionCompound::~CTorvoSelectionCompound()
{
    if (m_bRegistered && m_compound.IsValid())
        m_compound.UnregisterNotification(this, TorvoCompoundController::kNotificationRevision);
    // Give the modifier back to the compound controller, which takes itself
    // off when it goes.
    CompoundModifierAccessor modifier;
    modifier.ResetContext(m_compoundController.GetModifier());
    // Only a callback that still points here is replaced; one that was set by someone else in the
    // meantime stays.
    if (m_compoundController.GetModifier().GetContext() && modifier.GetModificationCallback() == this)
        modifier.SetModificationCallback(&m_compoundController);
}

bool CTorvoSelectionCompound::Holds(const NodeAccessor& node) const
{
    // The validity test comes first so that nodes without a valid parent compound are never taken
    // as members of one shared compound.
    return m_compound.IsValid() && node.GetParentCompound() == m_compound;
}

UnspecifiedAccessor& CTorvoSelectionCompound::GetModifier()
{
    return m_compoundController.GetModifier();
}

TorvoCompoundController& CTorvoSelectionCompound::GetCompoundController()
{
    return m_compoundController;
}

bool CTorvoSelectionCompound::Approve()
{
    // A refusal leaves the flag false, so later guard calls still reach the compound controller.
    // An approval lasts until EndApproval, which WriteRow calls for every compound it collected,
    // refused or not.
    m_bApproved = m_compoundController.CanModifyCompoundCallback();
    return m_bApproved;
}

void CTorvoSelectionCompound::EndApproval()
{
    m_bApproved = false;
}

bool CTorvoSelectionCompound::CanModifyCompoundCallback()
{
    return m_bApproved || m_compoundController.CanModifyCompoundCallback();
}

void CTorvoSelectionCompound::CompoundCantBeModified(ItemLibraryAccessor::Permission permission)
{
    m_compoundController.CompoundCantBeModified(permission);
}

bool CTorvoSelectionCompound::IsSelectedConnection(const ConnectionAccessor& connection) const
{
    // One selected end is enough: with only A selected, a connection from A to B counts and one
    // from B to C does not.
    return m_owner.IsSelectedNode(connection.GetSourceNode()) || m_owner.IsSelectedNode(connection.GetTargetNode());
}

// --- Notifications: as the compound controller reacts for its one node. ---

void CTorvoSelectionCompound::OnInvalidateContext(const CompoundAccessor&)
{
    // This removes the items, not this object: the owner keeps its compounds until the selection
    // is released, so the object is still alive when the call returns.
    m_owner.DropItemsOf(*this);
}

void CTorvoSelectionCompound::OnInvalidateDefinition(const CompoundAccessor&)
{
    m_owner.DropItemsOf(*this);
}

void CTorvoSelectionCompound::OnNodeInvalidated(const CompoundAccessor&, const NodeAccessor& node)
{
    m_owner.DropNode(node);
}

void CTorvoSelectionCompound::OnNodePreRemoved(const CompoundAccessor&, const NodeAccessor& node)
{
    m_owner.DropNode(node);
}

void CTorvoSelectionCompound::OnConnect(const CompoundAccessor&, const ConnectionAccessor& connection)
{
    if (IsSelectedConnection(connection))
        m_owner.PostRefillInspector();
}

void CTorvoSelectionCompound::OnPreDisconnect(const CompoundAccessor&, const ConnectionAccessor& connection)
{
    // The connection still exists at this point, so the refill is queued; one run at once would
    // read the state from before the disconnect.
    if (IsSelectedConnection(connection))
        m_owner.PostRefillInspector();
}

void CTorvoSelectionCompound::OnNodePortAdded(const CompoundAccessor&, const PortDescriptorAccessor& port)
{
    if (!m_owner.IsSelectedNode(port.GetNode()))
        return;
    // An undone removal brings the port back with its state.
    m_owner.RecordPortStates();
    m_owner.RefillNow();
}

void CTorvoSelectionCompound::OnNodePortTypeChanged(const CompoundAccessor&, const PortDescriptorAccessor& port)
{
    const NodeAccessor node = port.GetNode();
    if (!m_owner.IsSelectedNode(node))
        return;
    m_owner.RecordPortStates();
    if (!Helpers::IsGetSetDataNode(node))
        m_owner.RefillNow();
}

void CTorvoSelectionCompound::OnNodePortPreRemoved(const CompoundAccessor&, const PortDescriptorAccessor& port)
{
    if (!m_owner.IsSelectedNode(port.GetNode()))
        return;
    // A selected port that goes leaves the selection, as a removed node does.
    m_owner.DropPort(port);
    m_owner.PostRefillInspector();
}

void CTorvoSelectionCompound::OnNodeOverrideChange(const CompoundAccessor&, const NodeAccessor& node,
                                                   const PortDescriptorAccessor& port)
{
    if (!m_owner.IsSelectedNode(node))
        return;
    // A port locked, hidden or shown again changes the rows: they are built anew.
    if (m_owner.PortStateChanged(port)) {
        m_owner.RefillNow();
        return;
    }
    // A selection write changes every item: the refreshes of its rows merge
    // into one that reads each of them once.
    m_owner.PostPortRefresh(port);
}

void CTorvoSelectionCompound::OnNodeReferenceChanged(const CompoundAccessor&, const NodeAccessor& node)
{
    if (!m_owner.IsSelectedNode(node))
        return;
    m_owner.RecordPortStates();
    m_owner.RefillNow();
}

void CTorvoSelectionCompound::OnDynamicArrayPortNbChildrenChange(const CompoundAccessor&, const NodeAccessor&,
                                                                 const PortDescriptorAccessor& port)
{
    if (!m_owner.IsSelectedNode(port.GetNode()))
        return;
    // An undone shrink brings elements back with their states.
    m_owner.RecordPortStates();
    m_owner.PostRefillInspector();
}
