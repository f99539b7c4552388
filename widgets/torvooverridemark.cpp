// The override mark: its place, painting, presses and tooltip.
#include "torvooverridemark.h"

#include "cinspectordataelement.h"
#include "ctorvobaseelement.h"
#include "ctorvorowmodel.h"
#include "iinspectorrowextension.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QWidget>

#include <cmath>

namespace TorvoOverrideMark {

namespace {

// The check box itself takes the first kSize columns.
const int kCheckBoxWidth = 20;

bool Shows(const CTorvoBaseElement* element)
{
    return element && element->IsValueOverride();
}

// A cast across to the other base of the same object, which the row model takes; null if the
// element is not also a data element.
CInspectorDataElement* DataElementOf(CTorvoBaseElement* element)
{
    return dynamic_cast<CInspectorDataElement*>(element);
}

} // namespace

QRect Rect(const QWidget* widget, ePlace place)
{
    // For a widget 200 wide, eRightEdge gives left edge 180 and eAfterCheckBox gives 20 whatever
    // the width. The right-edge place moves with a resize, so it is worked out on each call.
    const int left = place == eAfterCheckBox ? kCheckBoxWidth : widget->width() - kSize;
    return QRect(left, 0, kSize, kSize);
}

// Opens its own painter on the widget, so call it from the widget's paint event, after any other
// painter on that widget has ended.
void PaintIfOverridden(QWidget* widget, const CTorvoBaseElement* element, ePlace place)
{
    if (!Shows(element))
        return;
    QPainter painter(widget);
    QStyleOptionButton option;
    option.initFrom(widget);
    // Raised alone: the button is drawn neither enabled, focused nor hovered.
    option.state = QStyle::State_Raised;
    // Has to follow initFrom, which sets the rectangle to the whole widget; without this the
    // button would cover the row.
    option.rect = Rect(widget, place);

    QStyle* style = QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &option, &painter, widget);
    const QIcon icon = style->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, nullptr);
    icon.paint(&painter, option.rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.end();
}

bool RemoveOverrideOnPress(QWidget* widget, CTorvoBaseElement* element, QMouseEvent* event, ePlace place)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const int x = static_cast<int>(std::floor(event->position().x()));
#else
    const int x = event->pos().x();
#endif
    // The left column itself still belongs to the widget: with the mark at 20, a press at x 20.7
    // is floored to 20 and refused, while 21 is taken. Shows comes first, so a null element ends
    // here.
    if (!Shows(element) || x <= Rect(widget, place).left())
        return false;
    event->accept();
    // A read-only row keeps its mark as a sign of the state; the press is spent on it.
    QPointer<QWidget> self(widget);
    CTorvoRowModel(DataElementOf(element)).RemoveOverride();
    // The removal can delete the widget, so only the guarded pointer is used after it.
    if (self)
        self->update();
    return true;
}

bool ShowToolTip(QWidget* widget, CTorvoBaseElement* element, const QHelpEvent* event, ePlace place)
{
    // Unlike a press, the pointer must be inside the square in both directions; otherwise false
    // leaves the event to the caller.
    if (!Shows(element) || !Rect(widget, place).contains(event->pos()))
        return false;
    const CTorvoRowModel model(DataElementOf(element));
    QToolTip::showText(event->globalPos(), ToolTipText(QString::fromStdString(model.GetOwnValueText())), widget);
    return true;
}

QString ToolTipText(const QString& ownValue)
{
    const QString what = ownValue.isEmpty()
        ? QCoreApplication::translate("TorvoOverrideMark", "Remove override")
        : QCoreApplication::translate("TorvoOverrideMark", "Remove override: the node's own value is %1").arg(ownValue);
    return what + QLatin1Char('\n')
        + QCoreApplication::translate("TorvoOverrideMark", "Shortcut: %1")
              .arg(IInspectorRowExtension::RemoveOverrideKeyText());
}

} // namespace TorvoOverrideMark
