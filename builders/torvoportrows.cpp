// TorvoPortRows: the rows of a list of ports, at once or in blocks made when they are needed.
#include "torvoportrows.h"

#include "cinspectorcontroller.h"
#include "ctorvocontroller.h"
#include "portdescriptoraccessor.h"
#include "torvonodebuilder.h"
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

// Many ports' rows are made block by block as they come near what can be
// seen: a view of 100,000 ports then holds the widgets of a few windows.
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
    const std::size_t perBlock = TorvoPortRows::kPortsPerBlock;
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

void TorvoPortRows::Build(torvo::datamodel::PortDescriptorIterator& ports, CInspectorView* view,
                          CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                          CInspectorView::sRequestSize* size)
{
    std::vector<sWaitingPort> waiting;
    for (; !ports.IsDone(); ports.Next())
        waiting.push_back({ports.Get()});
    auto* torvoController = dynamic_cast<CTorvoController*>(controller);
    if (!torvoController || !torvoController->CanDeferRows() || waiting.size() < kDeferFrom) {
        for (const sWaitingPort& port : waiting)
            BuildPort(port.m_Port, view, controller, parent, size);
        return;
    }
    AddDeferredBlocks(waiting, view, torvoController, parent, size);
}
