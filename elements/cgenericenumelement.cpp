// CGenericEnumElement: an enumeration plain data value as a choice list.
#include "cgenericenumelement.h"

#include "choicelisthelpers.h"

#include <map>

using torvo::valueeditor::AccessorOver;

// Offers an enumeration data value as a choice list. Connect fills the list from the declared
// type, m_Value carries the chosen key as decimal text, and a change is parsed to an integer,
// written, then reread.
CGenericEnumElement::CGenericEnumElement() = default;
CGenericEnumElement::CGenericEnumElement(const CGenericEnumElement& other) = default;
CGenericEnumElement& CGenericEnumElement::operator=(const CGenericEnumElement& other) = default;
CGenericEnumElement::~CGenericEnumElement() = default;

const char* CGenericEnumElement::GetType()
{
    return "generic.kelbase.enum";
}

void CGenericEnumElement::Connect()
{
    CSimpleDataElement::Connect();
    const auto data = AccessorOver<torvo::datamodel::DataAccessor>(m_target);
    if (data.IsValid()) {
        // The declared type itself: an alias of an enumeration offers no choices.
        std::map<int, std::string> definition;
        data.GetDataType().GetEnumDefinition(definition);
        torvo::valueeditor::SetEnumChoices(*this, definition);
    }
    // Both sides use EnumKeyText: a definition entry 7 is listed under "7", and a stored 7 reads
    // as "7", so the value matches its choice.
    m_Value = BuildStringFromTarget();
}

void CGenericEnumElement::UpdateData()
{
    m_Value = BuildStringFromTarget();
    CInspectorDataElement::UpdateData();
}

void CGenericEnumElement::InternalValueChanged()
{
    CSimpleDataElement::InternalValueChanged();
    torvo::datamodel::CSimpleValue value;
    // The key text becomes an integer again, for example "-12" gives -12.
    value.SetFromStringRepresentation(m_Value, torvo::datamodel::CSimpleValue::eInt32);
    if (RunRowWrite(this, [&]() { return WriteDataValue(this, m_target, value, false); }))
        UpdateData();
}

std::string CGenericEnumElement::BuildStringFromTarget()
{
    if (!m_target.IsValid())
        return std::string();
    // A value that is not a valid int32 also gives an empty text here.
    return torvo::valueeditor::EnumKeyTextOf(AccessorOver<torvo::datamodel::DataAccessor>(m_target).GetValue());
}
