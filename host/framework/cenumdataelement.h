// An element whose value is one key of a list of (key, label) choices.
#pragma once

#include "csimpledataelement.h"
#include "torvo_inspector_export.h"

#include <string>
#include <utility>
#include <vector>

class TORVO_INSPECTOR_EXPORT CEnumDataElement : public CSimpleDataElement {
public:
    CEnumDataElement();
    CEnumDataElement(const CEnumDataElement& other);
    CEnumDataElement& operator=(const CEnumDataElement& other);
    ~CEnumDataElement() override;

    const char* GetType() override;
    // The label of the current key; the key itself when no choice has it.
    virtual std::string GetDisplayString();

    // Starts a new, empty choice list (dropping any choices held before).
    void CreateEnum();
    void AddEnum(const std::string& value, const std::string& label);
    void ClearEnum();
    bool HasEnum() const { return m_bHasEnum; }
    int GetEnumCount() const { return static_cast<int>(m_Choices.size()); }
    const std::string& GetEnumValue(int index) const { return m_Choices[static_cast<std::size_t>(index)].first; }
    const std::string& GetEnumLabel(int index) const { return m_Choices[static_cast<std::size_t>(index)].second; }
    // Index of the first choice with that key, or -1.
    int FindEnum(const std::string& value) const;

private:
    std::vector<std::pair<std::string, std::string>> m_Choices;
    bool m_bHasEnum = false;
};
