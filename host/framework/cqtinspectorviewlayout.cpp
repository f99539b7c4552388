// CQTInspectorView: placing groups, rows and single-line containers, and their widgets.
#include "cqtinspectorview.h"

#include "cinspectordatawidget.h"
#include "cinspectorstyle.h"
#include "cqtinspectorview_p.h"

#include <QFontMetrics>
#include <QStyle>

#include <algorithm>
#include <array>

namespace {

// Labels are measured with a table of character widths: a refill of
// thousands of rows then costs no text layout per label. Kerning is left out;
// the column keeps a few pixels to spare.
class LabelMeasure {
public:
    explicit LabelMeasure(const QFontMetrics& metrics) : m_Metrics(metrics)
    {
        for (int c = 0; c < 128; ++c)
            m_Ascii[static_cast<std::size_t>(c)] = metrics.horizontalAdvance(QChar(c));
    }
    int Width(const std::string& label) const
    {
        int width = 0;
        for (char c : label) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 128)
                return m_Metrics.horizontalAdvance(QString::fromStdString(label));
            width += m_Ascii[byte];
        }
        return width;
    }

private:
    const QFontMetrics& m_Metrics;
    std::array<int, 128> m_Ascii{};
};

void Measure(const std::vector<CInspectorView::sInspectorElement*>& nodes, const LabelMeasure& measure, int x,
             int indent, int cap, bool cells, int& longest)
{
    for (const CInspectorView::sInspectorElement* node : nodes) {
        // A group's header spans the line; a container's rows are cells
        // with small labels of their own, the rest goes below it.
        if (node->m_Kind == CInspectorView::eGroup) {
            Measure(node->m_Children, measure, x + indent, indent, cap, false, longest);
            continue;
        }
        if (node->m_Kind == CInspectorView::eRow && cells)
            continue;
        if (!node->m_Label.empty())
            longest = std::max(longest, x + std::min(cap, measure.Width(node->m_Label)));
        if (node->m_Kind == CInspectorView::eSingleLineContainer)
            Measure(node->m_Children, measure, x + indent, indent, cap, true, longest);
    }
}

} // namespace

int CQTInspectorView::MeasureLongestLabel(const std::vector<sInspectorElement*>& nodes, const QFontMetrics& metrics,
                                          int margin, int indent)
{
    // Past about 28 characters a label is cut rather than widening the column.
    const int cap = metrics.averageCharWidth() * 28;
    int longest = 0;
    Measure(nodes, LabelMeasure(metrics), margin, indent, cap, false, longest);
    // The gap before the divider (LabelRect) and a little room for kerning.
    return longest > 0 ? longest + 6 + 4 : 0;
}

int CQTInspectorView::LabelColumn(const LayoutState& state, int width, int charWidth, int markRoom)
{
    const int minLabel = std::min(width / 2, std::max(60, charWidth * 10));
    const int minValue = std::min(width / 2, 80);
    int column = static_cast<int>(width * state.m_LabelShare);
    if (!state.m_bLabelDragged) {
        // Wide enough for the labels, and no wider: the room goes to the fields.
        // A narrow dock lets the labels have a little more than a third.
        const int most = width < 360 ? width * 45 / 100 : width / 3;
        const int longest = state.m_LongestLabel > 0 ? state.m_LongestLabel + markRoom : 0;
        column = std::min(longest, std::max(most, minLabel));
    }
    return std::max(minLabel, std::min(column, width - minValue));
}

void CQTInspectorView::DoLayout()
{
    LayoutState& state = *m_pLayout;
    state.ClearLines();
    const int width = std::max(1, this->width());
    state.m_Width = width;
    state.m_RowHeight = CInspectorStyle::RowHeight(this);
    state.m_FieldHeight = CInspectorStyle::FieldHeight(this);
    state.m_Indent = std::max(12, fontMetrics().height());
    state.m_Margin = 4;
    if (m_bStructureChanged || !state.m_bLabelsMeasured || state.m_MeasuredFont != font()) {
        state.m_LongestLabel = MeasureLongestLabel(m_TopLevel, fontMetrics(), state.m_Margin, state.m_Indent);
        state.m_bLabelsMeasured = true;
        state.m_MeasuredFont = font();
    }
    // Rows of a view with a row extension may carry a mark at the right of their label.
    const int markRoom = GetRowExtension() ? kLabelMarkBox + 2 : 0;
    state.m_LabelColumn = LabelColumn(state, width, fontMetrics().averageCharWidth(), markRoom);
    UpdateNearBand();
    state.m_SmallFont = font();
    if (state.m_SmallFont.pointSizeF() > 0)
        state.m_SmallFont.setPointSizeF(state.m_SmallFont.pointSizeF() * 0.85);
    else if (state.m_SmallFont.pixelSize() > 0)
        state.m_SmallFont.setPixelSize(std::max(8, state.m_SmallFont.pixelSize() * 85 / 100));

    m_ContentHeight = LayoutChildren(m_TopLevel, 0, 0, width, 0);

    m_LayoutWidth = width;
    m_bDirty = false;
    m_bStructureChanged = false;
}

