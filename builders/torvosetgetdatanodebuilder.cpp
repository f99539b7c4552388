// TorvoSetGetDataNodeBuilder: a set/get data node shown as one dictionary entry picker.
#include "torvosetgetdatanodebuilder.h"

#include "choicelisthelpers.h"
#include "ctorvocontroller.h"
#include "dictionaryelement.h"
#include "dictionarywidget.h"
#include "torvocompoundcontroller.h"
#include "torvonodebuilder.h"

using torvo::valueeditor::AccessorOver;

// Shows a set/get data node as a single picker bound to its first port, ignoring the other ports.
// TorvoNodeBuilder reaches it through the registry's node builders and has usually made the group
// by then; the group code here serves a call without a parent. The row is put together by hand
// instead of through AddValueRow, which would add the preview-mode step.
TorvoSetGetDataNodeBuilder::~TorvoSetGetDataNodeBuilder() = default;

bool TorvoSetGetDataNodeBuilder::CanBuildUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
    if (!target.IsValidContext())
        return false;
    // The validity test has to stay in front of the helper, so that IsGetSetDataNode is asked
    // about real nodes only.
    const auto node = AccessorOver<torvo::datamodel::NodeAccessor>(target);
    return node.IsValid() && torvo::datamodel::Helpers::IsGetSetDataNode(node);
}

void TorvoSetGetDataNodeBuilder::BuildUI(const torvo::datamodel::UnspecifiedAccessor& target, CInspectorView* view,
                                         CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                                         CInspectorView::sRequestSize* size)
{
    if (!view || !controller)
        return;
    const auto node = AccessorOver<torvo::datamodel::NodeAccessor>(target);
    if (!parent && controller->WantGroupAroundRoot())
        parent = view->AddGroup(node.GetName().c_str(), nullptr);

    const torvo::datamodel::PortDescriptorIterator ports = node.GetPorts();
    // Leaving here, or at the filter below, can leave the new group without rows;
    // CTorvoController::FillInspectorView removes empty groups after the build.
    if (ports.IsDone())
        return;
    const torvo::datamodel::PortDescriptorAccessor port = ports.Get();
    CTorvoController* torvoController = dynamic_cast<CTorvoController*>(controller);
    if (torvoController && !torvoController->CanDisplayPortTarget(port))
        return;

    auto* element = new DictionaryElement;
    auto* widget = new DictionaryWidget;
    // The element gets its port before the controller and the view receive it, the same order as
    // in AddValueRow.
    element->SetTarget(port);
    controller->AddItem(element, widget, nullptr);
    const std::string label = TorvoNodeBuilder::BuildLabelFromName(port.GetName());
    view->AddElement(element, widget, label.c_str(), size, parent);
    // The picker is not made read-only in preview mode: only the port's lock disables it.
    widget->setEnabled(!port.TestPortState(true, false, nullptr));
}

ITorvoAccessorUIController*
TorvoSetGetDataNodeBuilder::CreateUIController(const torvo::datamodel::UnspecifiedAccessor& /*target*/)
{
    return new TorvoCompoundController();
}
