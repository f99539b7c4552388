// Wrapped lines of a text that may be very long, measured and painted only as far as they are seen.
#pragma once

#include "torvo_inspector_export.h"

#include <QString>

class QFont;
class QPainter;
class QRect;

// Lines wrap at word boundaries, or anywhere in a word longer than the
// width, and break at line feeds, as a plain-text QTextEdit wraps them. Only
// the first lines are ever laid out: the paragraphs before the last line
// asked for, and of each at most the characters that can fill the lines
// left, so a text of millions of characters costs what a short one costs.
class TORVO_INSPECTOR_EXPORT CInspectorTextLines {
public:
    // Lines text takes at width, from 1 up to maxLines.
    static int Count(const QString& text, const QFont& font, int width, int maxLines);
    // Draws the lines of text that fit in rect (lineSpacing apart) with the
    // painter's pen; when more text follows, the last one ends in an ellipsis.
    static void Paint(QPainter& painter, const QRect& rect, const QString& text, const QFont& font, int lineSpacing);
    // At most this many characters of one paragraph are laid out for
    // maxLines lines of that width (a visible character is at least a pixel wide).
    static int LayoutLimit(int width, int maxLines);
};
