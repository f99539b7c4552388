// Metrics and painting shared by the view and the framework's painted controls.
#pragma once

#include "torvo_inspector_export.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QString>
#include <QStyle>

class QPainter;
class QStyleOption;
class QWidget;

class TORVO_INSPECTOR_EXPORT CInspectorStyle {
public:
    // Height of a single-line field: the font's height plus a small frame,
    // at least 20 (room for a 20 x 20 button drawn over a field).
    static int FieldHeight(const QWidget* widget);
    // Height of one inspector line: a field plus 2 px above and below.
    static int RowHeight(const QWidget* widget);
    // The text area inside a value field of that widget's size.
    static QRect FieldTextRect(const QWidget* widget);
    // A line-edit panel with text (elided), as QLineEdit would draw it; a
    // read-only field gets the window colour behind its text.
    static void PaintValueField(QPainter& painter, const QWidget* widget, const QString& text, bool readOnly);
    // The panel and edge of such a field, without text; answers the palette
    // the text is drawn with.
    static QPalette PaintFieldPanel(QPainter& painter, const QWidget* widget, bool readOnly);
    // Draws element as widget's style does, from a pixmap kept per style,
    // size, state, palette and pixel ratio: a row's frame looks the same on
    // thousands of rows, and the style's gradients and rounded rectangles are
    // drawn once. option.rect gives the place; option is left unchanged. Its
    // palette may differ from widget's only as its state and colour group say.
    static void DrawPrimitiveCached(QPainter& painter, QStyle::PrimitiveElement element, QStyleOption& option,
                                    const QWidget* widget);
    // Text for one line: line breaks and tabs become spaces.
    static QString SingleLine(const QString& text);
    // a mixed with b; t = 0 gives a, 1 gives b.
    static QColor Blend(const QColor& a, const QColor& b, double t);
    // The contrast ratio of two colours, 1 (the same) to 21 (black on white).
    static double Contrast(const QColor& a, const QColor& b);
    // The edge of a field or box, and of a focused one: colours of the
    // palette (text, highlight) brought to a contrast of at least 3:1 with
    // every background a row is drawn on, in light and dark palettes alike.
    static QColor EdgeColor(const QPalette& palette);
    static QColor FocusEdgeColor(const QPalette& palette);
    // Draws the edge inside rect (a field's or a box's own rectangle).
    static void PaintEdge(QPainter& painter, const QRect& rect, const QPalette& palette, bool focused);
    // A dark palette (for hosts that offer one, and for tests).
    static QPalette DarkPalette();
};