int CQTInspectorView::LayoutChildren(const std::vector<sInspectorElement*>& children, int x, int y, int width,
                                     int depth)
{
    LayoutState& state = *m_pLayout;
    bool alternate = false;
    for (sInspectorElement* node : children) {
        switch (node->m_Kind) {
        case eGroup: {
            LayoutState::sLine line;
            line.m_Y = y;
            line.m_Height = state.m_RowHeight;
            line.m_pNode = node;
            line.m_Depth = depth;
            state.m_Lines.push_back(line);
            node->m_X = x + state.m_Margin + depth * state.m_Indent;
            node->m_Y = y;
            node->m_Width = width - node->m_X;
            y += state.m_RowHeight;
            if (node->m_bExpanded)
                y = LayoutChildren(node->m_Children, x, y, width, depth + 1);
            else
                HideSubtree(node->m_Children);
            node->m_Height = y - node->m_Y;
            // Shading starts afresh below each group.
            alternate = false;
            break;
        }
        case eSingleLineContainer: {
            const std::size_t first = state.m_Lines.size();
            y = LayoutLine(node, y, depth);
            state.m_Lines[first].m_bAlternate = alternate;
            alternate = !alternate;
            break;
        }
        case eRow: {
            const std::size_t first = state.m_Lines.size();
            y = LayoutRow(static_cast<sInspectorHolder*>(node), y, depth);
            state.m_Lines[first].m_bAlternate = alternate;
            alternate = !alternate;
            break;
        }
        }
    }
    return y;
}

// Width and height a row's widget gets inside an area of that width.
static QSize WidgetSize(CInspectorView::sInspectorHolder* holder, int available, int fallbackHeight)
{
    CInspectorDataWidget* widget = holder->m_pWidget;
    int width = holder->m_Size.m_Width > 0 ? holder->m_Size.m_Width : (widget ? widget->GetRequiredWidth() : -1);
    // A widget whose horizontal size policy expands (a text field) takes its
    // required width as a minimum and fills the value column.
    QWidget* qwidget = widget && holder->m_Size.m_Width <= 0 ? widget->GetQWidget() : nullptr;
    if (qwidget && (qwidget->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag))
        width = std::max(width, available);
    if (width < 0 || width > available)
        width = available;
    int height = holder->m_Size.m_Height > 0 ? holder->m_Size.m_Height
                                             : (widget ? widget->GetRequiredHeight(width) : fallbackHeight);
    if (height <= 0)
        height = fallbackHeight;
    return QSize(std::max(1, width), height);
}

int CQTInspectorView::LayoutRow(sInspectorHolder* holder, int y, int depth)
{
    LayoutState& state = *m_pLayout;
    const int labelX = state.m_Margin + depth * state.m_Indent;
    // A row without a label gives its widget the whole line.
    const int valueX = holder->m_Label.empty() ? labelX : std::max(state.m_LabelColumn, labelX);
    const int available = std::max(1, state.m_Width - state.m_Margin - valueX);
    const QSize size = WidgetSize(holder, available, state.m_FieldHeight);
    const int height = std::max(state.m_RowHeight, size.height() + 4);

    LayoutState::sLine line;
    line.m_Y = y;
    line.m_Height = height;
    line.m_pNode = holder;
    line.m_Depth = depth;
    state.m_Lines.push_back(line);

    holder->m_X = labelX;
    holder->m_Y = y;
    holder->m_Width = state.m_Width - labelX;
    holder->m_Height = height;
    PlaceWidget(holder, QRect(QPoint(valueX, y + (height - size.height()) / 2), size));
    return y + height;
}

