// CInspectorTextLines: the first wrapped lines of a text, without laying out the rest of it.
#include "cinspectortextlines.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>
#include <QStringView>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace {

// One paragraph of the text: where it starts, how much of it is laid out,
// and whether it was cut before its end (no line feed within the limit).
struct sParagraph {
    int m_Start = 0;
    int m_Length = 0;
    bool m_bCut = false;
    bool m_bLast = false;
};

sParagraph ParagraphAt(const QString& text, int start, int limit)
{
    sParagraph paragraph;
    paragraph.m_Start = start;
    const int rest = static_cast<int>(text.size()) - start;
    const int window = std::min(rest, limit);
    const int feed = static_cast<int>(QStringView(text).mid(start, window).indexOf(QLatin1Char('\n')));
    if (feed >= 0) {
        paragraph.m_Length = feed;
        return paragraph;
    }
    paragraph.m_Length = window;
    paragraph.m_bCut = window < rest;
    paragraph.m_bLast = true;
    return paragraph;
}

void StartLayout(QTextLayout& layout, const QFont& font)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setFont(font);
    layout.setTextOption(option);
    layout.setCacheEnabled(false);
    layout.beginLayout();
}

} // namespace

int CInspectorTextLines::LayoutLimit(int width, int maxLines)
{
    return std::max(1, maxLines) * (std::max(1, width) + 1) + 16;
}

int CInspectorTextLines::Count(const QString& text, const QFont& font, int width, int maxLines)
{
    maxLines = std::max(1, maxLines);
    const int limit = LayoutLimit(width, maxLines);
    const QFontMetrics metrics(font);
    int lines = 0;
    int start = 0;
    while (lines < maxLines) {
        const sParagraph paragraph = ParagraphAt(text, start, limit);
        const QString part = text.mid(paragraph.m_Start, paragraph.m_Length);
        if (part.isEmpty() || (part.size() < 256 && metrics.horizontalAdvance(part) <= width)) {
            // Most values are one short line: no layout needed to know it.
            ++lines;
        } else {
            QTextLayout layout(part);
            StartLayout(layout, font);
            int made = 0;
            for (; lines + made < maxLines; ++made) {
                QTextLine line = layout.createLine();
                if (!line.isValid())
                    break;
                line.setLineWidth(width);
            }
            layout.endLayout();
            lines += std::max(1, made);
        }
        if (paragraph.m_bLast || paragraph.m_bCut)
            break;
        start = paragraph.m_Start + paragraph.m_Length + 1;
    }
    return std::clamp(lines, 1, maxLines);
}

void CInspectorTextLines::Paint(QPainter& painter, const QRect& rect, const QString& text, const QFont& font,
                                int lineSpacing)
{
    lineSpacing = std::max(1, lineSpacing);
    const int maxLines = std::max(1, (rect.height() + lineSpacing / 2) / lineSpacing);
    const int width = std::max(1, rect.width());
    const int limit = LayoutLimit(width, maxLines);
    const QFontMetrics metrics(font);
    painter.save();
    painter.setFont(font);
    painter.setClipRect(rect, Qt::IntersectClip);
    int lines = 0;
    int start = 0;
    const int size = static_cast<int>(text.size());
    while (lines < maxLines) {
        const sParagraph paragraph = ParagraphAt(text, start, limit);
        QTextLayout layout(text.mid(paragraph.m_Start, paragraph.m_Length));
        StartLayout(layout, font);
        for (; lines < maxLines; ++lines) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, lines * lineSpacing));
        }
        layout.endLayout();
        const int made = layout.lineCount();
        const int end = paragraph.m_Start + paragraph.m_Length;
        for (int i = 0; i < made; ++i) {
            const QTextLine line = layout.lineAt(i);
            const bool lastShown = lines == maxLines && i == made - 1;
            const int lineEnd = paragraph.m_Start + line.textStart() + line.textLength();
            if (lastShown && (lineEnd < end || paragraph.m_bCut || end < size)) {
                // More follows than the lines can show: the last one says so.
                const int y = rect.top() + static_cast<int>(line.y());
                const int from = paragraph.m_Start + line.textStart();
                const QString rest = text.mid(from, std::min(end - from, width + 16));
                const QString shown = metrics.elidedText(rest + QChar(0x2026), Qt::ElideRight, width);
                painter.drawText(QRect(rect.left(), y, width, lineSpacing), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                                 shown);
            } else {
                line.draw(&painter, rect.topLeft());
            }
        }
        if (made == 0)
            ++lines; // an empty paragraph still takes its line
        if (paragraph.m_bLast || paragraph.m_bCut)
            break;
        start = end + 1;
    }
    painter.restore();
}
