// TorvoCompoundController: target resolution, compound notifications, dirty rows and the write guard.
#include "torvocompoundcontroller.h"

#include "citemlibrarybaseelement.h"
#include "cinspectordataelement.h"
#include "ctorvocontroller.h"
#include "ctorvodatawidget.h"
#include "torvoassetaccess.h"
#include "irevisioncontroluihelper.h"
#include "ivalueasset.h"
#include "kelhandle.h"

#include <QWidget>

#include <list>
#include <string>

using namespace torvo::datamodel;

namespace {

// Turns the owner's target into a node or connection, then works in two directions on the compound
// around it. Incoming changes arrive as notifications, mostly filtered by the watched node, and
// reach the owner as a clear, an immediate refill, a queued refill or a row update. Outgoing
// writes pass through the modifier context, which calls back here for permission. InitOnTarget has
// to run first, since it sets the owner, the watched node and the guard that the rest relies on.
const char* const kReadOnlyMessage = "The assets you're about to edit are read-only";

} // namespace

TorvoCompoundController::TorvoCompoundController() = default;

TorvoCompoundController::~TorvoCompoundController()
{
    // The compound was given a plain pointer to this object, so the registration has to end before
    // the object does.
    Unsubscribe();
    // The modifier context may outlive this object in a caller's copy: take
    // the guard off it so nothing calls back into a deleted object.
    CompoundModifierAccessor modifier;
    modifier.ResetContext(m_modifier);
    // The comparison with this leaves a callback alone if another object has since put its own on
    // the same context.
    if (m_modifier.GetContext() && modifier.GetModificationCallback() == this)
        modifier.SetModificationCallback(nullptr);
}

void TorvoCompoundController::Unsubscribe()
{
    // Unregistering repeats the pointer and revision used to register. It is skipped when
    // registration never succeeded or the compound is no longer valid.
    if (m_pRegistered && m_observedCompound.IsValid())
        m_observedCompound.UnregisterNotification(m_pRegistered, kNotificationRevision);
    m_observedCompound.Clear();
    // With the pointer null, a second call does nothing.
    m_pRegistered = nullptr;
}

void TorvoCompoundController::InitOnTarget(const UnspecifiedAccessor& target, CTorvoController* owner)
{
    m_target = target;
    m_pOwner = owner;

    PortDescriptorAccessor port(m_target);
    if (port.IsValid()) {
        m_node = port.GetNode();
        m_connection.Clear();
    } else {
        m_node = NodeAccessor(m_target);
        m_connection = ConnectionAccessor(m_target);
    }

    CompoundModifierAccessor compoundModifier;
    if (m_node.IsValid()) {
        m_watchedNode = m_node;
        compoundModifier = CompoundModifierAccessor(m_node);
    } else if (m_connection.IsValid()) {
        compoundModifier = CompoundModifierAccessor(m_connection);
    } else {
        m_modifier.Clear();
    }

    // Every write through GetModifier() shares this context, and with it the guard.
    compoundModifier.SetModificationCallback(this);
    m_modifier = compoundModifier;

    // Without an owner there is nobody to tell: nothing is observed.
    CompoundAccessor compound(m_modifier);
    if (m_pOwner && compound.IsValid()) {
        m_observedCompound = compound;
        if (m_observedCompound.RegisterNotification(this, kNotificationRevision))
            m_pRegistered = this;
    }
    if (m_pRegistered)
        RecordPortStates();
}

bool TorvoCompoundController::Shows(const PortDescriptorAccessor& port) const
{
    const PortDescriptorAccessor target(m_target);
    if (!target.IsValid())
        return true;
    // The target's sub-ports and its parents' states (which they inherit).
    for (PortDescriptorAccessor up = port; up.IsValid(); up = up.GetParentPort()) {
        if (up == target)
            return true;
    }
    for (PortDescriptorAccessor up = target; up.IsValid(); up = up.GetParentPort()) {
        if (up == port)
            return true;
    }
    return false;
}

void TorvoCompoundController::RecordPortStates()
{
    m_portStates.Clear();
    m_portStates.Record(m_watchedNode);
}

void TorvoCompoundController::CallCommand(const char*, unsigned long)
{
}

