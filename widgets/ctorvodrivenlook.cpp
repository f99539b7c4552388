// CTorvoDrivenLook: an opacity effect and a tooltip on the widget of a driven row.
#include "ctorvodrivenlook.h"

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "ctorvorowmodel.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

namespace {

// The tooltip the look set, so that it goes with the look and no other is taken.
const char* const kToolTipProperty = "torvoDrivenToolTip";
// The name of the watch below: it has no meta-object of its own to be found by.
const char* const kWatchName = "torvoDrivenEditorWatch";

// Draws the row at full strength while an editor of its own is open in it
// (the in-place line editor is a child of the field): what is typed must
// be easy to read. A child of the row widget, it goes with it.
class CEditorWatch : public QObject {
public:
    explicit CEditorWatch(QWidget* row)
        : QObject(row)
    {
        setObjectName(QLatin1String(kWatchName));
        row->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved
            || event->type() == QEvent::ChildPolished) {
            auto* row = static_cast<QWidget*>(watched);
            if (QGraphicsEffect* effect = row->graphicsEffect())
                effect->setEnabled(row->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
        }
        return QObject::eventFilter(watched, event);
    }
};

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
        if (!widget->findChild<QObject*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly))
            new CEditorWatch(widget);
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
