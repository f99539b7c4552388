// CInspectorStyle: field heights and the painted value field.
#include "cinspectorstyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>

#include <algorithm>

int CInspectorStyle::FieldHeight(const QWidget* widget)
{
    return std::max(20, widget->fontMetrics().height() + 4);
}

int CInspectorStyle::RowHeight(const QWidget* widget)
{
    return FieldHeight(widget) + 4;
}

QRect CInspectorStyle::FieldTextRect(const QWidget* widget)
{
    const int frame = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, widget);
    // QLineEdit keeps 2 px between its frame and its text; so do we, so that
    // the in-place editor opens with its text exactly where the field had it.
    return widget->rect().adjusted(frame + 2, frame, -(frame + 2), -frame);
}

void CInspectorStyle::PaintValueField(QPainter& painter, const QWidget* widget, const QString& text, bool readOnly)
{
    QStyleOptionFrame option;
    option.initFrom(widget);
    option.rect = widget->rect();
    option.lineWidth = widget->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, widget);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (readOnly) {
        option.state |= QStyle::State_ReadOnly;
        option.palette.setBrush(QPalette::Base, option.palette.brush(QPalette::Window));
    }
    DrawPrimitiveCached(painter, QStyle::PE_PanelLineEdit, option, widget);

    const QRect textRect = FieldTextRect(widget);
    const QString shown = widget->fontMetrics().elidedText(SingleLine(text), Qt::ElideRight, textRect.width());
    painter.setPen(option.palette.color(QPalette::Text));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void CInspectorStyle::DrawPrimitiveCached(QPainter& painter, QStyle::PrimitiveElement element, QStyleOption& option,
                                          const QWidget* widget)
{
    QStyle* style = widget->style();
    const QRect place = option.rect;
    if (place.isEmpty() || place.width() > 4096 || place.height() > 512) {
        style->drawPrimitive(element, &option, &painter, widget);
        return;
    }
    // The key takes the widget's palette: a copy changed for this paint (a
    // read-only field's background) is a new palette every time, and the
    // change follows from the state, which the key holds too.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QString key = QString::asprintf("torvo-inspector:%d:%llx:%llx:%d:%x:%d:%dx%d@%g", static_cast<int>(element),
                                          static_cast<unsigned long long>(reinterpret_cast<quintptr>(style)),
                                          static_cast<unsigned long long>(widget->palette().cacheKey()),
                                          static_cast<int>(option.palette.currentColorGroup()),
                                          static_cast<unsigned>(option.state), static_cast<int>(option.direction),
                                          place.width(), place.height(), ratio);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap(place.size() * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter cache(&pixmap);
        option.rect = QRect(QPoint(0, 0), place.size());
        style->drawPrimitive(element, &option, &cache, widget);
        option.rect = place;
        cache.end();
        QPixmapCache::insert(key, pixmap);
    }
    painter.drawPixmap(place.topLeft(), pixmap);
}

QString CInspectorStyle::SingleLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return line;
}

QColor CInspectorStyle::Blend(const QColor& a, const QColor& b, double t)
{
    const double s = 1.0 - t;
    return QColor::fromRgbF(static_cast<float>(a.redF() * s + b.redF() * t),
                            static_cast<float>(a.greenF() * s + b.greenF() * t),
                            static_cast<float>(a.blueF() * s + b.blueF() * t),
                            static_cast<float>(a.alphaF() * s + b.alphaF() * t));
}
