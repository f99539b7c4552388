// Accessor builder of plain data values: one row, or a group of member rows.
#pragma once

#include "torvo_valueeditor_export.h"

#include "itorvoaccessoruibuilder.h"

struct TORVO_VALUEEDITOR_EXPORT TorvoDataBuilder : public ITorvoAccessorUIBuilder {
    ~TorvoDataBuilder() override;
    // The target is a data value.
    bool CanBuildUI(const torvo::datamodel::UnspecifiedAccessor& target) override;
    void BuildUI(const torvo::datamodel::UnspecifiedAccessor& target, CInspectorView* view,
                 CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                 CInspectorView::sRequestSize* size) override;
    // A new TorvoCompoundController; the caller owns it.
    ITorvoAccessorUIController* CreateUIController(const torvo::datamodel::UnspecifiedAccessor& target) override;
};
