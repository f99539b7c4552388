// CInspectorDataElement: mute and read-only state, value exchange with the widget.
#include "cinspectordataelement.h"

#include "cinspectoraccessible.h"
#include "cinspectordatawidget.h"
#include "cinspectorelementcall.h"

#include <QPointer>
#include <QWidget>

// Holds the model side of a row: its controller, its widget, a nesting mute count and a read-only
// flag. State goes out to the widget through OnValueChange, from UpdateData and SetReadOnly. Edits
// come back through OnCtrlValueChange, which ends in the InternalValueChanged hook.
CInspectorDataElement::CInspectorDataElement() = default;

CInspectorDataElement::CInspectorDataElement(const CInspectorDataElement& other)
    : m_pController(other.m_pController)
    , m_pWidget(other.m_pWidget)
    , m_MuteCount(other.m_MuteCount)
    , m_bReadOnly(other.m_bReadOnly)
    , m_bMixed(other.m_bMixed)
{
}

CInspectorDataElement& CInspectorDataElement::operator=(const CInspectorDataElement& other)
{
    // The call state belongs to this object's own calls.
    m_pController = other.m_pController;
    m_pWidget = other.m_pWidget;
    m_MuteCount = other.m_MuteCount;
    m_bReadOnly = other.m_bReadOnly;
    m_bMixed = other.m_bMixed;
    return *this;
}

CInspectorDataElement::~CInspectorDataElement() = default;

const char* CInspectorDataElement::GetType()
{
    return "inspector.element";
}

void CInspectorDataElement::SetDataControl(CInspectorDataWidget* widget)
{
    m_pWidget = widget;
}

void CInspectorDataElement::OnCtrlValueChange(CInspectorDataWidget* /*widget*/)
{
    if (IsMuted() || IsReadOnly())
        return;
    // InternalValueChanged may lead to this row being deleted. The guard puts the deletion off
    // until it leaves scope, so no member may be used after that.
    CInspectorElementCall call(this);
    InternalValueChanged();
}

void CInspectorDataElement::OnEndEditing(CInspectorDataWidget* /*widget*/, eEndEditCause /*cause*/)
{
}

void CInspectorDataElement::Mute()
{
    ++m_MuteCount;
}

void CInspectorDataElement::Unmute()
{
    // An Unmute without a Mute is ignored, which keeps the count from going below zero; two Mutes
    // need two Unmutes.
    if (m_MuteCount > 0)
        --m_MuteCount;
}

void CInspectorDataElement::Connect()
{
}

void CInspectorDataElement::Disconnect()
{
}

void CInspectorDataElement::UpdateData()
{
    if (!m_pWidget)
        return;
    CInspectorDataWidget::sValueChangeInfo info;
    info.m_bReadOnly = IsReadOnly();
    info.m_bMixed = m_bMixed;
    QPointer<QWidget> row(m_pWidget->GetQWidget());
    m_pWidget->OnValueChange(&info);
    // The override or read-only state the row describes may have changed with its value.
    if (row)
        CInspectorAccessible::NotifyRowRefreshed(row);
}

bool CInspectorDataElement::IsReadOnly()
{
    return m_bReadOnly;
}

void CInspectorDataElement::SetReadOnly(bool readOnly)
{
    if (m_bReadOnly == readOnly)
        return;
    m_bReadOnly = readOnly;
    // A connected widget follows at once; the value itself is not re-read.
    if (m_pWidget) {
        CInspectorDataWidget::sValueChangeInfo info;
        info.m_bReadOnly = readOnly;
        info.m_bMixed = m_bMixed;
        m_pWidget->OnValueChange(&info);
    }
}

void CInspectorDataElement::InternalValueChanged()
{
}
