// CQTInspectorDeferredRows: making deferred rows near what can be seen, beside the keyboard, or all at once.
#include "cqtinspectordeferredrows.h"

#include "cqtinspectorviewprivate.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// Depth-first list of the tree, in the order the lines are shown.
void Flatten(const std::vector<CInspectorView::sInspectorElement*>& nodes,
             std::vector<CInspectorView::sInspectorElement*>& out)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        out.push_back(node);
        Flatten(node->m_Children, out);
    }
}

} // namespace

CQTInspectorDeferredRows::CQTInspectorDeferredRows(CQTInspectorViewPrivate* d) : d(d) {}

int CQTInspectorDeferredRows::HeightOf(const sInspectorDeferred* node) const
{
    const long long lines = std::max(1, node->m_Lines);
    if (m_BuiltLines <= 0)
        return static_cast<int>(std::min<long long>(lines * d->m_Layout.RowHeight(), 1 << 28));
    return static_cast<int>(std::clamp<long long>(lines * m_BuiltHeight / m_BuiltLines, 1, 1 << 28));
}

CInspectorView::sInspectorElement* CQTInspectorDeferredRows::NextNear() const
{
    for (sInspectorElement* node : d->m_Layout.DeferredNodes()) {
        if (d->m_NearRows.IsNearSpan(node->m_Y, node->m_Y + node->m_Height - 1))
            return node;
    }
    return nullptr;
}

void CQTInspectorDeferredRows::BuildNear()
{
    CQTInspectorView* q = d->q;
    if (m_bBuilding || d->IsTearingDown() || d->m_Layout.IsInLayout() || !q->HasDeferredRows())
        return;
    // A screen reader reaches every row: they are all made.
    if (!CQTInspectorNearRows::UsesBand()) {
        BuildAll();
        return;
    }
    // Each build deletes a deferred node: the walk ends.
    while (sInspectorElement* node = NextNear()) {
        if (!BuildOne(node))
            break;
    }
}

bool CQTInspectorDeferredRows::BuildOne(sInspectorElement* node)
{
    CQTInspectorView* q = d->q;
    CQTInspectorLayout& layout = d->m_Layout;
    // The first row at the top of what can be seen stays where it is on
    // screen, whatever the rows made above it take (not during a refill,
    // which puts the scroll position back itself).
    QScrollArea* area = q->isVisible() && !d->m_Refill.HasSavedScroll() ? d->HostScrollArea() : nullptr;
    QPointer<QWidget> anchor;
    int anchorOffset = 0;
    if (area) {
        const int top = area->verticalScrollBar()->value();
        const std::vector<CQTInspectorLayout::sLine>& lines = layout.Lines();
        for (auto it = layout.FirstLineBelow(top); it != lines.end() && !anchor; ++it) {
            if (it->m_pNode->m_Kind != CInspectorView::eRow)
                continue;
            anchor = RowQtWidget(static_cast<CInspectorView::sInspectorHolder*>(it->m_pNode));
            anchorOffset = it->m_Y - top;
        }
    }

    const auto* deferred = static_cast<const sInspectorDeferred*>(node);
    const int lines = deferred->m_Lines;
    const int estimate = HeightOf(deferred);
    const int before = layout.ContentHeight();
    const int perLineBefore = m_BuiltLines > 0 ? static_cast<int>(m_BuiltHeight / m_BuiltLines) : 0;

    m_bBuilding = true;
    const bool built = q->BuildDeferredRows(node);
    if (built) {
        q->RemoveEmptyGroups();
        q->RecomputeLayout();
        // What the rows took: the content's growth beyond the estimate.
        m_BuiltHeight += std::max(0, layout.ContentHeight() - before + estimate);
        m_BuiltLines += lines;
        const int perLine = static_cast<int>(m_BuiltHeight / m_BuiltLines);
        if (perLine != perLineBefore)
            q->RecomputeLayout(); // the rows not made yet take the new height
    }
    m_bBuilding = false;

    if (area && anchor) {
        auto it = d->m_Rows.find(anchor.data());
        if (it != d->m_Rows.end()) {
            QScrollBar* bar = area->verticalScrollBar();
            const int wanted = it->second->m_Y - anchorOffset;
            if (bar->value() != wanted)
                bar->setValue(wanted);
        }
    }
    return built;
}

void CQTInspectorDeferredRows::BuildBeside(const sInspectorElement* node, bool next)
{
    CQTInspectorView* q = d->q;
    if (m_bBuilding || d->IsTearingDown() || !q->HasDeferredRows())
        return;
    std::vector<sInspectorElement*> nodes;
    for (;;) {
        nodes.clear();
        Flatten(q->GetTopLevel(), nodes);
        std::ptrdiff_t at = next ? -1 : static_cast<std::ptrdiff_t>(nodes.size());
        if (node) {
            const auto found = std::find(nodes.begin(), nodes.end(), node);
            if (found == nodes.end())
                return;
            at = found - nodes.begin();
        }
        sInspectorElement* deferred = nullptr;
        const std::ptrdiff_t step = next ? 1 : -1;
        for (std::ptrdiff_t i = at + step; i >= 0 && i < static_cast<std::ptrdiff_t>(nodes.size()); i += step) {
            sInspectorElement* candidate = nodes[static_cast<std::size_t>(i)];
            if (candidate->m_Kind == CInspectorView::eRow)
                return;
            if (candidate->m_Kind == CInspectorView::eDeferred) {
                deferred = candidate;
                break;
            }
        }
        if (!deferred || !BuildOne(deferred))
            return;
    }
}

void CQTInspectorDeferredRows::BuildAll()
{
    CQTInspectorView* q = d->q;
    if (m_bBuilding || d->IsTearingDown() || !q->HasDeferredRows())
        return;
    // The layout below shows the rows; a layout running around this call
    // does the rest of its work itself.
    m_bBuilding = true;
    q->CInspectorView::BuildAllDeferredRows();
    q->RemoveEmptyGroups();
    q->RecomputeLayout();
    m_bBuilding = false;
}
