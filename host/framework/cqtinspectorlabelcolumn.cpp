// CQTInspectorLabelColumn: measuring labels, sizing the label column, dragging its divider.
#include "cqtinspectorlabelcolumn.h"

#include "cqtinspectorviewprivate.h"

#include <QFontMetrics>

#include <algorithm>
#include <array>
#include <cstdlib>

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
        if (node->m_Kind == CInspectorView::eDeferred) {
            const std::string& hint = static_cast<const CInspectorView::sInspectorDeferred*>(node)->m_LabelHint;
            if (!hint.empty())
                longest = std::max(longest, x + std::min(cap, measure.Width(hint)));
            continue;
        }
        if (!node->m_Label.empty())
            longest = std::max(longest, x + std::min(cap, measure.Width(node->m_Label)));
        if (node->m_Kind == CInspectorView::eSingleLineContainer)
            Measure(node->m_Children, measure, x + indent, indent, cap, true, longest);
    }
}

} // namespace

CQTInspectorLabelColumn::CQTInspectorLabelColumn(CQTInspectorViewPrivate* d) : d(d) {}

int CQTInspectorLabelColumn::MeasureLongestLabel(const std::vector<sInspectorElement*>& nodes,
                                                 const QFontMetrics& metrics, int margin, int indent)
{
    // Past about 28 characters a label is cut rather than widening the column.
    const int cap = metrics.averageCharWidth() * 28;
    int longest = 0;
    Measure(nodes, LabelMeasure(metrics), margin, indent, cap, false, longest);
    // The gap before the divider (LabelRect) and a little room for kerning.
    return longest > 0 ? longest + 6 + 4 : 0;
}

int CQTInspectorLabelColumn::Compute(int width, int charWidth, int markRoom) const
{
    const int minLabel = std::min(width / 2, std::max(60, charWidth * 10));
    const int minValue = std::min(width / 2, 80);
    int column = static_cast<int>(width * m_Share);
    if (!m_bDragged) {
        // Wide enough for the labels, and no wider: the room goes to the fields.
        // A narrow dock lets the labels have a little more than a third.
        const int most = width < 360 ? width * 45 / 100 : width / 3;
        const int longest = m_LongestLabel > 0 ? m_LongestLabel + markRoom : 0;
        column = std::min(longest, std::max(most, minLabel));
    }
    return std::max(minLabel, std::min(column, width - minValue));
}

void CQTInspectorLabelColumn::Update(int width, bool treeChanged, int margin, int indent)
{
    const CQTInspectorView* q = d->q;
    if (treeChanged || !m_bMeasured || m_MeasuredFont != q->font()) {
        m_LongestLabel = MeasureLongestLabel(q->GetTopLevel(), q->fontMetrics(), margin, indent);
        m_bMeasured = true;
        m_MeasuredFont = q->font();
    }
    m_Column = Compute(width, q->fontMetrics().averageCharWidth(), d->m_RowInput.MarkRoom());
}

bool CQTInspectorLabelColumn::IsOnDivider(const sInspectorElement* node, int x) const
{
    return node && !node->m_Label.empty() && node->m_Kind != CInspectorView::eGroup
        && std::abs(x - (m_Column - 3)) <= 3;
}

bool CQTInspectorLabelColumn::DragTo(int x)
{
    if (!m_bDragging)
        return false;
    const double share = static_cast<double>(x + 3) / std::max(1, d->m_Layout.Width());
    m_Share = std::clamp(share, 0.15, 0.85);
    m_bDragged = true;
    d->q->DirtyView();
    return true;
}

bool CQTInspectorLabelColumn::EndDrag()
{
    if (!m_bDragging)
        return false;
    m_bDragging = false;
    d->q->RecomputeLayout();
    return true;
}
