// Accessor builder of nodes: a group named after the node around the rows of its ports.
#pragma once

#include "torvo_valueeditor_export.h"

#include "itorvoaccessoruibuilder.h"

#include <string>

struct TORVO_VALUEEDITOR_EXPORT TorvoNodeBuilder : public ITorvoAccessorUIBuilder {
    ~TorvoNodeBuilder() override;
    // The target is a node.
    bool CanBuildUI(const torvo::datamodel::UnspecifiedAccessor& target) override;
    // A group labelled with the node's name (top level only, when the
    // controller wants one); then a node builder of the registry takes over,
    // or each port (alternate list when the node has one) goes to its builder.
    void BuildUI(const torvo::datamodel::UnspecifiedAccessor& target, CInspectorView* view,
                 CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                 CInspectorView::sRequestSize* size) override;
    // A new TorvoCompoundController; the caller owns it.
    ITorvoAccessorUIController* CreateUIController(const torvo::datamodel::UnspecifiedAccessor& target) override;

    // The row label of a port or member name: a leading "m_" is dropped.
    static std::string BuildLabelFromName(const std::string& name);

};