void TorvoCompoundController::HandleDirtyItem(CInspectorController::sInspectorControllerData* row,
                                              CInspectorController::IDirtyControllerDataInfo*)
{
    if (!row)
        return;
    CTorvoDataWidget* widget = dynamic_cast<CTorvoDataWidget*>(row->m_pWidget);
    if (!widget)
        return;
    CItemLibraryBaseElement* element = dynamic_cast<CItemLibraryBaseElement*>(row->m_pElement);
    if (!element || !element->GetTarget().IsValid())
        return;
    PortDescriptorAccessor port(element->GetTarget());
    // Sets the state both ways: a widget disabled earlier is enabled again once its port is no
    // longer locked. A target that isn't a port leaves the widget as it was.
    if (port.IsValid())
        widget->setEnabled(!port.TestPortState(true, false, nullptr));
}

UnspecifiedAccessor& TorvoCompoundController::GetModifier()
{
    // The reference is to a member and ends with this object. A copy lasts longer and still shares
    // the context.
    return m_modifier;
}

bool TorvoCompoundController::IsWatched(const NodeAccessor& node) const
{
    // An empty watched node (a connection target) watches nothing.
    return m_watchedNode.GetContext() && node == m_watchedNode;
}

bool TorvoCompoundController::IsWatchedConnection(const ConnectionAccessor& connection) const
{
    // One watched end is enough: with node A watched, both A to B and B to A count.
    return IsWatched(connection.GetSourceNode()) || IsWatched(connection.GetTargetNode());
}

// --- Notifications. Clear() deletes this object: it always comes last. ---

void TorvoCompoundController::OnInvalidateContext(const CompoundAccessor&)
{
    // No watch test here, because the whole compound is affected. The handlers use m_pOwner
    // without a null check because InitOnTarget registers only when there is an owner.
    m_pOwner->Clear();
}

void TorvoCompoundController::OnInvalidateDefinition(const CompoundAccessor&)
{
    m_pOwner->Clear();
}

void TorvoCompoundController::OnNodeInvalidated(const CompoundAccessor&, const NodeAccessor& node)
{
    if (IsWatched(node))
        m_pOwner->Clear();
}

void TorvoCompoundController::OnCompoundNameChange(const CompoundAccessor&)
{
}

void TorvoCompoundController::OnParentCompoundChange(const CompoundAccessor&)
{
}

void TorvoCompoundController::OnCompoundMetadataChange(const CompoundAccessor&, const char*)
{
}

void TorvoCompoundController::OnNodeMetadataChange(const CompoundAccessor&, const NodeAccessor&, const char*)
{
}

void TorvoCompoundController::OnConnectionMetadataChange(const CompoundAccessor&, const ConnectionAccessor&,
                                                         const char*)
{
}

void TorvoCompoundController::OnNodeAdded(const CompoundAccessor&, const NodeAccessor&)
{
}

void TorvoCompoundController::OnNodePreRemoved(const CompoundAccessor&, const NodeAccessor& node)
{
    // The notice comes before the removal, so the owner lets go of the node while it still exists.
    if (IsWatched(node))
        m_pOwner->Clear();
}

void TorvoCompoundController::OnConnect(const CompoundAccessor&, const ConnectionAccessor& connection)
{
    if (IsWatchedConnection(connection))
        m_pOwner->PostRefillInspector();
}

void TorvoCompoundController::OnPreDisconnect(const CompoundAccessor&, const ConnectionAccessor& connection)
{
    // A new or lost link at either end can change the node's rows, so they are refilled later
    // rather than inside the notification.
    if (IsWatchedConnection(connection))
        m_pOwner->PostRefillInspector();
    // Applies when the target is the connection itself; for a port target m_connection is empty.
    // It follows the refill request because Clear() ends this object.
    if (m_connection.IsValid() && m_connection == connection)
        m_pOwner->Clear();
}

void TorvoCompoundController::OnNodePortMetadataChange(const CompoundAccessor&, const PortDescriptorAccessor&,
                                                       const char*)
{
}

void TorvoCompoundController::OnNodePortAdded(const CompoundAccessor&, const PortDescriptorAccessor& port)
{
    if (!IsWatched(port.GetNode()))
        return;
    // An undone removal brings the port back with its state.
    RecordPortStates();
    m_pOwner->FillInspectorView();
}

