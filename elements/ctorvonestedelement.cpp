// CTorvoInspectorElement: the row of a nested inspector; owns the child controller.
#include "ctorvonestedelement.h"

#include "cinspectorview.h"
#include "ctorvocontroller.h"

CTorvoInspectorElement::CTorvoInspectorElement() = default;

CTorvoInspectorElement::CTorvoInspectorElement(const CTorvoInspectorElement& other)
    : CInspectorDataElement(other)
    , ITorvoControllerSink(other)
    , m_pInternalController(nullptr)
{
    // The child controller has one owner; a copy shows no nested inspector.
}

CTorvoInspectorElement& CTorvoInspectorElement::operator=(const CTorvoInspectorElement& other)
{
    // The base element's state only: this element keeps (and still owns) its own controller.
    CInspectorDataElement::operator=(other);
    return *this;
}

CTorvoInspectorElement::~CTorvoInspectorElement()
{
    CInspectorController* controller = m_pInternalController;
    m_pInternalController = nullptr;
    if (!controller)
        return;
    // The nested view belongs to the widget and may outlive this element;
    // leave it without a controller rather than with a dangling one.
    CInspectorView* view = controller->GetView();
    const bool detachView = view && view->GetController() == controller;
    delete controller;
    if (detachView)
        view->SetController(nullptr);
}

const char* CTorvoInspectorElement::GetType()
{
    return "torvo.inspector.data";
}

void CTorvoInspectorElement::Connect()
{
    if (auto* child = dynamic_cast<CTorvoController*>(m_pInternalController))
        child->FillInspectorView();
}

void CTorvoInspectorElement::UpdateData()
{
    if (auto* child = dynamic_cast<CTorvoController*>(m_pInternalController))
        child->FillInspectorView();
}

void CTorvoInspectorElement::SetInternalController(CInspectorController* controller)
{
    m_pInternalController = controller;
}

void CTorvoInspectorElement::NeededHeightChanged()
{
    if (auto* parent = dynamic_cast<CTorvoController*>(GetController()))
        parent->PostLayoutRequest();
}
