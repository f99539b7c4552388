// CQTInspectorLayout: placing groups, rows and single-line containers, and finding lines again.
#include "cqtinspectorlayout.h"

#include "cinspectordatawidget.h"
#include "cinspectorstyle.h"
#include "cqtinspectorviewprivate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

// Turns the tree of nodes into a flat list of painted lines and answers questions about that list.
// One pass walks the tree from top to bottom, carrying a running y, writes each visited node's
// rectangle into the node and hands the rows' widget rectangles to the near-rows helper, which
// decides whether they are shown. The look-up methods then search the list by binary search, so
// they depend on lines being added in order of y. They describe the last pass only: a node that
// has moved or been folded away since may still hold old coordinates, so they compare node
// pointers before they trust a position.
CQTInspectorLayout::CQTInspectorLayout(CQTInspectorViewPrivate* d) : d(d) {}

// Calls made before the posted request arrives share that one event, because m_bPosted stays set
// until OnRequest clears it. Qt takes ownership of the event.
void CQTInspectorLayout::Schedule()
{
    m_bDirty = true;
    if (!m_bPosted) {
        m_bPosted = true;
        QCoreApplication::postEvent(d->q, new QEvent(QEvent::LayoutRequest));
    }
}

// The three lists go together: a line refers to its cells by index into m_Cells, so clearing only
// one would leave ranges that match nothing.
void CQTInspectorLayout::ClearLines()
{
    m_Lines.clear();
    m_Cells.clear();
    m_Deferred.clear();
}

// The order matters: margin and indent feed the label column, whose width every value column
// needs, and the band must be current before a row is placed, since Place tests rows against it.
void CQTInspectorLayout::Run()
{
    CQTInspectorView* q = d->q;
    ClearLines();
    const int width = std::max(1, q->width());
    m_Width = width;
    m_RowHeight = CInspectorStyle::RowHeight(q);
    m_FieldHeight = CInspectorStyle::FieldHeight(q);
    m_Indent = std::max(12, q->fontMetrics().height());
    m_Margin = 4;
    d->m_LabelColumn.Update(width, m_bStructureChanged, m_Margin, m_Indent);
    d->m_NearRows.UpdateBand();
    m_SmallFont = q->font();
    // A font sized in pixels reports a point size of -1, so it is scaled by its pixel size
    // instead: 12 pixels become 10, and 9 would become 7 but is held at 8.
    if (m_SmallFont.pointSizeF() > 0)
        m_SmallFont.setPointSizeF(m_SmallFont.pointSizeF() * 0.85);
    else if (m_SmallFont.pixelSize() > 0)
        m_SmallFont.setPixelSize(std::max(8, m_SmallFont.pixelSize() * 85 / 100));
    // Cached widths are valid for one font only. They survive passes that merely change the width
    // or the tree.
    if (m_SmallFont != m_CellLabelFont) {
        m_CellLabelWidths.clear();
        m_CellLabelFont = m_SmallFont;
    }
    m_MinimumFieldWidth = MinimumFieldWidth();

    m_ContentHeight = LayoutChildren(q->GetTopLevel(), 0, 0, width, 0);

    m_LayoutWidth = width;
    m_bDirty = false;
    m_bStructureChanged = false;
}

// Returns the y just below the last child, which is where the caller goes on. Indentation comes
// from depth; node positions are absolute in the view, not relative to the parent.
int CQTInspectorLayout::LayoutChildren(const std::vector<sInspectorElement*>& children, int x, int y, int width,
                                       int depth)
{
    bool alternate = false;
    for (sInspectorElement* node : children) {
        switch (node->m_Kind) {
        case CInspectorView::eGroup: {
            AddLine(node, y, m_RowHeight, depth);
            node->m_X = x + m_Margin + depth * m_Indent;
            node->m_Y = y;
            node->m_Width = width - node->m_X;
            y += m_RowHeight;
            if (node->m_bExpanded)
                y = LayoutChildren(node->m_Children, x, y, width, depth + 1);
            else
                d->m_NearRows.HideSubtree(node->m_Children);
            // A group's height covers its header and all that was laid out below it, while its
            // painted line is only the header.
            node->m_Height = y - node->m_Y;
            // Shading starts afresh below each group.
            alternate = false;
            break;
        }
        case CInspectorView::eSingleLineContainer: {
            // The index is kept rather than a reference because LayoutLine may add nested lines,
            // which can move the vector's storage. The container's own line is always the first
            // one added.
            const std::size_t first = m_Lines.size();
            y = LayoutLine(node, y, depth);
            m_Lines[first].m_bAlternate = alternate;
            alternate = !alternate;
            break;
        }
        case CInspectorView::eRow: {
            const std::size_t first = m_Lines.size();
            y = LayoutRow(static_cast<sInspectorHolder*>(node), y, depth);
            m_Lines[first].m_bAlternate = alternate;
            alternate = !alternate;
            break;
        }
        case CInspectorView::eDeferred:
            // No line: the rows to come keep their room until they are made.
            node->m_X = x + m_Margin + depth * m_Indent;
            // The room is reserved without adding a line, so Lines() can have vertical gaps;
            // HitTest has to allow for them.
            node->m_Y = y;
            node->m_Width = width - node->m_X;
            node->m_Height = d->m_Deferred.HeightOf(static_cast<CInspectorView::sInspectorDeferred*>(node));
            y += node->m_Height;
            m_Deferred.push_back(node);
            break;
        }
    }
    return y;
}

