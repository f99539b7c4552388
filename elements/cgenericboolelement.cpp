// CGenericBoolElement: a boolean plain data value shown as a check box.
#include "cgenericboolelement.h"

#include "choicelisthelpers.h"

using torvo::valueeditor::AccessorOver;

// Shows a boolean data value as a check box. Connect and UpdateData read the item into m_bValue; a
// toggle travels back through WriteDataValue, and UpdateData then rereads what was stored.
CGenericBoolElement::CGenericBoolElement() = default;
CGenericBoolElement::CGenericBoolElement(const CGenericBoolElement& other) = default;
CGenericBoolElement& CGenericBoolElement::operator=(const CGenericBoolElement& other) = default;
CGenericBoolElement::~CGenericBoolElement() = default;

const char* CGenericBoolElement::GetType()
{
    return "generic.kelbase.bool";
}

void CGenericBoolElement::Connect()
{
    CBoolDataElement::Connect();
    ReadCheckState();
}

void CGenericBoolElement::UpdateData()
{
    ReadCheckState();
    CInspectorDataElement::UpdateData();
}

void CGenericBoolElement::InternalValueChanged()
{
    torvo::datamodel::CSimpleValue value;
    value.SetBoolValue(m_bValue);
    // With several items selected the lambda runs once per item, so it must use m_target as bound
    // at that moment, not a copy taken earlier.
    if (RunRowWrite(this, [&]() { return WriteDataValue(this, m_target, value, false); }))
        UpdateData();
}

void CGenericBoolElement::ReadCheckState()
{
    const auto data = AccessorOver<torvo::datamodel::DataAccessor>(m_target);
    m_bValue = data.GetValue().GetBoolValueWithDefault(false);
}
