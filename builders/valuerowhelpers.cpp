// Adding one value row (element and widget) to the inspector: shared by the port and data builders.
#include "valuerowhelpers.h"

#include "cinspectorcontroller.h"
#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "citemlibrarybaseelement.h"

namespace torvo {
namespace valueeditor {

bool AddValueRow(CInspectorDataWidget* widget, CInspectorDataElement* element,
                 const datamodel::UnspecifiedAccessor& target, const char* label, CInspectorView* view,
                 CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                 CInspectorView::sRequestSize* size)
{
    // A leaf builder that could not serve the target: no half row.
    if (!widget || !element) {
        delete widget;
        delete element;
        return false;
    }
    if (CItemLibraryBaseElement* bound = dynamic_cast<CItemLibraryBaseElement*>(element))
        bound->SetTarget(target);
    controller->AddItem(element, widget, nullptr);
    if (controller->IsPreviewMode())
        element->SetReadOnly(true);
    view->AddElement(element, widget, label, size, parent);
    return true;
}

} // namespace valueeditor
} // namespace torvo
