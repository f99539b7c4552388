// The override mark: painting the button and hit-testing presses.
#include "torvooverridemark.h"

#include "cinspectordataelement.h"
#include "ctorvobaseelement.h"

#include <QApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <cmath>

namespace TorvoOverrideMark {

void Paint(QWidget* widget, int left)
{
    QPainter painter(widget);
    QStyleOptionButton option;
    option.initFrom(widget);
    // Raised alone: the button is drawn neither enabled, focused nor hovered.
    option.state = QStyle::State_Raised;
    option.rect = QRect(left, 0, kSize, kSize);

    QStyle* style = QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &option, &painter, widget);
    const QIcon icon = style->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, nullptr);
    icon.paint(&painter, option.rect, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    painter.end();
}

bool IsPressOnMark(const QMouseEvent* event, int left)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const int x = static_cast<int>(std::floor(event->position().x()));
#else
    const int x = event->pos().x();
#endif
    return x > left;
}

void PaintIfOverridden(QWidget* widget, const CTorvoBaseElement* element, int left)
{
    if (element && element->IsValueOverride())
        Paint(widget, left);
}

bool RemoveOverrideOnPress(QWidget* widget, CTorvoBaseElement* element, QMouseEvent* event, int left)
{
    if (!element || !element->IsValueOverride() || !IsPressOnMark(event, left))
        return false;
    event->accept();
    // A read-only row keeps its mark as a sign of the state; the press is spent on it.
    auto* dataElement = dynamic_cast<CInspectorDataElement*>(element);
    if (dataElement && dataElement->IsReadOnly())
        return true;
    QPointer<QWidget> self(widget);
    element->RemoveValueOverride();
    if (self)
        self->update();
    return true;
}

} // namespace TorvoOverrideMark
