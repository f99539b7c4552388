// CEnumDataElement: the (key, label) choices of an enumeration value.
#include "cenumdataelement.h"

// Maps an enumeration key to its label through a linear list of pairs, kept in the order they were
// added.
CEnumDataElement::CEnumDataElement() = default;
CEnumDataElement::CEnumDataElement(const CEnumDataElement& other) = default;
CEnumDataElement& CEnumDataElement::operator=(const CEnumDataElement& other) = default;
CEnumDataElement::~CEnumDataElement() = default;

const char* CEnumDataElement::GetType()
{
    return "inspector.enum";
}

std::string CEnumDataElement::GetDisplayString()
{
    // With choices (1, One) and (2, Two), key 2 gives index 1 and shows Two; key 7 gives -1 and
    // shows 7.
    const int index = FindEnum(m_Value);
    if (index < 0)
        return m_Value;
    return m_Choices[static_cast<std::size_t>(index)].second;
}

void CEnumDataElement::CreateEnum()
{
    m_Choices.clear();
    m_bHasEnum = true;
}

void CEnumDataElement::AddEnum(const std::string& value, const std::string& label)
{
    // Duplicate keys are kept, but FindEnum() only reaches the first.
    m_Choices.emplace_back(value, label);
    m_bHasEnum = true;
}

void CEnumDataElement::ClearEnum()
{
    // HasEnum() stays true afterwards, with a count of 0.
    m_Choices.clear();
}

int CEnumDataElement::FindEnum(const std::string& value) const
{
    for (std::size_t i = 0; i < m_Choices.size(); ++i) {
        if (m_Choices[i].first == value)
            return static_cast<int>(i);
    }
    return -1;
}
