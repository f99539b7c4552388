// CQTInspectorLayout: the painted lines of an inspector view and the pass that places them.
#pragma once

#include "cinspectorview.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class CQTInspectorView;
class CQTInspectorViewPrivate;

class CQTInspectorLayout {
public:
    using sInspectorElement = CInspectorView::sInspectorElement;
    using sInspectorHolder = CInspectorView::sInspectorHolder;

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
    // LineOf's answer for a node without a line.
    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

    explicit CQTInspectorLayout(CQTInspectorViewPrivate* d);

    // Places every line and row widget at the view's width; the content height follows.
    void Run();
    // The layout is stale: it is redone from the event loop (a posted layout request).
    void Schedule();
    // The posted request arrived.
    void OnRequest() { m_bPosted = false; }
    // Stale, without a request: the running layout or the next one redoes it.
    void MarkDirty() { m_bDirty = true; }
    // A row or group was added, or the tree cleared: labels are measured
    // again and the refill state restored after the next layout.
    void NoteStructureChange() { m_bStructureChanged = true; }

    // Forgets the painted lines (they point at tree nodes about to go).
    void ClearLines();
    const std::vector<sLine>& Lines() const { return m_Lines; }
    const std::vector<sCell>& Cells() const { return m_Cells; }
    // The deferred nodes the last layout placed, top to bottom.
    const std::vector<sInspectorElement*>& DeferredNodes() const { return m_Deferred; }
    // The first line whose bottom lies below y (Lines().end() when none does).
    std::vector<sLine>::const_iterator FirstLineBelow(int y) const
    {
        return std::upper_bound(m_Lines.begin(), m_Lines.end(), y,
                                [](int top, const sLine& line) { return top < line.m_Y + line.m_Height; });
    }
    // The index of the line that shows node (a cell: its container's), or kNoLine.
    std::size_t LineOf(const sInspectorElement* node) const;
    // The label of a line, and the lock drawn at the right of a locked group's header.
    QRect LabelRect(std::size_t index) const;
    QRect LockRect(std::size_t index) const;
    // The label of a row, a single-line container or a group; empty when it has no line.
    QRect LabelRectOf(const sInspectorElement* node) const;
    // The element at a point (view coordinates) or null.
    sInspectorElement* HitTest(const QPoint& point) const;

    bool IsDirty() const { return m_bDirty; }
    bool IsInLayout() const { return m_bInLayout; }
    void SetInLayout(bool inLayout) { m_bInLayout = inLayout; }
    bool StructureChanged() const { return m_bStructureChanged; }
    int ContentHeight() const { return m_ContentHeight; }
    int LayoutWidth() const { return m_LayoutWidth; }
    int Width() const { return m_Width; }
    int RowHeight() const { return m_RowHeight; }
    int Indent() const { return m_Indent; }
    int Margin() const { return m_Margin; }
    const QFont& SmallFont() const { return m_SmallFont; }

private:
    int LayoutChildren(const std::vector<sInspectorElement*>& children, int x, int y, int width, int depth);
    int LayoutRow(sInspectorHolder* holder, int y, int depth);
    int LayoutLine(sInspectorElement* container, int y, int depth);
    // Appends the painted line of node; the reference holds until the next line is added.
    sLine& AddLine(sInspectorElement* node, int y, int height, int depth);
    // Where the value column of a line starts whose label starts at labelX.
    int ValueX(const sInspectorElement* node, int labelX) const;
    // The narrowest a cell's field gets before the cells of a line wrap.
    int MinimumFieldWidth() const;
    // The room a cell's small label takes; cells of thousands of lines share
    // a few labels (x, y, z), each measured once per font.
    int CellLabelWidth(const std::string& label);

    CQTInspectorViewPrivate* const d;
    std::vector<sLine> m_Lines;
    std::vector<sCell> m_Cells;
    std::vector<sInspectorElement*> m_Deferred;
    bool m_bDirty = true;
    bool m_bPosted = false;
    bool m_bInLayout = false;
    bool m_bStructureChanged = false;
    // The height of the last layout, and the width it was made for.
    int m_ContentHeight = 0;
    int m_LayoutWidth = 0;
    // Metrics of the last layout.
    int m_Width = 0;
    int m_RowHeight = 24;
    int m_FieldHeight = 20; // a row widget's height when it asks for none
    int m_Indent = 16;
    int m_Margin = 4;
    QFont m_SmallFont;
    int m_MinimumFieldWidth = 0;
    // Cell label widths in the small font they were measured with.
    std::unordered_map<std::string, int> m_CellLabelWidths;
    QFont m_CellLabelFont;
    // The working vectors of the line being placed, kept between lines.
    struct sLineScratch {
        std::vector<sInspectorHolder*> m_Cells;
        std::vector<int> m_FullLabels;
        std::vector<int> m_LabelWidths;
        std::vector<QSize> m_Sizes;
        std::vector<int> m_LineHeights;
    };
    sLineScratch m_LineScratch;
};
