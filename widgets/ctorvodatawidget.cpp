// CTorvoDataWidget: type string and the override mark flush with the right edge.
#include "ctorvodatawidget.h"

#include "cinspectordataelement.h"
#include "ctorvobaseelement.h"
#include "torvooverridemark.h"

#include <QMouseEvent>
#include <QPointer>

CTorvoDataWidget::CTorvoDataWidget() = default;
CTorvoDataWidget::~CTorvoDataWidget() = default;

const char* CTorvoDataWidget::GetType()
{
    return "torvo.kelbase";
}

void CTorvoDataWidget::mousePressEvent(QMouseEvent* event)
{
    CTorvoBaseElement* element = GetBaseElementData();
    const int markLeft = width() - TorvoOverrideMark::kSize;
    if (element && element->IsValueOverride() && TorvoOverrideMark::IsPressOnMark(event, markLeft)) {
        event->accept();
        // The removal runs graph notifications; repaint only if this widget survived them.
        QPointer<CTorvoDataWidget> self(this);
        element->RemoveValueOverride();
        if (self)
            update();
        return;
    }
    CQTSimpleDataWidget::mousePressEvent(event);
}

void CTorvoDataWidget::paintEvent(QPaintEvent* event)
{
    CQTSimpleDataWidget::paintEvent(event);
    CTorvoBaseElement* element = GetBaseElementData();
    if (!element || !element->IsValueOverride())
        return;
    TorvoOverrideMark::Paint(this, width() - TorvoOverrideMark::kSize);
}

CTorvoBaseElement* CTorvoDataWidget::GetBaseElementData()
{
    return dynamic_cast<CTorvoBaseElement*>(GetDataElement());
}
