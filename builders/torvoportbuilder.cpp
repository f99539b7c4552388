// TorvoPortBuilder: which ports are shown, and as a leaf row or a container of sub-port rows.
#include "torvoportbuilder.h"

#include "cinspectorcontroller.h"
#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "citemlibrarybaseelement.h"
#include "ctorvobaseelement.h"
#include "ctorvocontroller.h"
#include "ctorvodataelement.h"
#include "ctorvodatawidget.h"
#include "ctorvodynarrayelement.h"
#include "ctorvodynarraywidget.h"
#include "itorvoaccessorleafuibuilder.h"
#include "torvocompoundcontroller.h"
#include "torvonodebuilder.h"
#include "torvouibuilderregistry.h"

#include <QWidget>

#include <string>

namespace {

using torvo::datamodel::PortDescriptorAccessor;
using torvo::datamodel::PortDescriptorIterator;
using torvo::datamodel::UnspecifiedAccessor;

const int kKindNone = 0;
const int kKindSimple = 1;
const int kKindSingleLine = 3;
const int kKindDynamicArray = 4;
const int kKindNeverShown = 5;

// The key a direct leaf builder of the port's data type is registered under.
std::string TypeKeyOf(const PortDescriptorAccessor& port)
{
    const torvo::datamodel::ItemAccessor typeItem = port.GetTypeItem();
    return typeItem.GetItemLibrary().GetItemName(typeItem.GetItemID(), false, nullptr);
}

ITorvoAccessorLeafUIBuilder* FindLeafBuilder(const UnspecifiedAccessor& target, const PortDescriptorAccessor& port)
{
    TorvoUIBuilderRegistry& registry = TorvoUIBuilderRegistry::GetRegistry();
    if (ITorvoAccessorLeafUIBuilder* builder = registry.GetAccessorLeafUIBuilder(TypeKeyOf(port)))
        return builder;
    return registry.GetAccessorLeafUIBuilder(target);
}

// A kind-3 port is laid out on one line when every sub-port is simple (also
// when it has none).
bool AllSubPortsSimple(PortDescriptorIterator& subPorts)
{
    for (subPorts.Restart(); !subPorts.IsDone(); subPorts.Next()) {
        torvo::datamodel::TypeDescriptorAccessor type;
        type.CopyFromOtherBaseAccessor(subPorts.Get());
        if (type.GetKind() != kKindSimple)
            return false;
    }
    return true;
}

void AddLeafRow(CInspectorDataWidget* widget, CInspectorDataElement* element, const PortDescriptorAccessor& port,
                CInspectorView* view, CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                CInspectorView::sRequestSize* size)
{
    if (CItemLibraryBaseElement* bound = dynamic_cast<CItemLibraryBaseElement*>(element))
        bound->SetTarget(port);
    controller->AddItem(element, widget, nullptr);
    if (controller->IsPreviewMode())
        element->SetReadOnly(true);
    const std::string label = TorvoNodeBuilder::BuildLabelFromName(port.GetName());
    view->AddElement(element, widget, label.c_str(), size, parent);
    if (QWidget* qwidget = dynamic_cast<QWidget*>(widget))
        qwidget->setEnabled(!port.TestPortState(true, false, nullptr));
}

void AddArraySizeRow(const PortDescriptorAccessor& port, CInspectorView* view, CInspectorController* controller,
                     CInspectorView::sInspectorElement* group)
{
    CTorvoDynArrayElement* element = new CTorvoDynArrayElement;
    CTorvoDynArrayWidget* widget = new CTorvoDynArrayWidget;
    element->CTorvoBaseElement::SetTarget(port);
    controller->AddItem(element, widget, nullptr);
    if (controller->IsPreviewMode())
        element->SetReadOnly(true);
    view->AddElement(element, widget, "ArraySize", nullptr, group);
    // The size stays editable even on a locked array port.
    widget->setEnabled(true);
}

} // namespace

TorvoPortBuilder::~TorvoPortBuilder() = default;

bool TorvoPortBuilder::CanBuildUI(const UnspecifiedAccessor& target)
{
    if (!target.IsValidContext())
        return false;
    PortDescriptorAccessor port(target);
    return port.IsValid();
}

void TorvoPortBuilder::BuildUI(const UnspecifiedAccessor& target, CInspectorView* view,
                               CInspectorController* controller, CInspectorView::sInspectorElement* parent,
                               CInspectorView::sRequestSize* size)
{
    if (!view || !controller)
        return;
    PortDescriptorAccessor port(target);
    if (port.TestPortState(true, true, nullptr))
        return;
    if (CTorvoController* torvoController = dynamic_cast<CTorvoController*>(controller)) {
        if (!torvoController->CanDisplayPortTarget(port))
            return;
    }
    const int kind = port.GetKind();
    if (kind == kKindNone || kind == kKindNeverShown)
        return;

    // A leaf builder wins over the kind: even a composite port becomes one row.
    ITorvoAccessorLeafUIBuilder* leafBuilder = FindLeafBuilder(target, port);
    if (leafBuilder || kind == kKindSimple) {
        CInspectorDataWidget* widget = nullptr;
        CInspectorDataElement* element = nullptr;
        if (leafBuilder) {
            const std::pair<CInspectorDataWidget*, CInspectorDataElement*> built = leafBuilder->BuildLeafUI(target);
            widget = built.first;
            element = built.second;
        } else {
            widget = new CTorvoDataWidget;
            element = new CTorvoDataElement;
        }
        // A builder that could not serve the port gives no row.
        if (!widget || !element) {
            delete widget;
            delete element;
            return;
        }
        AddLeafRow(widget, element, port, view, controller, parent, size);
        return;
    }

    PortDescriptorIterator subPorts = port.GetChildPorts();
    const bool singleLine = kind == kKindSingleLine && AllSubPortsSimple(subPorts);
    const std::string label = TorvoNodeBuilder::BuildLabelFromName(port.GetName());
    CInspectorView::sInspectorElement* container = singleLine
                                                       ? view->AddSingleLineContainer(label.c_str(), size, parent)
                                                       : view->AddGroup(label.c_str(), parent);

    if (kind == kKindDynamicArray)
        AddArraySizeRow(port, view, controller, container);

    TorvoUIBuilderRegistry& registry = TorvoUIBuilderRegistry::GetRegistry();
    for (subPorts.Restart(); !subPorts.IsDone(); subPorts.Next()) {
        const PortDescriptorAccessor& subPort = subPorts.Get();
        if (ITorvoAccessorUIBuilder* builder = registry.GetAccessorUIBuilder(subPort))
            builder->BuildUI(subPort, view, controller, container, size);
    }
}

ITorvoAccessorUIController* TorvoPortBuilder::CreateUIController(const UnspecifiedAccessor&)
{
    return new TorvoCompoundController;
}
