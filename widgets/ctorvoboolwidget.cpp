// CTorvoBoolWidget: type string, required width and the override mark.
#include "ctorvoboolwidget.h"

#include "cinspectordataelement.h"
#include "ctorvobaseelement.h"
#include "torvooverridemark.h"

#include <QMouseEvent>
#include <QPointer>

namespace {

const int kMarkLeft = 20;

} // namespace

CTorvoBoolWidget::CTorvoBoolWidget() = default;
CTorvoBoolWidget::~CTorvoBoolWidget() = default;

const char* CTorvoBoolWidget::GetType()
{
    return "torvo.bool";
}

int CTorvoBoolWidget::GetRequiredWidth()
{
    return GetBaseElementData() ? 40 : 20;
}

void CTorvoBoolWidget::mousePressEvent(QMouseEvent* event)
{
    CTorvoBaseElement* element = GetBaseElementData();
    if (element && element->IsValueOverride() && TorvoOverrideMark::IsPressOnMark(event, kMarkLeft)) {
        event->accept();
        // The removal runs graph notifications; repaint only if this widget survived them.
        QPointer<CTorvoBoolWidget> self(this);
        element->RemoveValueOverride();
        if (self)
            update();
        return;
    }
    CQTSimpleBoolWidget::mousePressEvent(event);
}

void CTorvoBoolWidget::paintEvent(QPaintEvent* event)
{
    CQTSimpleBoolWidget::paintEvent(event);
    CTorvoBaseElement* element = GetBaseElementData();
    if (!element || !element->IsValueOverride())
        return;
    TorvoOverrideMark::Paint(this, kMarkLeft);
}

CTorvoBaseElement* CTorvoBoolWidget::GetBaseElementData()
{
    return dynamic_cast<CTorvoBaseElement*>(GetDataElement());
}
