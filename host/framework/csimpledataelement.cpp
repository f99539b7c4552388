// CSimpleDataElement: a value held as text, with the entry pending from the widget.
#include "csimpledataelement.h"

#include "cinspectordatawidget.h"
#include "cinspectorelementcall.h"

#include <utility>

// Keeps a committed text and a pending one. A widget's change stores its text as pending; unless
// the element is muted or read-only, InternalValueChanged() then moves it into the value.
// RefuseEntry() records that an entry was not taken and passes the reason to the widget, if there
// is one.
CSimpleDataElement::CSimpleDataElement() = default;
CSimpleDataElement::CSimpleDataElement(const CSimpleDataElement& other) = default;
CSimpleDataElement& CSimpleDataElement::operator=(const CSimpleDataElement& other) = default;
CSimpleDataElement::~CSimpleDataElement() = default;

const char* CSimpleDataElement::GetType()
{
    return "inspector.simple";
}

void CSimpleDataElement::OnCtrlValueChange(CInspectorDataWidget* widget)
{
    auto* provider = dynamic_cast<ISimpleDataProvider*>(widget);
    if (!provider)
        return;
    m_Pending = provider->GetDataAsString();
    OnCtrlValueChange();
}

void CSimpleDataElement::OnCtrlValueChange()
{
    if (IsMuted() || IsReadOnly())
        return;
    // Cleared before the commit, so that a refusal made during InternalValueChanged() survives and
    // an older one does not.
    m_bRefused = false;
    m_Refusal.clear();
    CInspectorElementCall call(this);
    InternalValueChanged();
}

void CSimpleDataElement::Connect()
{
    CInspectorDataElement::Connect();
}

void CSimpleDataElement::Disconnect()
{
    CInspectorDataElement::Disconnect();
}

void CSimpleDataElement::InternalValueChanged()
{
    m_Value = std::move(m_Pending);
    // A moved-from string is left in an unspecified state, hence the explicit clear.
    m_Pending.clear();
}

void CSimpleDataElement::RefuseEntry(const std::string& reason)
{
    m_bRefused = true;
    m_Refusal = reason;
    if (CInspectorDataWidget* widget = GetDataControl())
        widget->OnEntryRefused(reason);
}

std::string CSimpleDataElement::GetDataAsString()
{
    return m_Value;
}

std::string CSimpleDataElement::PreviewEntry(const std::string& /*entry*/)
{
    return std::string();
}