// Width and height a row's widget gets inside an area of that width.
static QSize WidgetSize(CInspectorView::sInspectorHolder* holder, int available, int fallbackHeight)
{
    CInspectorDataWidget* widget = holder->m_pWidget;
    // A size set on the holder wins over what the widget asks for, and -1 stands for no wish at
    // all.
    int width = holder->m_Size.m_Width > 0 ? holder->m_Size.m_Width : (widget ? widget->GetRequiredWidth() : -1);
    // A widget whose horizontal size policy expands (a text field) takes its
    // required width as a minimum and fills the value column.
    QWidget* qwidget = widget && holder->m_Size.m_Width <= 0 ? widget->GetQWidget() : nullptr;
    if (qwidget && (qwidget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag))
        width = std::max(width, available);
    // With 200 pixels available, a required width of 80 stays 80, or becomes 200 if the widget
    // expands; a required width of 300 is cut to 200.
    if (width < 0 || width > available)
        width = available;
    // The height is asked for only now because it may depend on the final width, as with wrapped
    // text.
    int height = holder->m_Size.m_Height > 0 ? holder->m_Size.m_Height
                                             : (widget ? widget->GetRequiredHeight(width) : fallbackHeight);
    if (height <= 0)
        height = fallbackHeight;
    return QSize(std::max(1, width), height);
}

// Callers must add lines in order of y; FirstLineBelow does a binary search over them.
CQTInspectorLayout::sLine& CQTInspectorLayout::AddLine(sInspectorElement* node, int y, int height, int depth)
{
    sLine line;
    line.m_Y = y;
    line.m_Height = height;
    line.m_pNode = node;
    line.m_Depth = depth;
    m_Lines.push_back(line);
    return m_Lines.back();
}

// Deep nesting can push the label start past the column. With a column of 120 and a label at 132,
// the value starts at 132 rather than left of its own indentation.
int CQTInspectorLayout::ValueX(const sInspectorElement* node, int labelX) const
{
    // A line without a label gives its widgets the whole line.
    return node->m_Label.empty() ? labelX : std::max(d->m_LabelColumn.Width(), labelX);
}

int CQTInspectorLayout::LayoutRow(sInspectorHolder* holder, int y, int depth)
{
    const int labelX = m_Margin + depth * m_Indent;
    const int valueX = ValueX(holder, labelX);
    const int available = std::max(1, m_Width - m_Margin - valueX);
    const QSize size = WidgetSize(holder, available, m_FieldHeight);
    // The 4 extra pixels leave 2 above and 2 below the centred widget: a 60 pixel widget makes a
    // 64 pixel row, while a 20 pixel one fits a row height of 24.
    const int height = std::max(m_RowHeight, size.height() + 4);

    AddLine(holder, y, height, depth);

    holder->m_X = labelX;
    holder->m_Y = y;
    holder->m_Width = m_Width - labelX;
    holder->m_Height = height;
    d->m_NearRows.Place(holder, QRect(QPoint(valueX, y + (height - size.height()) / 2), size));
    return y + height;
}

