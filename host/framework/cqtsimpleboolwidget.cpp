// CQTSimpleBoolWidget: a check box painted with the style; press or Space toggles it.
#include "cqtsimpleboolwidget.h"

#include "cinspectorrowparent.h"
#include "cbooldataelement.h"
#include "cinspectoraccessible.h"
#include "cinspectorfocus.h"
#include "cinspectorstyle.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

CQTSimpleBoolWidget::CQTSimpleBoolWidget()
    : QWidget(CInspectorRowParent::Get())
{
    // Rows are reached with Tab through the view, which keeps row order;
    // they stay out of Qt's own tab chain (see CQTInspectorView).
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_Hover);
    CInspectorAccessible::Install();
}

CQTSimpleBoolWidget::~CQTSimpleBoolWidget() = default;

static CBoolDataElement* BoolElement(CInspectorDataWidget* widget)
{
    return dynamic_cast<CBoolDataElement*>(widget->GetDataElement());
}

void CQTSimpleBoolWidget::InitFromElement()
{
    CInspectorDataElement* element = GetDataElement();
    const bool readOnly = element && element->IsReadOnly();
    if (readOnly != m_bReadOnly) {
        m_bReadOnly = readOnly;
        update();
    }
    if (CBoolDataElement* boolElement = BoolElement(this))
        SetChecked(boolElement->GetValue());
}

const char* CQTSimpleBoolWidget::GetType()
{
    return "qt.simplebool";
}

void CQTSimpleBoolWidget::StartEditing()
{
    CInspectorFocus::RevealFarRows(this);
    setFocus(Qt::OtherFocusReason);
    Toggle();
}

bool CQTSimpleBoolWidget::EnterValue(const std::string& text)
{
    if (text != "true" && text != "false")
        return false;
    const bool wanted = text == "true";
    if (!m_bPartial && m_bChecked == wanted)
        return true;
    if (m_bPartial) {
        SetPartial(false);
        SetChecked(!wanted);
    }
    Toggle();
    return true;
}

void CQTSimpleBoolWidget::OnValueChange(sValueChangeInfo* info)
{
    const bool readOnly = info ? info->m_bReadOnly : (GetDataElement() && GetDataElement()->IsReadOnly());
    if (readOnly != m_bReadOnly) {
        m_bReadOnly = readOnly;
        update();
    }
    if (CBoolDataElement* boolElement = BoolElement(this))
        SetChecked(boolElement->GetValue());
    // A selection whose values differ shows the box partly checked.
    SetPartial(info ? info->m_bMixed : (GetDataElement() && GetDataElement()->IsMixed()));
}

int CQTSimpleBoolWidget::GetRequiredWidth()
{
    return 20;
}

int CQTSimpleBoolWidget::GetRequiredHeight(int /*width*/)
{
    return CInspectorStyle::FieldHeight(this);
}

void CQTSimpleBoolWidget::SetChecked(bool checked)
{
    if (checked == m_bChecked)
        return;
    m_bChecked = checked;
    update();
    NotifyChecked();
}

void CQTSimpleBoolWidget::NotifyChecked()
{
    if (!CInspectorAccessible::IsListening())
        return;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    CInspectorAccessible::Notify(&event);
}

void CQTSimpleBoolWidget::SetPartial(bool partial)
{
    if (partial == m_bPartial)
        return;
    m_bPartial = partial;
    update();
    NotifyChecked();
}

void CQTSimpleBoolWidget::Toggle()
{
    CInspectorDataElement* element = GetDataElement();
    if (m_bReadOnly || (element && element->IsReadOnly()))
        return;
    // A partly checked box (items that differ) becomes checked, as a tri-state box does.
    m_bChecked = m_bPartial || !m_bChecked;
    m_bPartial = false;
    update();
    NotifyChecked();
    if (!element)
        return;
    // The element may refill the inspector and so delete this widget.
    QPointer<CQTSimpleBoolWidget> self(this);
    element->OnCtrlValueChange(this);
    if (self && self->GetDataElement() == element)
        element->OnEndEditing(this, CInspectorDataElement::eEndEditAccept);
}

// The indicator's square: at the left, 2 px in, centred vertically.
static QRect IndicatorRect(const QWidget* widget)
{
    QStyle* style = widget->style();
    const int width = std::min(16, style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget));
    const int height = std::min(16, style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget));
    const int x = 2 + (16 - width) / 2;
    const int y = (widget->height() - height) / 2;
    return QRect(x, y, width, height);
}

void CQTSimpleBoolWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = IndicatorRect(this);
    if (m_bPartial)
        option.state |= QStyle::State_NoChange;
    else
        option.state |= m_bChecked ? QStyle::State_On : QStyle::State_Off;
    // A read-only box is drawn as the style draws an inactive one.
    if (m_bReadOnly) {
        option.state &= ~QStyle::State_Enabled;
        option.palette.setCurrentColorGroup(QPalette::Disabled);
    }
    if (!underMouse())
        option.state &= ~QStyle::State_MouseOver;
    CInspectorStyle::DrawPrimitiveCached(painter, QStyle::PE_IndicatorCheckBox, option, this);
    // The box's own edge, visible on light and dark rows alike.
    CInspectorStyle::PaintEdge(painter, option.rect, palette(), false);

    if (hasFocus()) {
        const QRect focus = option.rect.adjusted(-2, -2, 2, 2).intersected(QRect(0, 0, 20, height()));
        CInspectorStyle::PaintEdge(painter, focus, palette(), true);
    }
}

void CQTSimpleBoolWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    Toggle();
}

void CQTSimpleBoolWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            break;
        event->accept();
        Toggle();
        return;
    default:
        break;
    }
    // Arrows and the rest go on to the view (row navigation).
    QWidget::keyPressEvent(event);
}

QSize CQTSimpleBoolWidget::sizeHint() const
{
    return QSize(20, CInspectorStyle::FieldHeight(this));
}

bool CQTSimpleBoolWidget::event(QEvent* event)
{
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)
        update();
    return QWidget::event(event);
}
