// CInspectorStyle: field heights and the painted value field.
#include "cinspectorstyle.h"

#include <QFontMetrics>
#include <QPainter>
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
    widget->style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, widget);

    const QRect textRect = FieldTextRect(widget);
    const QString shown = widget->fontMetrics().elidedText(SingleLine(text), Qt::ElideRight, textRect.width());
    painter.setPen(option.palette.color(QPalette::Text));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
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
