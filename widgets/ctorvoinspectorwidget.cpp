// CTorvoInspectorWidget: places a nested inspector view in a row and sizes the row to it.
#include "ctorvoinspectorwidget.h"

#include "cqtinspectorview.h"
#include "ctorvonestedelement.h"

CTorvoInspectorWidget::CTorvoInspectorWidget()
    : QWidget(nullptr)
    , m_pInternalView(new CQTInspectorView)
{
    m_pInternalView->setParent(this);
}

CTorvoInspectorWidget::~CTorvoInspectorWidget()
{
    delete m_pInternalView;
    m_pInternalView = nullptr;
}

void CTorvoInspectorWidget::SetInternalView(CQTInspectorView* view)
{
    if (view == m_pInternalView)
        return;
    delete m_pInternalView;
    m_pInternalView = view;
    if (m_pInternalView)
        m_pInternalView->setParent(this);
}

void CTorvoInspectorWidget::InitFromElement()
{
    if (m_pInternalView)
        m_pInternalView->UpdateView();
}

const char* CTorvoInspectorWidget::GetType()
{
    return "torvo.inspector.widget";
}

void CTorvoInspectorWidget::OnValueChange(sValueChangeInfo* /*info*/)
{
}

void CTorvoInspectorWidget::OnTopoChange(sTopoChangeInfo* /*info*/)
{
    InitFromElement();
}

int CTorvoInspectorWidget::GetRequiredWidth()
{
    return -1;
}

int CTorvoInspectorWidget::GetRequiredHeight(int width)
{
    if (!m_pInternalView)
        return 0;
    LayOutInternalView(width, height());
    return m_pInternalView->GetCurrentContentHeight();
}

void CTorvoInspectorWidget::ResizeWidget(int width, int height)
{
    resize(width, height);
    if (m_pInternalView)
        LayOutInternalView(width, height);
}

void CTorvoInspectorWidget::MoveWidget(int x, int y)
{
    move(x, y);
    if (m_pInternalView)
        m_pInternalView->move(0, 0);
}

void CTorvoInspectorWidget::Show()
{
    if (m_pInternalView)
        m_pInternalView->show();
    show();
}

void CTorvoInspectorWidget::Hide()
{
    if (m_pInternalView)
        m_pInternalView->hide();
    hide();
}

void CTorvoInspectorWidget::LayOutInternalView(int width, int height)
{
    // The parent view lays its rows out with its updates switched off, and a
    // view restores the update state it found around its own layout. Nested
    // in that, the nested view would take the parent's temporary "off" as its
    // own and never paint again; give it back what it had.
    const bool wasSwitchedOff = m_pInternalView->testAttribute(Qt::WA_ForceUpdatesDisabled);
    m_pInternalView->ResizeInspector(width, height);
    if (!wasSwitchedOff && m_pInternalView->testAttribute(Qt::WA_ForceUpdatesDisabled))
        m_pInternalView->setUpdatesEnabled(true);
}

CTorvoInspectorElement* CTorvoInspectorWidget::GetSafeData()
{
    return dynamic_cast<CTorvoInspectorElement*>(GetDataElement());
}
