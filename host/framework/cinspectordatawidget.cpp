// CInspectorDataWidget: default behaviour of a row's control, through its QWidget side.
#include "cinspectordatawidget.h"

#include "cinspectorfocus.h"

#include <QWidget>

CInspectorDataWidget::CInspectorDataWidget() = default;
CInspectorDataWidget::CInspectorDataWidget(const CInspectorDataWidget& other) = default;
CInspectorDataWidget& CInspectorDataWidget::operator=(const CInspectorDataWidget& other) = default;
CInspectorDataWidget::~CInspectorDataWidget() = default;

void CInspectorDataWidget::SetDataElement(CInspectorDataElement* element)
{
    m_pElement = element;
}

void CInspectorDataWidget::InitFromElement()
{
}

const char* CInspectorDataWidget::GetType()
{
    return "inspector.widget";
}

void CInspectorDataWidget::StartEditing()
{
    if (QWidget* widget = GetQWidget()) {
        CInspectorFocus::RevealFarRows(widget);
        widget->setFocus(Qt::OtherFocusReason);
    }
}

void CInspectorDataWidget::OnValueChange(sValueChangeInfo* /*info*/)
{
}

void CInspectorDataWidget::OnTopoChange(sTopoChangeInfo* /*info*/)
{
}

int CInspectorDataWidget::GetRequiredWidth()
{
    return -1;
}

int CInspectorDataWidget::GetRequiredHeight(int /*width*/)
{
    if (QWidget* widget = GetQWidget())
        return widget->sizeHint().height();
    return -1;
}

void CInspectorDataWidget::ResizeWidget(int width, int height)
{
    if (QWidget* widget = GetQWidget())
        widget->resize(width, height);
}

void CInspectorDataWidget::MoveWidget(int x, int y)
{
    if (QWidget* widget = GetQWidget())
        widget->move(x, y);
}

void CInspectorDataWidget::Show()
{
    if (QWidget* widget = GetQWidget())
        widget->show();
}

void CInspectorDataWidget::Hide()
{
    if (QWidget* widget = GetQWidget())
        widget->hide();
}

QWidget* CInspectorDataWidget::GetQWidget()
{
    return dynamic_cast<QWidget*>(this);
}
