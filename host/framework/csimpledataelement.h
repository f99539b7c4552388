// An element whose value is a text.
#pragma once

#include "cinspectordataelement.h"
#include "isimpledataprovider.h"
#include "torvo_inspector_export.h"

#include <string>

class TORVO_INSPECTOR_EXPORT CSimpleDataElement : public CInspectorDataElement, public ISimpleDataProvider {
public:
    CSimpleDataElement();
    CSimpleDataElement(const CSimpleDataElement& other);
    CSimpleDataElement& operator=(const CSimpleDataElement& other);
    ~CSimpleDataElement() override;

    const char* GetType() override;
    // Takes the widget's text (the widget is an ISimpleDataProvider) as the
    // pending entry, then OnCtrlValueChange().
    void OnCtrlValueChange(CInspectorDataWidget* widget) override;
    void Connect() override;
    void Disconnect() override;

protected:
    // Moves the pending entry into the value text.
    void InternalValueChanged() override;

public:
    // Unless muted or read-only: InternalValueChanged().
    virtual void OnCtrlValueChange();
    std::string GetDataAsString() override;
    // What committing entry would write, as a short note the open editor
    // shows beside it while the user types ("= 6"); empty when it would
    // write the entry as typed, or nothing. The base answers empty.
    virtual std::string PreviewEntry(const std::string& entry);

    const std::string& GetValueString() const { return m_Value; }
    void SetValueString(const std::string& value) { m_Value = value; }
    void SetPendingString(const std::string& value) { m_Pending = value; }
    // The last entry was not taken (RefuseEntry since the last report), and why.
    bool IsEntryRefused() const { return m_bRefused; }
    const std::string& GetRefusalReason() const { return m_Refusal; }

protected:
    // Tells the widget that the entry now in the value text was not taken,
    // and why (may be empty). The text stays until the next refresh.
    void RefuseEntry(const std::string& reason);

    std::string m_Value;
    std::string m_Pending;
    std::string m_Refusal;
    bool m_bRefused = false;
};
