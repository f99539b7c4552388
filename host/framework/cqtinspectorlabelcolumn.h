// CQTInspectorLabelColumn: the width of an inspector view's label column and the divider the user drags.
#pragma once

#include "cinspectorview.h"

#include <QFont>

#include <vector>

class QFontMetrics;
class CQTInspectorViewPrivate;

class CQTInspectorLabelColumn {
public:
    using sInspectorElement = CInspectorView::sInspectorElement;

    explicit CQTInspectorLabelColumn(CQTInspectorViewPrivate* d);

    // Sets the column for a layout at width; the labels are measured again
    // when the tree changed or the font did, not on every resize.
    void Update(int width, bool treeChanged, int margin, int indent);
    // Width of the label column, in pixels, as of the last layout.
    int Width() const { return m_Column; }

    // Whether x lies on the divider between the columns, on the line of node (labelled, no group).
    bool IsOnDivider(const sInspectorElement* node, int x) const;
    void BeginDrag() { m_bDragging = true; }
    bool IsDragging() const { return m_bDragging; }
    // While a drag lasts the column follows the pointer at x; false without a drag.
    bool DragTo(int x);
    // Ends a drag and lays the view out again; false without a drag.
    bool EndDrag();

private:
    static int MeasureLongestLabel(const std::vector<sInspectorElement*>& nodes, const QFontMetrics& metrics,
                                   int margin, int indent);
    int Compute(int width, int charWidth, int markRoom) const;

    CQTInspectorViewPrivate* const d;
    int m_Column = 120;
    // Share of the width given to the label column once the user dragged
    // the divider; until then the column follows the labels (Compute).
    double m_Share = 0.4;
    bool m_bDragging = false;
    bool m_bDragged = false;
    // The widest label with its indentation, capped.
    int m_LongestLabel = 0;
    bool m_bMeasured = false;
    QFont m_MeasuredFont;
};
