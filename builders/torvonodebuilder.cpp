// TorvoNodeBuilder: the node's group, node-specific builders, and the walk over its ports.
#include "torvonodebuilder.h"

#include "cinspectorcontroller.h"
#include "ctorvocontroller.h"
#include "torvoassetaccess.h"
#include "torvocompoundcontroller.h"
#include "torvouibuilderregistry.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using torvo::datamodel::PortDescriptorAccessor;

// A port waiting in a deferred block (a type of this library's own, so that
// the list's code is the plug-in's and not the data model's).
struct sWaitingPort {
    PortDescriptorAccessor m_Port;
};

// The registry's builder of port builds its rows (none: no rows).
void BuildPort(const PortDescriptorAccessor& port, CInspectorView* view, CInspectorController* controller,
               CInspectorView::sInspectorElement* parent, CInspectorView::sRequestSize* size)
{
    if (ITorvoAccessorUIBuilder* builder = TorvoUIBuilderRegistry::GetRegistry().GetAccessorUIBuilder(port))
        builder->BuildUI(port, view, controller, parent, size);
}

// A big node's rows are made block by block as they come near what can be
// seen: a view of 100,000 ports then holds the widgets of a few windows. A
// port the host's filters refuse takes no room meanwhile. The builder of each
// port is looked up when its block is made, so that a builder registered or
// taken away since counts as it would in a fill then.
void AddDeferredBlocks(const std::vector<sWaitingPort>& ports, CInspectorView* view, CTorvoController* controller,
                       CInspectorView::sInspectorElement* parent, CInspectorView::sRequestSize* size)
{
    auto shown = std::make_shared<std::vector<sWaitingPort>>();
    shown->reserve(ports.size());
    for (const sWaitingPort& waiting : ports) {
        if (controller->CanDisplayPortTarget(waiting.m_Port))
            shown->push_back(waiting);
    }
    const bool hasSize = size != nullptr;
    CInspectorView::sRequestSize sizeCopy = size ? *size : CInspectorView::sRequestSize();
    // The blocks share the list of ports; each makes its own part of it.
    const std::size_t perBlock = TorvoNodeBuilder::kPortsPerBlock;
    for (std::size_t first = 0; first < shown->size(); first += perBlock) {
        const std::size_t last = std::min(shown->size(), first + perBlock);
        std::string longest;
        for (std::size_t i = first; i < last; ++i) {
            std::string label = TorvoNodeBuilder::BuildLabelFromName((*shown)[i].m_Port.GetName());
            if (label.size() > longest.size())
                longest = std::move(label);
        }
        CInspectorView::sInspectorDeferred* deferred = view->AddDeferredRows(
            static_cast<int>(last - first),
            [shown, first, last, view, controller, parent, hasSize, sizeCopy]() mutable {
                for (std::size_t i = first; i < last; ++i)
                    BuildPort((*shown)[i].m_Port, view, controller, parent, hasSize ? &sizeCopy : nullptr);
            },
            parent);
        deferred->m_LabelHint = std::move(longest);
    }
}

} // namespace

TorvoNodeBuilder::~TorvoNodeBuilder() = default;

bool TorvoNodeBuilder::CanBuildUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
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
        parent = view->AddGroup(node.GetName().c_str(), nullptr);
        // Rows of a read-only asset say so before anyone edits them.
        const kel4::KELHandle<kel4::IValueAsset> asset = torvo::valueeditor::FunctionAsset(
            torvo::valueeditor::RevisionControlHelper(), node.GetParentFunction());
        if (asset.IsValid() && asset->IsReadOnly())
            view->SetGroupLock(parent, "Read-only asset: the compound holding this node cannot be edited");
    }

    TorvoUIBuilderRegistry& registry = TorvoUIBuilderRegistry::GetRegistry();
    if (ITorvoAccessorUIBuilder* nodeBuilder = registry.GetAccessorUIBuilderForNode(target)) {
        nodeBuilder->BuildUI(target, view, controller, parent, size);
        return;
    }

    std::vector<sWaitingPort> ports;
    for (torvo::datamodel::PortDescriptorIterator it = node.HasAlternatePorts() ? node.GetAlternatePorts()
                                                                                : node.GetPorts();
         !it.IsDone(); it.Next())
        ports.push_back({it.Get()});
    auto* torvoController = dynamic_cast<CTorvoController*>(controller);
    if (!torvoController || !torvoController->CanDeferRows() || ports.size() < kDeferFrom) {
        for (const sWaitingPort& waiting : ports)
            BuildPort(waiting.m_Port, view, controller, parent, size);
        return;
    }
    AddDeferredBlocks(ports, view, torvoController, parent, size);
}

ITorvoAccessorUIController* TorvoNodeBuilder::CreateUIController(const torvo::datamodel::UnspecifiedAccessor&)
{
    return new TorvoCompoundController;
}

std::string TorvoNodeBuilder::BuildLabelFromName(const std::string& name)
{
    if (name.compare(0, 2, "m_") == 0)
        return name.substr(2);
    return name;
}
