// CTorvoBaseElement: port binding, the value override flag and override removal.
#include "ctorvobaseelement.h"

#include "choicelisthelpers.h"
#include "cinspectordataelement.h"
#include "cinspectorelementcall.h"
#include "ctorvocontroller.h"
#include "ctorvorowmodel.h"

CTorvoBaseElement::CTorvoBaseElement() = default;
CTorvoBaseElement::CTorvoBaseElement(const CTorvoBaseElement& other) = default;
CTorvoBaseElement& CTorvoBaseElement::operator=(const CTorvoBaseElement& other) = default;
CTorvoBaseElement::~CTorvoBaseElement() = default;

void CTorvoBaseElement::SetTarget(const torvo::datamodel::UnspecifiedAccessor& target)
{
    m_target = target;
    // The port names the same item as the target; it is valid only when the
    // target is a port.
    m_port.ResetContext(m_target);
    if (m_target.GetContext())
        m_port.RefreshInterfacePointer();
}

bool CTorvoBaseElement::IsValueOverride() const
{
    return m_bValueOverride;
}

void CTorvoBaseElement::SetValueOverride(bool override)
{
    m_bValueOverride = override;
}

void CTorvoBaseElement::RemoveValueOverride(CInspectorController* controller)
{
    CTorvoController* torvoController = dynamic_cast<CTorvoController*>(controller);
    if (!torvoController)
        return;
    // A read-only row (preview mode) shows its override but never removes it.
    auto* element = dynamic_cast<CInspectorDataElement*>(this);
    if (element && element->IsReadOnly())
        return;
    // The removal's notifications may refill the inspector that holds this row.
    CInspectorElementCall call(element);
    // The flag and the shown value follow on the next UpdateData, which the
    // compound controller runs when the graph reports the change.
    RunRowWrite(element, [&]() {
        // Made per item: in a selection each item's compound has its own modifier.
        torvo::datamodel::CompoundModifierAccessor modifier = MakeCompoundModifier(torvoController);
        return modifier.RemoveNodeOverrideValue(m_port, torvoController->GetCommandManager());
    }, "Remove override of");
}

void CTorvoBaseElement::ComputeValueOverride()
{
    m_bValueOverride = CTorvoRowModel::IsPortOverridden(m_port);
}

torvo::datamodel::CompoundModifierAccessor CTorvoBaseElement::MakeCompoundModifier(CTorvoController* controller)
{
    if (!controller)
        return torvo::datamodel::CompoundModifierAccessor();
    // Built over the UI controller's modifier context, so the write guard
    // installed there is asked before every change.
    auto modifier = torvo::valueeditor::AccessorOver<torvo::datamodel::CompoundModifierAccessor>(
        controller->GetModifier());
    modifier.Initialize();
    return modifier;
}

CTorvoController* CTorvoBaseElement::GetTorvoController(CInspectorDataElement* element)
{
    return element ? dynamic_cast<CTorvoController*>(element->GetController()) : nullptr;
}
