// CTorvoDrivenLook: an opacity effect and a tooltip on the widget of a driven row.
#include "ctorvodrivenlook.h"

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "ctorvorowmodel.h"

#include <QGraphicsOpacityEffect>
#include <QVariant>
#include <QWidget>

namespace {

// The tooltip the look set, so that it goes with the look and no other is taken.
const char* const kToolTipProperty = "torvoDrivenToolTip";

QWidget* WidgetOf(CInspectorDataElement* element)
{
    CInspectorDataWidget* widget = element ? element->GetDataControl() : nullptr;
    return widget ? widget->GetQWidget() : nullptr;
}

} // namespace

void CTorvoDrivenLook::Apply(CInspectorDataElement* element)
{
    QWidget* widget = WidgetOf(element);
    if (!widget)
        return;
    const CTorvoRowModel model(element);
    const bool driven = model.GetSource().IsValid();
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect());
    // Most rows are not driven and never were: nothing to look at or undo.
    if (!driven && !effect)
        return;
    const QString setByUs = widget->property(kToolTipProperty).toString();
    if (!driven) {
        widget->setGraphicsEffect(nullptr); // deletes it
        if (!setByUs.isEmpty() && widget->toolTip() == setByUs)
            widget->setToolTip(QString());
        widget->setProperty(kToolTipProperty, QVariant());
        return;
    }
    if (!effect) {
        effect = new QGraphicsOpacityEffect(widget);
        widget->setGraphicsEffect(effect); // the widget owns it
    }
    effect->setOpacity(kOpacity);
    const QString flow = QString::fromStdString(model.GetFlowText());
    // A tooltip of the row's own (a mixed row's values) stays.
    if (widget->toolTip().isEmpty() || widget->toolTip() == setByUs) {
        widget->setToolTip(flow);
        widget->setProperty(kToolTipProperty, flow);
    }
}

bool CTorvoDrivenLook::IsShown(CInspectorDataElement* element)
{
    QWidget* widget = WidgetOf(element);
    return widget && qobject_cast<QGraphicsOpacityEffect*>(widget->graphicsEffect()) != nullptr;
}
