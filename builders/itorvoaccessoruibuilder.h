// A builder that turns a target (node, port, data value) into inspector content.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cinspectorview.h"
#include "torvodatamodel.h"

class CInspectorController;
class ITorvoAccessorUIController;

class TORVO_VALUEEDITOR_EXPORT ITorvoAccessorUIBuilder {
public:
    virtual ~ITorvoAccessorUIBuilder();
    virtual bool CanBuildUI(const torvo::datamodel::UnspecifiedAccessor& target) = 0;
    // Adds groups and rows for target under parent (null: top level) and
    // registers every element and widget with controller.
    virtual void BuildUI(const torvo::datamodel::UnspecifiedAccessor& target, CInspectorView* view,
                         CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                         CInspectorView::sRequestSize* size)
        = 0;
    // A new, uninitialised UI controller; the caller owns it.
    virtual ITorvoAccessorUIController* CreateUIController(const torvo::datamodel::UnspecifiedAccessor& target) = 0;
};
