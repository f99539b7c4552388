// CQTInspectorPainter: painting an inspector view's group headers, labels and shading, and the line under the mouse.
#pragma once

#include "cinspectorview.h"

#include <QFont>

#include <cstddef>

class QColor;
class QPainter;
class QPoint;
class QRect;
class QString;
class CQTInspectorViewPrivate;

class CQTInspectorPainter {
public:
    using sInspectorElement = CInspectorView::sInspectorElement;

    explicit CQTInspectorPainter(CQTInspectorViewPrivate* d);

    // Paints the lines that reach into area (view coordinates).
    void Paint(const QRect& area);
    // A label cut short by the column, or a locked group's header: its tooltip; false when none.
    bool ShowLabelToolTip(const QPoint& pos, const QPoint& globalPos);

    // The line under the mouse is drawn lighter; node is any node of it, or null.
    void SetHoverNode(const sInspectorElement* node);
    // The tree lost nodes: forget the line under the mouse (ForgetGone: only when it went).
    void ForgetHover() { m_pHoverNode = nullptr; }
    void ForgetGone();

private:
    struct sColours;
    void PaintLine(QPainter& painter, std::size_t index, const sColours& colours);
    // Draws a label's text in rect, with the part matching the highlight text marked.
    void DrawLabelText(QPainter& painter, const QRect& rect, const QString& text, const QColor& pen);
    void PaintLabelMark(QPainter& painter, const QRect& mark);
    // The lock drawn at the right of a locked group's header.
    static void PaintLock(QPainter& painter, const QRect& rect, const QColor& colour);
    // The bold font of group headers: the view's, made bold once per change of it.
    const QFont& HeaderFont();

    CQTInspectorViewPrivate* const d;
    // The line under the mouse (a group, a row or a single-line container).
    const sInspectorElement* m_pHoverNode = nullptr;
    QFont m_HeaderBase; // the view's font HeaderFont was made from
    QFont m_HeaderFont;
    bool m_bHeaderFont = false; // made at all
};
