// TorvoPortRows: the rows of a list of ports, made at once or, for many ports, as they are needed.
#pragma once

#include "cinspectorview.h"
#include "portdescriptoraccessor.h"

#include <cstddef>

class CInspectorController;

class TorvoPortRows {
public:
    // Each port of ports goes to its builder in the registry, under parent.
    // With at least kDeferFrom ports, a top-level controller showing one
    // target (CTorvoController::CanDeferRows) gets them in blocks of
    // kPortsPerBlock ports, each made when it is needed (a deferred node of
    // the view, CInspectorView::AddDeferredRows); a port the host's filters
    // refuse takes no room meanwhile. The builder of each port is looked up
    // when its block is made, so that a builder registered or taken away
    // since counts as it would in a fill then.
    // ports is walked to its end (taken by reference: a copy would copy its list).
    static void Build(torvo::datamodel::PortDescriptorIterator& ports, CInspectorView* view,
                      CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                      CInspectorView::sRequestSize* size);

    static constexpr std::size_t kDeferFrom = 200;
    static constexpr std::size_t kPortsPerBlock = 32;
};
