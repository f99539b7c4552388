// CBoolDataElement: a check state exchanged with a CQTSimpleBoolWidget.
#include "cbooldataelement.h"

#include "cinspectordatawidget.h"
#include "cinspectorelementcall.h"
#include "cqtsimpleboolwidget.h"

CBoolDataElement::CBoolDataElement() = default;
CBoolDataElement::CBoolDataElement(const CBoolDataElement& other) = default;
CBoolDataElement& CBoolDataElement::operator=(const CBoolDataElement& other) = default;
CBoolDataElement::~CBoolDataElement() = default;

const char* CBoolDataElement::GetType()
{
    return "inspector.bool";
}

void CBoolDataElement::OnCtrlValueChange(CInspectorDataWidget* widget)
{
    // A muted or read-only element keeps its state: there is no pending copy
    // to fall back on, unlike the text elements.
    if (IsMuted() || IsReadOnly())
        return;
    if (auto* box = dynamic_cast<CQTSimpleBoolWidget*>(widget))
        m_bValue = box->IsChecked();
    OnCtrlValueChange();
}

void CBoolDataElement::OnCtrlValueChange()
{
    if (IsMuted() || IsReadOnly())
        return;
    CInspectorElementCall call(this);
    InternalValueChanged();
}

bool CBoolDataElement::GetValue()
{
    return m_bValue;
}

void CBoolDataElement::SetValue(bool value)
{
    m_bValue = value;
}