// Works in two steps: first it settles how many cells fit side by side and how high each wrapped
// row gets, then it places them. Heights must be known first because each widget is centred in its
// row.
int CQTInspectorLayout::LayoutLine(sInspectorElement* container, int y, int depth)
{
    const int labelX = m_Margin + depth * m_Indent;
    const int valueX = ValueX(container, labelX);
    const int available = std::max(1, m_Width - m_Margin - valueX);

    // The line's working vectors are kept between lines (no allocation per
    // line); the nodes below the line (others) may hold lines of their own
    // and are laid out last, from a copy, once the vectors are no longer used.
    std::vector<sInspectorHolder*>& cells = m_LineScratch.m_Cells;
    cells.clear();
    std::vector<sInspectorElement*> others;
    for (sInspectorElement* child : container->m_Children) {
        if (child->m_Kind == CInspectorView::eRow)
            cells.push_back(static_cast<sInspectorHolder*>(child));
        else
            others.push_back(child);
    }

    // The sub-rows share the value column evenly; each shows its label small
    // before its widget. Where the fields would get narrower than a few
    // characters, the cells go on further lines, in columns.
    const int gap = 6;
    const int count = static_cast<int>(cells.size());
    std::vector<int>& fullLabels = m_LineScratch.m_FullLabels;
    fullLabels.assign(cells.size(), 0);
    for (std::size_t i = 0; i < cells.size(); ++i)
        fullLabels[i] = CellLabelWidth(cells[i]->m_Label);
    const int minField = m_MinimumFieldWidth;
    int perLine = std::max(1, count);
    int cellWidth = available;
    // Tries all cells on one row, then one fewer each time. With 200 available, three cells get
    // (200 - 12) / 3 = 62 each; a label of 14 leaves 48, too little if the minimum is 50. Two per
    // row get 97 each, leaving 83, so the third cell wraps. One per row is accepted even when too
    // narrow, which ends the loop.
    for (;; --perLine) {
        cellWidth = std::max(1, (available - (perLine - 1) * gap) / perLine);
        bool fits = true;
        for (std::size_t i = 0; i < cells.size() && fits; ++i)
            fits = cellWidth - std::min(fullLabels[i], cellWidth / 2) >= minField;
        if (fits || perLine == 1)
            break;
    }
    std::vector<int>& labelWidths = m_LineScratch.m_LabelWidths;
    labelWidths.assign(cells.size(), 0);
    std::vector<QSize>& sizes = m_LineScratch.m_Sizes;
    sizes.assign(cells.size(), QSize());
    // Rounds up, so three cells at two per row need 2 rows. A container without cells still gets
    // one row for its label.
    const int lineCount = count > 0 ? (count + perLine - 1) / perLine : 1;
    std::vector<int>& lineHeights = m_LineScratch.m_LineHeights;
    lineHeights.assign(static_cast<std::size_t>(lineCount), m_RowHeight);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        labelWidths[i] = std::min(fullLabels[i], cellWidth / 2);
        sizes[i] = WidgetSize(cells[i], std::max(1, cellWidth - labelWidths[i]), m_FieldHeight);
        int& lineHeight = lineHeights[i / static_cast<std::size_t>(perLine)];
        lineHeight = std::max(lineHeight, sizes[i].height() + 4);
    }
    int height = 0;
    for (int lineHeight : lineHeights)
        height += lineHeight;
    // A height set on the container acts as a minimum; the surplus stays empty below the cells.
    if (container->m_Size.m_Height > 0)
        height = std::max(height, container->m_Size.m_Height);

    // One painted line spans all wrapped rows. The reference is used up before nested nodes are
    // laid out, as their lines could invalidate it.
    sLine& line = AddLine(container, y, height, depth);
    line.m_FirstCell = m_Cells.size();
    line.m_CellCount = cells.size();

    int cellY = y;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::size_t row = i / static_cast<std::size_t>(perLine);
        const int column = static_cast<int>(i % static_cast<std::size_t>(perLine));
        // The first cell of a wrapped row moves down by the height of the row before it.
        if (i > 0 && column == 0)
            cellY += lineHeights[row - 1];
        const int cellHeight = lineHeights[row];
        const int cellX = valueX + column * (cellWidth + gap);
        sCell cell;
        cell.m_Label = QRect(cellX, cellY, labelWidths[i], cellHeight);
        cell.m_pHolder = cells[i];
        m_Cells.push_back(cell);
        sInspectorHolder* holder = cells[i];
        // The holder's rectangle is the whole cell, label included, which is what HitTest checks;
        // the widget gets a smaller rectangle of its own.
        holder->m_X = cellX;
        holder->m_Y = cellY;
        holder->m_Width = cellWidth;
        holder->m_Height = cellHeight;
        const QPoint at(cellX + labelWidths[i], cellY + (cellHeight - sizes[i].height()) / 2);
        d->m_NearRows.Place(holder, QRect(at, sizes[i]));
    }

    container->m_X = labelX;
    container->m_Y = y;
    container->m_Width = m_Width - labelX;
    y += height;
    // Anything but rows inside a single line goes below it, one level in.
    if (!others.empty())
        y = LayoutChildren(others, 0, y, m_Width, depth + 1);
    // Includes the nested nodes below, unlike the painted line's height, which stops after the
    // cells.
    container->m_Height = y - container->m_Y;
    return y;
}

// The 6 added pixels separate label and widget; a cell without a label gets no such gap.
int CQTInspectorLayout::CellLabelWidth(const std::string& label)
{
    if (label.empty())
        return 0;
    auto it = m_CellLabelWidths.find(label);
    if (it == m_CellLabelWidths.end()) {
        const int width = QFontMetrics(m_SmallFont).horizontalAdvance(QString::fromStdString(label)) + 6;
        it = m_CellLabelWidths.emplace(label, width).first;
    }
    return it->second;
}

