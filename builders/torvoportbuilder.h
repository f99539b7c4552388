// Accessor builder of ports: one row, a group or line of sub-port rows, or a dynamic array.
#pragma once

#include "torvo_valueeditor_export.h"

#include "itorvoaccessoruibuilder.h"

struct TORVO_VALUEEDITOR_EXPORT TorvoPortBuilder : public ITorvoAccessorUIBuilder {
    ~TorvoPortBuilder() override;
    // The target is a port.
    bool CanBuildUI(const torvo::datamodel::UnspecifiedAccessor& target) override;
    // Skips hidden ports, ports refused by the controller's filters and kinds
    // 0 and 5; otherwise a leaf row (leaf builder by type key, then by
    // acceptance; plain value row for kind 1) or a container of sub-port rows.
    void BuildUI(const torvo::datamodel::UnspecifiedAccessor& target, CInspectorView* view,
                 CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                 CInspectorView::sRequestSize* size) override;
    // A new TorvoCompoundController; the caller owns it.
    ITorvoAccessorUIController* CreateUIController(const torvo::datamodel::UnspecifiedAccessor& target) override;
};
