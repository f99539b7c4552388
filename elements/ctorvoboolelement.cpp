// CTorvoBoolElement: a boolean port shown as a check box, toggles written as node overrides.
#include "ctorvoboolelement.h"

#include "ctorvocontroller.h"

CTorvoBoolElement::CTorvoBoolElement() = default;
CTorvoBoolElement::CTorvoBoolElement(const CTorvoBoolElement& other) = default;
CTorvoBoolElement& CTorvoBoolElement::operator=(const CTorvoBoolElement& other) = default;
CTorvoBoolElement::~CTorvoBoolElement() = default;

const char* CTorvoBoolElement::GetType()
{
    return "torvo.kelbase.bool";
}

void CTorvoBoolElement::Connect()
{
    CBoolDataElement::Connect();
    ComputeValueOverride();
    ReadCheckState();
}

void CTorvoBoolElement::UpdateData()
{
    ReadCheckState();
    ComputeValueOverride();
    CInspectorDataElement::UpdateData();
}

void CTorvoBoolElement::RemoveValueOverride()
{
    CTorvoBaseElement::RemoveValueOverride(GetController());
}

void CTorvoBoolElement::InternalValueChanged()
{
    CTorvoController* controller = GetTorvoController(this);
    if (!controller)
        return;
    torvo::datamodel::CSimpleValue value;
    value.SetBoolValue(m_bValue);
    if (!value.IsValid())
        return;
    // A toggle on a port is always a node override, never the port's own value.
    RunRowWrite(this, [&]() {
        torvo::datamodel::CompoundModifierAccessor modifier = MakeCompoundModifier(controller);
        return modifier.AddNodeOverrideValue(m_port, value, controller->GetCommandManager());
    });
    UpdateData();
}

void CTorvoBoolElement::ReadCheckState()
{
    m_bValue = m_port.GetValue().GetBoolValueWithDefault(false);
}
