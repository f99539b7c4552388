// Adding one value row (element and widget) to the inspector: shared by the port and data builders.
#pragma once

#include "cinspectorview.h"
#include "torvodatamodel.h"

class CInspectorController;
class CInspectorDataElement;
class CInspectorDataWidget;

namespace torvo {
namespace valueeditor {

// Binds element to target (through its CItemLibraryBaseElement base, if it
// has one), registers the pair with controller, makes the element read-only
// in preview mode and adds the row labelled label under parent. The row
// takes both: when either is null the other is deleted, nothing is added and
// the answer is false.
bool AddValueRow(CInspectorDataWidget* widget, CInspectorDataElement* element,
                 const datamodel::UnspecifiedAccessor& target, const char* label, CInspectorView* view,
                 CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                 CInspectorView::sRequestSize* size);

} // namespace valueeditor
} // namespace torvo