int CQTInspectorView::LayoutLine(sInspectorElement* container, int y, int depth)
{
    LayoutState& state = *m_pLayout;
    const int labelX = state.m_Margin + depth * state.m_Indent;
    const int valueX = container->m_Label.empty() ? labelX : std::max(state.m_LabelColumn, labelX);
    const int available = std::max(1, state.m_Width - state.m_Margin - valueX);

    std::vector<sInspectorHolder*> cells;
    std::vector<sInspectorElement*> others;
    for (sInspectorElement* child : container->m_Children) {
        if (child->m_Kind == eRow)
            cells.push_back(static_cast<sInspectorHolder*>(child));
        else
            others.push_back(child);
    }

    // The sub-rows share the value column evenly; each shows its label small
    // before its widget. Where the fields would get narrower than a few
    // characters, the cells go on further lines, in columns.
    const int gap = 6;
    const int count = static_cast<int>(cells.size());
    const QFontMetrics small(state.m_SmallFont);
    std::vector<int> fullLabels(cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::string& label = cells[i]->m_Label;
        fullLabels[i] = label.empty() ? 0 : small.horizontalAdvance(QString::fromStdString(label)) + 6;
    }
    const int minField = MinimumFieldWidth();
    int perLine = std::max(1, count);
    int cellWidth = available;
    for (;; --perLine) {
        cellWidth = std::max(1, (available - (perLine - 1) * gap) / perLine);
        bool fits = true;
        for (std::size_t i = 0; i < cells.size() && fits; ++i)
            fits = cellWidth - std::min(fullLabels[i], cellWidth / 2) >= minField;
        if (fits || perLine == 1)
            break;
    }
    std::vector<int> labelWidths(cells.size());
    std::vector<QSize> sizes(cells.size());
    const int lineCount = count > 0 ? (count + perLine - 1) / perLine : 1;
    std::vector<int> lineHeights(static_cast<std::size_t>(lineCount), state.m_RowHeight);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        labelWidths[i] = std::min(fullLabels[i], cellWidth / 2);
        sizes[i] = WidgetSize(cells[i], std::max(1, cellWidth - labelWidths[i]), state.m_FieldHeight);
        int& lineHeight = lineHeights[i / static_cast<std::size_t>(perLine)];
        lineHeight = std::max(lineHeight, sizes[i].height() + 4);
    }
    int height = 0;
    for (int lineHeight : lineHeights)
        height += lineHeight;
    if (container->m_Size.m_Height > 0)
        height = std::max(height, container->m_Size.m_Height);

    LayoutState::sLine line;
    line.m_Y = y;
    line.m_Height = height;
    line.m_pNode = container;
    line.m_Depth = depth;
    line.m_FirstCell = state.m_Cells.size();
    line.m_CellCount = cells.size();
    state.m_Lines.push_back(line);

    int cellY = y;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const std::size_t row = i / static_cast<std::size_t>(perLine);
        const int column = static_cast<int>(i % static_cast<std::size_t>(perLine));
        if (i > 0 && column == 0)
            cellY += lineHeights[row - 1];
        const int cellHeight = lineHeights[row];
        const int cellX = valueX + column * (cellWidth + gap);
        LayoutState::sCell cell;
        cell.m_Label = QRect(cellX, cellY, labelWidths[i], cellHeight);
        cell.m_pHolder = cells[i];
        state.m_Cells.push_back(cell);
        sInspectorHolder* holder = cells[i];
        holder->m_X = cellX;
        holder->m_Y = cellY;
        holder->m_Width = cellWidth;
        holder->m_Height = cellHeight;
        const QPoint at(cellX + labelWidths[i], cellY + (cellHeight - sizes[i].height()) / 2);
        PlaceWidget(holder, QRect(at, sizes[i]));
    }

    container->m_X = labelX;
    container->m_Y = y;
    container->m_Width = state.m_Width - labelX;
    y += height;
    // Anything but rows inside a single line goes below it, one level in.
    if (!others.empty())
        y = LayoutChildren(others, 0, y, state.m_Width, depth + 1);
    container->m_Height = y - container->m_Y;
    return y;
}

int CQTInspectorView::MinimumFieldWidth() const
{
    // Four digits and the field's frame and text margins (CInspectorStyle::FieldTextRect).
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    return fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 2 * (frame + 2) + 2;
}

void CQTInspectorView::PlaceWidget(sInspectorHolder* holder, const QRect& rect)
{
    CInspectorDataWidget* widget = holder->m_pWidget;
    if (!widget)
        return;
    QWidget* qtWidget = widget->GetQWidget();
    if (!qtWidget || qtWidget->size() != rect.size())
        widget->ResizeWidget(rect.width(), rect.height());
    if (!qtWidget || qtWidget->pos() != rect.topLeft())
        widget->MoveWidget(rect.x(), rect.y());
    if (!qtWidget) {
        widget->Show();
        m_bShownInLayout = true;
        return;
    }
    // A row far from what can be seen keeps its place but stays hidden until
    // it comes near; one shown stays shown. A row not shown yet is the view's
    // child or waits in a far-row holder.
    const bool waiting = qtWidget->parentWidget() != this;
    holder->m_bFar = !qtWidget->isVisible() && !IsNear(rect);
    if (holder->m_bFar) {
        // One in the view stays there, hidden explicitly (it would show with the view).
        if (!waiting && !qtWidget->isHidden())
            widget->Hide();
        return;
    }
    if (waiting)
        BringIn(qtWidget);
    WatchRow(holder);
    if (qtWidget->isHidden()) {
        widget->Show();
        m_bShownInLayout = true;
    }
}

void CQTInspectorView::HideSubtree(const std::vector<sInspectorElement*>& nodes)
{
    for (sInspectorElement* node : nodes) {
        if (node->m_Kind == eRow) {
            auto* holder = static_cast<sInspectorHolder*>(node);
            holder->m_bFar = false; // hidden by the tree now, not for distance
            CInspectorDataWidget* widget = holder->m_pWidget;
            QWidget* qtWidget = widget ? widget->GetQWidget() : nullptr;
            if (widget && (!qtWidget || !qtWidget->isHidden()))
                widget->Hide();
        }
        HideSubtree(node->m_Children);
    }
}
