// CGenericDataElement: reading a data value as text and writing an entry back.
#include "cgenericdataelement.h"

#include "choicelisthelpers.h"
#include "ctorvovalueentry.h"
#include "entryrefusal.h"

using torvo::valueeditor::AccessorOver;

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
    // Refreshed before the base call, which would otherwise hand the widget the previous text.
    m_Value = BuildStringFromTarget();
    CInspectorDataElement::UpdateData();
}

void CGenericDataElement::InternalValueChanged()
{
    CSimpleDataElement::InternalValueChanged();
    // As a port's entry: read with the value's own type, relative edits from
    // each item's own value, every item checked before any is written.
    const CTorvoValueEntry entry(m_Value);
    std::string reason;
    const auto valueOfEntry = [&](std::string* why) {
        // Read again on each call, not captured once: a relative edit must start from the value
        // m_target gives at that moment, and the entry is parsed with that value's type.
        const torvo::datamodel::CSimpleValue current = AccessorOver<torvo::datamodel::DataAccessor>(m_target).GetValue();
        return entry.Evaluate(current.GetType(), current, why);
    };
    // A value of type eNone gives the entry no type to be read with, so the edit ends with neither
    // a refusal nor a write.
    const int type = AccessorOver<torvo::datamodel::DataAccessor>(m_target).GetValue().GetType();
    if (type == torvo::datamodel::CSimpleValue::eNone)
        return;
    if (!RunRowCheck(this, [&]() { return valueOfEntry(&reason).IsValid(); })) {
        RefuseEntry(reason);
        return;
    }
    // Kept in a named local so that the pointer from c_str() stays valid throughout the write.
    const std::string verb = entry.GetCommandVerb(type);
    // The entry is evaluated anew here, with null because only the check needs a reason. A
    // successful write reads the text back, replacing what was typed with the stored value's form.
    if (RunRowWrite(this, [&]() { return WriteDataValue(this, m_target, valueOfEntry(nullptr), true); }, verb.c_str()))
        UpdateData();
}

std::string CGenericDataElement::PreviewEntry(const std::string& entry)
{
    return PreviewOfEntry(this, entry, AccessorOver<torvo::datamodel::DataAccessor>(m_target).GetValue());
}

std::string CGenericDataElement::BuildStringFromTarget()
{
    const auto data = AccessorOver<torvo::datamodel::DataAccessor>(m_target);
    if (!data.IsValid())
        return std::string();
    return torvo::valueeditor::ValueText(data.GetValue());
}