int CQTInspectorLayout::MinimumFieldWidth() const
{
    // Four digits and the field's frame and text margins (CInspectorStyle::FieldTextRect).
    const CQTInspectorView* q = d->q;
    const int frame = q->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, q);
    // With digits 28 wide in total and a frame of 1, this gives 28 + 6 + 2 = 36.
    return q->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 2 * (frame + 2) + 2;
}

// A cell has no line of its own, so its container is looked up instead.
std::size_t CQTInspectorLayout::LineOf(const sInspectorElement* node) const
{
    if (!node)
        return kNoLine;
    if (node->m_pParent && node->m_pParent->m_Kind == CInspectorView::eSingleLineContainer
        && node->m_Kind == CInspectorView::eRow)
        node = node->m_pParent;
    // Lines are sorted by position and a laid-out node knows its own: look
    // there first, then everywhere (a node not laid out since it moved).
    auto at = FirstLineBelow(node->m_Y);
    if (at != m_Lines.end() && at->m_pNode == node)
        return static_cast<std::size_t>(at - m_Lines.begin());
    // A node inside a folded group ends up here with old coordinates and is not found, at the cost
    // of a full scan.
    for (std::size_t i = 0; i < m_Lines.size(); ++i) {
        if (m_Lines[i].m_pNode == node)
            return i;
    }
    return kNoLine;
}

// The index must be valid; it is not checked. A label indented past the column gets width 0 rather
// than a negative one.
QRect CQTInspectorLayout::LabelRect(std::size_t index) const
{
    const sLine& line = m_Lines[index];
    const sInspectorElement* node = line.m_pNode;
    if (node->m_Kind == CInspectorView::eGroup) {
        const int x = node->m_X + m_Indent;
        return QRect(x, line.m_Y, std::max(0, m_Width - m_Margin - x), m_RowHeight);
    }
    // A tall row (a text field, a nested inspector) keeps its label beside its first line.
    const int right = d->m_LabelColumn.Width() - 6;
    // The 6 pixels kept free before the divider are the same 6 that MeasureLongestLabel adds to
    // the longest label.
    return QRect(node->m_X, line.m_Y, std::max(0, right - node->m_X), std::min(line.m_Height, m_RowHeight));
}

QRect CQTInspectorLayout::LockRect(std::size_t index) const
{
    const sLine& line = m_Lines[index];
    const int side = std::min(16, m_RowHeight - 6);
    // With a row height of 24, the square is 16 wide and starts 4 below the line's top; a row
    // height of 20 shrinks it to 14.
    return QRect(m_Width - m_Margin - side - 2, line.m_Y + (m_RowHeight - side) / 2, side, side);
}

// Unlike LineOf, this has no full scan to fall back on: a node whose stored position is out of
// date yields an empty rectangle. A cell on a wrapped row lies below its line's top, but the
// search still starts at that line because its height covers the cell.
QRect CQTInspectorLayout::LabelRectOf(const sInspectorElement* node) const
{
    if (!node)
        return QRect();
    // Lines are sorted by position: the node's line is the one at its top
    // (a cell shares its line's top).
    for (auto it = FirstLineBelow(node->m_Y); it != m_Lines.end() && it->m_Y <= node->m_Y; ++it) {
        const std::size_t i = static_cast<std::size_t>(it - m_Lines.begin());
        const sLine& line = *it;
        if (line.m_pNode == node)
            return LabelRect(i);
        for (std::size_t cell = 0; cell < line.m_CellCount; ++cell) {
            const sCell& entry = m_Cells[line.m_FirstCell + cell];
            if (entry.m_pHolder == node)
                return entry.m_Label.adjusted(0, 0, -4, 0);
        }
    }
    return QRect();
}

CInspectorView::sInspectorElement* CQTInspectorLayout::HitTest(const QPoint& point) const
{
    auto it = FirstLineBelow(point.y());
    // FirstLineBelow can return a line that starts further down when the point lies in the room of
    // a deferred node, so the top is checked too.
    if (it == m_Lines.end() || it->m_Y > point.y() || point.x() < 0 || point.x() >= m_Width)
        return nullptr;
    for (std::size_t i = 0; i < it->m_CellCount; ++i) {
        sInspectorHolder* holder = m_Cells[it->m_FirstCell + i].m_pHolder;
        if (point.x() >= holder->m_X && point.x() < holder->m_X + holder->m_Width && point.y() >= holder->m_Y
            && point.y() < holder->m_Y + holder->m_Height)
            return holder;
    }
    // Points in the gaps between cells, or on the container's own label, count as the container.
    return it->m_pNode;
}
