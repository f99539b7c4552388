// CInspectorDataWidget: default behaviour of a row's control, through its QWidget side.
#include "cinspectordatawidget.h"

#include "cinspectorfocus.h"

#include <QWidget>

// Gives a row's control its default behaviour: size, position, visibility and focus calls go to
// the QWidget that the same object also is, while the value hooks do nothing until a subclass
// overrides them. GetQWidget is the one way to that Qt side, and without one those calls have no
// effect. The element is only pointed to, so copying or destroying a control leaves it alone.
CInspectorDataWidget::CInspectorDataWidget() = default;
CInspectorDataWidget::CInspectorDataWidget(const CInspectorDataWidget& other)
    : m_pElement(other.m_pElement)
{
}

CInspectorDataWidget& CInspectorDataWidget::operator=(const CInspectorDataWidget& other)
{
    m_pElement = other.m_pElement;
    return *this;
}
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

void CInspectorDataWidget::OnEntryRefused(const std::string& /*reason*/)
{
}

bool CInspectorDataWidget::EnterValue(const std::string&)
{
    return false;
}

void CInspectorDataWidget::OnTopoChange(sTopoChangeInfo* /*info*/)
{
}

int CInspectorDataWidget::GetRequiredWidth()
{
    return -1;
}

// The width is ignored, so a control whose height depends on it, such as one with wrapped text,
// has to override this.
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
    // Every row asks several times per layout and refresh. While a base is
    // being constructed the cast finds nothing; that is not kept.
    if (!m_pQWidget)
        m_pQWidget = dynamic_cast<QWidget*>(this);
    return m_pQWidget;
}
