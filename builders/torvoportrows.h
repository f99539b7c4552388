// TorvoPortRows: the rows of a list of ports, made at once or, for many ports, as they are needed.
#pragma once

#include "cinspectorview.h"
#include "nodeaccessor.h"
#include "portdescriptoraccessor.h"

#include <cstddef>

class CInspectorController;

class TorvoPortRows {
public:
    // A list of ports: a node's ports (or its alternate list), or, when
    // m_Parent is valid, the sub-ports of m_Parent.
    struct sPortList {
        torvo::datamodel::NodeAccessor m_Node;
        bool m_bAlternate = false;
        torvo::datamodel::PortDescriptorAccessor m_Parent;
    };

    // Each port of the list goes to its builder in the registry, under
    // parent. With at least kDeferFrom ports, a top-level controller showing
    // one target (CTorvoController::CanDeferRows) gets them in blocks of
    // kPortsPerBlock ports, each made when it is needed (a deferred node of
    // the view, CInspectorView::AddDeferredRows); a port the host's filters
    // refuse takes no room meanwhile. A block keeps the places of its ports
    // in the list, not the ports: their builders are looked up, and the
    // ports taken from the list again, when it is made.
    static void Build(const sPortList& list, CInspectorView* view, CInspectorController* controller,
                      CInspectorView::sInspectorElement* parent, CInspectorView::sRequestSize* size);
    // Each port of ports (walked from where it stands) to its builder, at once.
    static void BuildAtOnce(torvo::datamodel::PortDescriptorIterator& ports, CInspectorView* view,
                            CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                            CInspectorView::sRequestSize* size);

    static constexpr std::size_t kDeferFrom = 200;
    static constexpr std::size_t kPortsPerBlock = 32;
};
