// Node builder of set/get data nodes: one dictionary entry picker for the first port.
#pragma once

#include "torvo_valueeditor_export.h"

#include "itorvoaccessoruibuilder.h"

struct TORVO_VALUEEDITOR_EXPORT TorvoSetGetDataNodeBuilder : public ITorvoAccessorUIBuilder {
    ~TorvoSetGetDataNodeBuilder() override;
    // The target is a set/get data node.
    bool CanBuildUI(const torvo::datamodel::UnspecifiedAccessor& target) override;
    void BuildUI(const torvo::datamodel::UnspecifiedAccessor& target, CInspectorView* view,
                 CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                 CInspectorView::sRequestSize* size) override;
    // A new TorvoCompoundController; the caller owns it.
    ITorvoAccessorUIController* CreateUIController(const torvo::datamodel::UnspecifiedAccessor& target) override;
};
