// TorvoPortRows: the rows of a list of ports, at once or in blocks made when they are needed.
#include "torvoportrows.h"

#include "cinspectorcontroller.h"
#include "ctorvocontroller.h"
#include "torvonodebuilder.h"
#include "torvouibuilderregistry.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using torvo::datamodel::PortDescriptorAccessor;
using torvo::datamodel::PortDescriptorIterator;

PortDescriptorIterator PortsOf(const TorvoPortRows::sPortList& list)
{
    if (list.m_Parent.IsValid())
        return list.m_Parent.GetChildPorts();
    return list.m_bAlternate ? list.m_Node.GetAlternatePorts() : list.m_Node.GetPorts();
}

PortDescriptorAccessor PortAt(const TorvoPortRows::sPortList& list, std::size_t index)
{
    if (list.m_Parent.IsValid())
        return list.m_Parent.GetChildPortAt(index);
    return list.m_Node.GetPortAt(index, list.m_bAlternate);
}

// The registry's builder of port builds its rows (none: no rows).
void BuildPort(const PortDescriptorAccessor& port, CInspectorView* view, CInspectorController* controller,
               CInspectorView::sInspectorElement* parent, CInspectorView::sRequestSize* size)
{
    if (ITorvoAccessorUIBuilder* builder = TorvoUIBuilderRegistry::GetRegistry().GetAccessorUIBuilder(port))
        builder->BuildUI(port, view, controller, parent, size);
}

// What the blocks of one list share: the list and the places in it of the
// ports the host's filters let through. A place, not an accessor: a view of
// 100,000 ports then holds no reference to each port while it shows a few.
struct sWaitingPorts {
    TorvoPortRows::sPortList m_List;
    std::vector<std::uint32_t> m_Places;
};

// Many ports' rows are made block by block as they come near what can be
// seen: a view of 100,000 ports then holds the widgets of a few windows.
void AddDeferredBlocks(PortDescriptorIterator& ports, const TorvoPortRows::sPortList& list, CInspectorView* view,
                       CTorvoController* controller, CInspectorView::sInspectorElement* parent,
                       CInspectorView::sRequestSize* size)
{
    auto waiting = std::make_shared<sWaitingPorts>();
    waiting->m_List = list;
    waiting->m_Places.reserve(ports.GetCount());
    // The longest label of each block, so that the label column is as wide before its rows are made.
    std::vector<std::string> longest;
    std::uint32_t place = 0;
    for (ports.Restart(); !ports.IsDone(); ports.Next(), ++place) {
        const PortDescriptorAccessor& port = ports.Get();
        if (!controller->CanDisplayPortTarget(port))
            continue;
        if (waiting->m_Places.size() % TorvoPortRows::kPortsPerBlock == 0)
            longest.emplace_back();
        waiting->m_Places.push_back(place);
        std::string label = TorvoNodeBuilder::BuildLabelFromName(port.GetName());
        if (label.size() > longest.back().size())
            longest.back() = std::move(label);
    }
    const bool hasSize = size != nullptr;
    CInspectorView::sRequestSize sizeCopy = size ? *size : CInspectorView::sRequestSize();
    const std::size_t count = waiting->m_Places.size();
    for (std::size_t first = 0, block = 0; first < count; first += TorvoPortRows::kPortsPerBlock, ++block) {
        const std::size_t last = std::min(count, first + TorvoPortRows::kPortsPerBlock);
        CInspectorView::sInspectorDeferred* deferred = view->AddDeferredRows(
            static_cast<int>(last - first),
            [waiting, first, last, view, controller, parent, hasSize, sizeCopy]() mutable {
                // A port gone since (its removal refills the view soon) makes nothing.
                for (std::size_t i = first; i < last; ++i)
                    BuildPort(PortAt(waiting->m_List, waiting->m_Places[i]), view, controller, parent,
                              hasSize ? &sizeCopy : nullptr);
            },
            parent);
        deferred->m_LabelHint = std::move(longest[block]);
    }
}

} // namespace

void TorvoPortRows::Build(const sPortList& list, CInspectorView* view, CInspectorController* controller,
                          CInspectorView::sInspectorElement* parent, CInspectorView::sRequestSize* size)
{
    PortDescriptorIterator ports = PortsOf(list);
    auto* torvoController = dynamic_cast<CTorvoController*>(controller);
    if (!torvoController || !torvoController->CanDeferRows() || ports.GetCount() < kDeferFrom) {
        BuildAtOnce(ports, view, controller, parent, size);
        return;
    }
    AddDeferredBlocks(ports, list, view, torvoController, parent, size);
}

void TorvoPortRows::BuildAtOnce(PortDescriptorIterator& ports, CInspectorView* view, CInspectorController* controller,
                                CInspectorView::sInspectorElement* parent, CInspectorView::sRequestSize* size)
{
    for (; !ports.IsDone(); ports.Next())
        BuildPort(ports.Get(), view, controller, parent, size);
}