void TorvoCompoundController::OnNodePortTypeChanged(const CompoundAccessor&, const PortDescriptorAccessor& port)
{
    if (!IsWatched(port.GetNode()))
        return;
    RecordPortStates();
    if (!Helpers::IsGetSetDataNode(m_watchedNode))
        m_pOwner->FillInspectorView();
}

void TorvoCompoundController::OnNodePortConstraintChanged(const CompoundAccessor&, const PortDescriptorAccessor&)
{
}

void TorvoCompoundController::OnNodePortPreRemoved(const CompoundAccessor&, const PortDescriptorAccessor& port)
{
    // Queued, unlike the added case: the port still exists at this moment, and an immediate refill
    // could show it again.
    if (IsWatched(port.GetNode()))
        m_pOwner->PostRefillInspector();
}

void TorvoCompoundController::OnNodeOverrideChange(const CompoundAccessor&, const NodeAccessor& node,
                                                   const PortDescriptorAccessor& port)
{
    if (!IsWatched(node))
        return;
    // A port locked, hidden or shown again changes which rows a fill makes
    // and whether they take input: the rows are built anew at once, where
    // the port is shown (a port target shows its own tree only).
    if (m_portStates.Changed(port) && Shows(port)) {
        m_pOwner->FillInspectorView();
        return;
    }
    // The rows of the port, of its parent ports and of its sub-ports: an
    // override on a parent port shows in the rows of its sub-ports, and a
    // composite row shows its parts. No other row shows anything of it.
    const unsigned long long revision = m_pOwner->GetRowsRevision();
    for (CInspectorController::sInspectorControllerData* row : m_rowIndex.RowsOf(*m_pOwner, port)) {
        // A refresh that changed the rows leaves the rest to the refill.
        if (m_pOwner->GetRowsRevision() != revision)
            break;
        if (row->m_pElement)
            row->m_pElement->UpdateData();
    }
    // The label column marks overridden rows too.
    if (auto* view = dynamic_cast<QWidget*>(m_pOwner->GetView()))
        view->update();
}

void TorvoCompoundController::OnNodeReferenceChanged(const CompoundAccessor&, const NodeAccessor& node)
{
    if (!IsWatched(node))
        return;
    RecordPortStates();
    m_pOwner->FillInspectorView();
}

void TorvoCompoundController::OnDynamicArrayPortNbChildrenChange(const CompoundAccessor&, const NodeAccessor&,
                                                                 const PortDescriptorAccessor& port)
{
    if (!IsWatched(port.GetNode()))
        return;
    // An undone shrink brings elements back with their states.
    RecordPortStates();
    m_pOwner->PostRefillInspector();
}

void TorvoCompoundController::OnSetLoopCompoundInfo(const LoopCompoundAccessor&)
{
}

void TorvoCompoundController::OnCommentNodeMetadataChange(const CompoundAccessor&, const CommentAccessor&,
                                                          const char*)
{
}

void TorvoCompoundController::OnCommentNodeAdded(const CompoundAccessor&, const CommentAccessor&)
{
}

void TorvoCompoundController::OnCommentNodePreRemoved(const CompoundAccessor&, const CommentAccessor&)
{
}

// --- The write guard. ---

bool TorvoCompoundController::CanModifyCompoundCallback()
{
    // Whatever can't be resolved allows the write: no node or connection, no parent function, no
    // helper and no stored asset each answer true. Once an asset is found, the helper's answer
    // decides.
    FunctionAccessor function;
    if (m_node.IsValid())
        function = m_node.GetParentFunction();
    else if (m_connection.IsValid())
        function = m_connection.GetParentFunction();
    else
        return true;
    if (!function.IsValid())
        return true;

    kel4::IRevisionControlUIHelper* helper = torvo::valueeditor::RevisionControlHelper();
    if (!helper)
        return true;
    const kel4::KELHandle<kel4::IValueAsset> asset = torvo::valueeditor::FunctionAsset(helper, function);
    if (!asset.IsValid())
        return true;

    // The helper takes a list of general object handles, so the one value asset is converted and
    // wrapped.
    const std::list<kel4::KELHandle<kel4::IDbObject>> assets{kel4::KELHandle<kel4::IDbObject>(asset)};
    return helper->CanEditAssets(assets, true, true, kReadOnlyMessage);
}

void TorvoCompoundController::CompoundCantBeModified(ItemLibraryAccessor::Permission)
{
}
