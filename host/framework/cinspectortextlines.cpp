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
#include <array>
#include <cmath>

namespace {

// What tells fonts apart for their advances, in plain values (a QFont kept
// in a static would outlive the application's font cache at exit).
struct sFontKey {
    QString m_Family;
    qreal m_PointSize = 0;
    int m_PixelSize = 0;
    int m_Weight = 0;
    int m_Style = 0;
    int m_Stretch = 0;
    qreal m_LetterSpacing = 0;
    qreal m_WordSpacing = 0;
    bool m_bKerning = false;

    explicit sFontKey(const QFont& font)
        : m_Family(font.family())
        , m_PointSize(font.pointSizeF())
        , m_PixelSize(font.pixelSize())
        , m_Weight(static_cast<int>(font.weight()))
        , m_Style(static_cast<int>(font.style()))
        , m_Stretch(font.stretch())
        , m_LetterSpacing(font.letterSpacing())
        , m_WordSpacing(font.wordSpacing())
        , m_bKerning(font.kerning())
    {
    }
    bool operator==(const sFontKey& other) const
    {
        return m_PointSize == other.m_PointSize && m_PixelSize == other.m_PixelSize && m_Weight == other.m_Weight
            && m_Style == other.m_Style && m_Stretch == other.m_Stretch && m_LetterSpacing == other.m_LetterSpacing
            && m_WordSpacing == other.m_WordSpacing && m_bKerning == other.m_bKerning && m_Family == other.m_Family;
    }
};

// Advances of the printable ASCII characters in the last font asked for:
// most values are short ASCII text, and a sum of advances tells whether one
// fits on a line without shaping it (kerning only narrows it).
struct sAsciiAdvances {
    sFontKey m_Key{QFont()};
    bool m_bValid = false;
    std::array<qreal, 128> m_Advance{};
};

// The width of text in font from its characters' advances; -1 when text
// holds anything but printable ASCII.
int AsciiWidth(const QString& text, const QFont& font)
{
    static sAsciiAdvances advances;
    const sFontKey key(font);
    if (!advances.m_bValid || !(advances.m_Key == key)) {
        const QFontMetricsF metrics(font);
        for (int c = 32; c < 127; ++c)
            advances.m_Advance[static_cast<std::size_t>(c)] = metrics.horizontalAdvance(QLatin1Char(static_cast<char>(c)));
        advances.m_Key = key;
        advances.m_bValid = true;
    }
    qreal width = 0;
    for (const QChar c : text) {
        const ushort code = c.unicode();
        if (code < 32 || code >= 127)
            return -1;
        width += advances.m_Advance[code];
    }
    // A pixel to spare for the rounding of the laid-out line.
    return static_cast<int>(std::ceil(width)) + 1;
}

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
    int lines = 0;
    int start = 0;
    while (lines < maxLines) {
        const sParagraph paragraph = ParagraphAt(text, start, limit);
        const QString part = text.mid(paragraph.m_Start, paragraph.m_Length);
        const int ascii = part.size() < 256 ? AsciiWidth(part, font) : -1;
        if (part.isEmpty() || (ascii >= 0 && ascii <= width)
            || (ascii < 0 && part.size() < 256 && QFontMetrics(font).horizontalAdvance(part) <= width)) {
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
