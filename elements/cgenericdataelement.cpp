// CGenericDataElement: reading a data value as text and writing an entry back.
#include "cgenericdataelement.h"

#include "choicelisthelpers.h"
#include "entryrefusal.h"

using torvo::valueeditor::AccessorOver;

// Edits a data value as text. Connect and UpdateData turn the stored value into m_Value;
// InternalValueChanged parses m_Value back and rereads the item only when RunRowWrite reports a
// write.
CGenericDataElement::CGenericDataElement() = default;
CGenericDataElement::CGenericDataElement(const CGenericDataElement& other) = default;
CGenericDataElement& CGenericDataElement::operator=(const CGenericDataElement& other) = default;
CGenericDataElement::~CGenericDataElement() = default;

const char* CGenericDataElement::GetType()
{
    return "generic.kelbase.data";
}

void CGenericDataElement::Connect()
{
    CSimpleDataElement::Connect();
    m_Value = BuildStringFromTarget();
}

void CGenericDataElement::UpdateData()
{
    m_Value = BuildStringFromTarget();
    CInspectorDataElement::UpdateData();
}

void CGenericDataElement::InternalValueChanged()
{
    CSimpleDataElement::InternalValueChanged();
    // The stored value, not the entered text, decides the type to parse as.
    const int type = AccessorOver<torvo::datamodel::DataAccessor>(m_target).GetValue().GetType();
    torvo::datamodel::CSimpleValue value;
    // A failed parse passes when the current value has no type; WriteDataValue, called with
    // requireValid true, then drops a value that is still invalid.
    if (!value.SetFromStringRepresentation(m_Value, type) && type != torvo::datamodel::CSimpleValue::eNone) {
        RefuseEntry(torvo::valueeditor::EntryRefusalReason(m_Value, type));
        return;
    }
    // The entry is parsed once, so each selected item receives the same value.
    if (RunRowWrite(this, [&]() { return WriteDataValue(this, m_target, value, true); }))
        UpdateData();
}

std::string CGenericDataElement::BuildStringFromTarget()
{
    const auto data = AccessorOver<torvo::datamodel::DataAccessor>(m_target);
    if (!data.IsValid())
        return std::string();
    return torvo::valueeditor::ValueText(data.GetValue());
}
