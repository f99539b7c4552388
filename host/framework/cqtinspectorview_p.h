// Private layout state of CQTInspectorView, shared by its source files.
#pragma once

#include "cinspectordatawidget.h"
#include "cqtinspectorview.h"

#include <QFont>
#include <QWidget>
#include <QRect>

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

// The Qt side of a row's widget; null without a row or a widget.
inline QWidget* RowQtWidget(const CInspectorView::sInspectorHolder* holder)
{
    return holder && holder->m_pWidget ? holder->m_pWidget->GetQWidget() : nullptr;
}

struct CQTInspectorView::LayoutState {
    // One painted line: a group header, a row, or a single-line container
    // with its sub-rows side by side. Lines are in top-to-bottom order.
    struct sLine {
        int m_Y = 0;
        int m_Height = 0;
        sInspectorElement* m_pNode = nullptr;
        int m_Depth = 0;
        bool m_bAlternate = false;
        // Single-line containers: their sub-rows, m_Cells[m_FirstCell ...].
        std::size_t m_FirstCell = 0;
        std::size_t m_CellCount = 0;
    };
    // A sub-row of a single-line container: its small label before its widget.
    struct sCell {
        QRect m_Label;
        sInspectorHolder* m_pHolder = nullptr;
    };

    std::vector<sLine> m_Lines;
    std::vector<sCell> m_Cells;
    // Forgets the painted lines (they point at tree nodes about to go).
    void ClearLines()
    {
        m_Lines.clear();
        m_Cells.clear();
    }
    // The first line whose bottom lies below y (m_Lines.end() when none does).
    std::vector<sLine>::const_iterator FirstLineBelow(int y) const
    {
        return std::upper_bound(m_Lines.begin(), m_Lines.end(), y,
                                [](int top, const sLine& line) { return top < line.m_Y + line.m_Height; });
    }
    // Row widgets (the Qt side: a child of the view, or of a far-row holder) to their rows.
    std::unordered_map<const QWidget*, sInspectorHolder*> m_Rows;

    // Rows whose widgets lie between these heights (view coordinates) are
    // near what can be seen; without a band every row is near.
    bool m_bBand = false;
    int m_BandTop = 0;
    int m_BandBottom = 0;

    // Metrics of the last layout.
    int m_Width = 0;
    int m_RowHeight = 24;
    int m_FieldHeight = 20; // a row widget's height when it asks for none
    int m_Indent = 16;
    int m_Margin = 4;
    int m_LabelColumn = 120;
    QFont m_SmallFont;
    // Share of the width given to the label column once the user dragged
    // the divider; until then the column follows the labels (LabelColumn).
    double m_LabelShare = 0.4;
    bool m_bDraggingDivider = false;
    bool m_bLabelDragged = false;
    // The widest label with its indentation, capped; measured when the tree
    // or the font changes, not on every resize.
    int m_LongestLabel = 0;
    bool m_bLabelsMeasured = false;
    QFont m_MeasuredFont;
};

// The hidden, parentless widget that holds a view's far rows. It is never
// shown; it carries the view's font and palette so that rows measure alike.
struct CQTInspectorView::FarRowHolder : QWidget {
    FarRowHolder(CQTInspectorView* view, std::size_t index) : m_pView(view), m_Index(index) {}
    CQTInspectorView* m_pView;
    // Its place in the view's list of holders.
    std::size_t m_Index;
};

// A drag on a row's label: pending until the pointer has moved far enough,
// then scrubbing the row's value until the release or Escape.
struct CQTInspectorView::sScrub {
    sInspectorHolder* m_pRow = nullptr;
    int m_PressX = 0;
    int m_LastX = 0;
    bool m_bActive = false;
};

// Side of the square that holds a label's mark (a row extension's), at the
// right of the label; the label column keeps room for it.
constexpr int kLabelMarkBox = 14;

// Separates the state key of a nested view from the key of the row holding it.
constexpr char kNestSeparator = '\x1f';
