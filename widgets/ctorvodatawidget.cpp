// CTorvoDataWidget: type string and the override mark flush with the right edge.
#include "ctorvodatawidget.h"

#include "cinspectordataelement.h"
#include "ctorvobaseelement.h"
#include "torvooverridemark.h"

#include <QEvent>
#include <QHelpEvent>

// Adds the override mark to a value field, at its right edge. Presses are offered to the mark
// before the field, painting runs the field first so that the mark lies on top, and tooltips reach
// the mark only when the field has nothing of its own to say.
CTorvoDataWidget::CTorvoDataWidget() = default;

CTorvoDataWidget::~CTorvoDataWidget() = default;

const char* CTorvoDataWidget::GetType()
{
    return "torvo.kelbase";
}

void CTorvoDataWidget::mousePressEvent(QMouseEvent* event)
{
    if (TorvoOverrideMark::RemoveOverrideOnPress(this, GetBaseElementData(), event, TorvoOverrideMark::eRightEdge))
        return;
    CQTSimpleDataWidget::mousePressEvent(event);
}

void CTorvoDataWidget::paintEvent(QPaintEvent* event)
{
    CQTSimpleDataWidget::paintEvent(event);
    TorvoOverrideMark::PaintIfOverridden(this, GetBaseElementData(), TorvoOverrideMark::eRightEdge);
}

bool CTorvoDataWidget::event(QEvent* event)
{
    // A refused entry's reason and the row's own tooltip come first.
    if (event->type() == QEvent::ToolTip && !IsEntryRefused() && !IsEditing() && toolTip().isEmpty()
        && TorvoOverrideMark::ShowToolTip(this, GetBaseElementData(), static_cast<QHelpEvent*>(event),
                                          TorvoOverrideMark::eRightEdge))
        return true;
    // Also takes tooltip events that the mark declined, such as those during editing.
    return CQTSimpleDataWidget::event(event);
}

CTorvoBaseElement* CTorvoDataWidget::GetBaseElementData()
{
    // A null element stays null through the cast.
    return dynamic_cast<CTorvoBaseElement*>(GetDataElement());
}
