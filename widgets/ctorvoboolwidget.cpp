// CTorvoBoolWidget: type string, required width and the override mark.
#include "ctorvoboolwidget.h"

#include "cinspectordataelement.h"
#include "ctorvobaseelement.h"
#include "torvooverridemark.h"

#include <QEvent>
#include <QHelpEvent>

// Adds the override mark to a check box by giving TorvoOverrideMark the first look at presses and
// tooltips and the last turn at painting. What the mark does not handle goes on to the base class.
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
    if (TorvoOverrideMark::RemoveOverrideOnPress(this, GetBaseElementData(), event, TorvoOverrideMark::eAfterCheckBox))
        return;
    CQTSimpleBoolWidget::mousePressEvent(event);
}

void CTorvoBoolWidget::paintEvent(QPaintEvent* event)
{
    CQTSimpleBoolWidget::paintEvent(event);
    TorvoOverrideMark::PaintIfOverridden(this, GetBaseElementData(), TorvoOverrideMark::eAfterCheckBox);
}

bool CTorvoBoolWidget::event(QEvent* event)
{
    // The type test must come first: only a tooltip event may be cast to QHelpEvent.
    if (event->type() == QEvent::ToolTip
        && TorvoOverrideMark::ShowToolTip(this, GetBaseElementData(), static_cast<QHelpEvent*>(event),
                                          TorvoOverrideMark::eAfterCheckBox))
        return true;
    return CQTSimpleBoolWidget::event(event);
}

// Looked up on each call, so the result follows the widget's current element.
CTorvoBaseElement* CTorvoBoolWidget::GetBaseElementData()
{
    return dynamic_cast<CTorvoBaseElement*>(GetDataElement());
}
