// TorvoNodeBuilder: the node's group, node-specific builders, and the walk over its ports.
#include "torvonodebuilder.h"

#include "cinspectorcontroller.h"
#include "torvoassetaccess.h"
#include "torvocompoundcontroller.h"
#include "torvoportrows.h"
#include "torvouibuilderregistry.h"

TorvoNodeBuilder::~TorvoNodeBuilder() = default;

bool TorvoNodeBuilder::CanBuildUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
    // The context is tested before a NodeAccessor is made from the target, so a target without one
    // is answered with no at this point.
    if (!target.IsValidContext())
        return false;
    torvo::datamodel::NodeAccessor node(target);
    return node.IsValid();
}

void TorvoNodeBuilder::BuildUI(const torvo::datamodel::UnspecifiedAccessor& target, CInspectorView* view,
                               CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                               CInspectorView::sRequestSize* size)
{
    if (!view || !controller)
        return;
    torvo::datamodel::NodeAccessor node(target);

    // The group takes the node's name as it is; the label rule is for ports.
    if (!parent && controller->WantGroupAroundRoot()) {
        // From here on parent is the new group, so whichever branch below adds the content puts it
        // inside. Otherwise the caller's parent passes through unchanged, null included.
        parent = view->AddGroup(node.GetName().c_str(), nullptr);
        // Rows of a read-only asset say so before anyone edits them.
        const kel4::KELHandle<kel4::IValueAsset> asset = torvo::valueeditor::FunctionAsset(
            torvo::valueeditor::RevisionControlHelper(), node.GetParentFunction());
        // IsValid comes first because the handle is dereferenced next; a node with no asset behind
        // it just gets no lock.
        if (asset.IsValid() && asset->IsReadOnly())
            view->SetGroupLock(parent, "Read-only asset: the compound holding this node cannot be edited");
    }

    TorvoUIBuilderRegistry& registry = TorvoUIBuilderRegistry::GetRegistry();
    // A node-specific builder replaces the port walk entirely, but the group and its lock are
    // already in place by then.
    if (ITorvoAccessorUIBuilder* nodeBuilder = registry.GetAccessorUIBuilderForNode(target)) {
        nodeBuilder->BuildUI(target, view, controller, parent, size);
        return;
    }

    TorvoPortRows::sPortList ports;
    // A node's list sets m_Node, where TorvoPortBuilder sets m_Parent to list sub-ports through
    // the same Build.
    ports.m_Node = node;
    ports.m_bAlternate = node.HasAlternatePorts();
    TorvoPortRows::Build(ports, view, controller, parent, size);
}

ITorvoAccessorUIController* TorvoNodeBuilder::CreateUIController(const torvo::datamodel::UnspecifiedAccessor&)
{
    return new TorvoCompoundController;
}

std::string TorvoNodeBuilder::BuildLabelFromName(const std::string& name)
{
    // compare stops at the end of a shorter name, so "" and "m" come back unchanged; "m_Speed"
    // gives "Speed" and "m_" gives an empty label.
    if (name.compare(0, 2, "m_") == 0)
        return name.substr(2);
    return name;
}
