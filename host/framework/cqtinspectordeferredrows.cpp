// CQTInspectorDeferredRows: making deferred rows near what can be seen, beside the keyboard, or all at once.
#include "cqtinspectordeferredrows.h"

#include "cinspectorfocus.h"
#include "cqtinspectorviewprivate.h"
#include "iinplaceeditsink.h"

#include <QApplication>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// The height the layout gave the deferred nodes among nodes and below them
// (read from the nodes: the layout's own list goes with any change of the tree).
long long DeferredHeight(const std::vector<CInspectorView::sInspectorElement*>& nodes)
{
    long long height = 0;
    for (const CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eDeferred)
            height += node->m_Height;
        height += DeferredHeight(node->m_Children);
    }
    return height;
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
    if (m_bBuilding || d->IsTearingDown() || d->m_Layout.IsInLayout())
        return;
    // A screen reader reaches every row: they are all made.
    if (!CQTInspectorNearRows::UsesBand()) {
        BuildAll();
        return;
    }
    // Once every block is made, those far away still go back.
    if (!q->HasDeferredRows()) {
        RecycleFar();
        return;
    }
    // Each build deletes a deferred node: the walk ends.
    while (sInspectorElement* node = NextNear()) {
        if (!BuildOne(node))
            break;
    }
    RecycleFar();
}

CQTInspectorDeferredRows::sAnchor CQTInspectorDeferredRows::TakeAnchor() const
{
    // Not during a refill, which puts the scroll position back itself.
    sAnchor anchor;
    QScrollArea* area = d->q->isVisible() && !d->m_Refill.HasSavedScroll() ? d->HostScrollArea() : nullptr;
    if (!area)
        return anchor;
    const CQTInspectorLayout& layout = d->m_Layout;
    const int top = area->verticalScrollBar()->value();
    const std::vector<CQTInspectorLayout::sLine>& lines = layout.Lines();
    for (auto it = layout.FirstLineBelow(top); it != lines.end(); ++it) {
        if (it->m_pNode->m_Kind != CInspectorView::eRow)
            continue;
        anchor.m_pRow = RowQtWidget(static_cast<CInspectorView::sInspectorHolder*>(it->m_pNode));
        anchor.m_Offset = it->m_Y - top;
        break;
    }
    return anchor;
}

void CQTInspectorDeferredRows::KeepAnchor(const sAnchor& anchor) const
{
    QScrollArea* area = anchor.m_pRow ? d->HostScrollArea() : nullptr;
    if (!area)
        return;
    auto it = d->m_Rows.find(anchor.m_pRow.data());
    if (it == d->m_Rows.end())
        return;
    QScrollBar* bar = area->verticalScrollBar();
    const int wanted = it->second->m_Y - anchor.m_Offset;
    if (bar->value() != wanted)
        bar->setValue(wanted);
}

bool CQTInspectorDeferredRows::MakeRows(sInspectorElement* node)
{
    CQTInspectorView* q = d->q;
    auto* deferred = static_cast<sInspectorDeferred*>(node);
    sBuilt built;
    built.m_pParent = deferred->m_pParent;
    built.m_Build = deferred->m_Build;
    built.m_Lines = deferred->m_Lines;
    built.m_LabelHint = deferred->m_LabelHint;
    const std::vector<sInspectorElement*>& siblings = built.m_pParent ? built.m_pParent->m_Children : q->GetTopLevel();
    const auto at = std::find(siblings.begin(), siblings.end(), node);
    const std::size_t index = static_cast<std::size_t>(at - siblings.begin());
    const std::size_t countBefore = siblings.size();
    if (!q->BuildDeferredRows(node))
        return false;
    q->RemoveEmptyGroups();
    // The nodes the build added stand where the deferred node stood (the
    // siblings before it hold rows, so the clean-up above left them).
    const std::size_t added = siblings.size() + 1 - std::min(countBefore, siblings.size() + 1);
    for (std::size_t i = index; i < index + added && i < siblings.size(); ++i)
        built.m_Nodes.push_back(siblings[i]);
    if (!built.m_Nodes.empty() && built.m_Build)
        m_Built.push_back(std::move(built));
    return true;
}

bool CQTInspectorDeferredRows::BuildOne(sInspectorElement* node)
{
    CQTInspectorView* q = d->q;
    CQTInspectorLayout& layout = d->m_Layout;
    const sAnchor anchor = TakeAnchor();
    const int lines = static_cast<sInspectorDeferred*>(node)->m_Lines;
    // The rows made so far, without what the layout gives rows not made yet.
    const long long before = layout.ContentHeight() - DeferredHeight(q->GetTopLevel());
    const int perLineBefore = m_BuiltLines > 0 ? static_cast<int>(m_BuiltHeight / m_BuiltLines) : 0;

    m_bBuilding = true;
    const bool made = MakeRows(node);
    if (made) {
        q->RecomputeLayout();
        // What the rows took: the growth of the rows made, not counting the
        // rows the build deferred in turn (a long array's elements), which
        // the layout gives an estimate.
        const long long after = layout.ContentHeight() - DeferredHeight(q->GetTopLevel());
        m_BuiltHeight += std::max(0LL, after - before);
        m_BuiltLines += lines;
        const int perLine = static_cast<int>(m_BuiltHeight / m_BuiltLines);
        if (perLine != perLineBefore)
            q->RecomputeLayout(); // the rows not made yet take the new height
    }
    m_bBuilding = false;
    KeepAnchor(anchor);
    return made;
}

bool CQTInspectorDeferredRows::BuildAbove(int y, std::size_t most)
{
    CQTInspectorView* q = d->q;
    if (m_bBuilding || d->IsTearingDown() || !q->HasDeferredRows())
        return false;
    // Taken first: each build clears the layout's list.
    std::vector<sInspectorElement*> above;
    for (sInspectorElement* node : d->m_Layout.DeferredNodes()) {
        if (node->m_Y < y && above.size() < most)
            above.push_back(node);
    }
    if (above.empty())
        return false;
    // One layout for them all; they go back to be made again as the others do.
    m_bBuilding = true;
    for (sInspectorElement* node : above)
        MakeRows(node);
    q->RecomputeLayout();
    m_bBuilding = false;
    return true;
}

void CQTInspectorDeferredRows::BuildToward(int y, const std::function<bool()>& found)
{
    // Blocks an estimate can be wrong by.
    const int kMostBlocks = 16;
    for (int i = 0; i < kMostBlocks && !found(); ++i) {
        if (m_bBuilding || d->IsTearingDown() || !d->q->HasDeferredRows())
            return;
        sInspectorElement* nearest = nullptr;
        long long best = 0;
        for (sInspectorElement* node : d->m_Layout.DeferredNodes()) {
            const long long below = static_cast<long long>(node->m_Y) - y;
            const long long above = static_cast<long long>(y) - (node->m_Y + node->m_Height);
            const long long distance = std::max<long long>({0, below, above});
            if (!nearest || distance < best) {
                nearest = node;
                best = distance;
            }
        }
        if (!nearest || !BuildOne(nearest))
            return;
    }
}

namespace {

// Whether node or one of its parents is among nodes.
bool IsWithin(const CInspectorView::sInspectorElement* node,
              const std::vector<CInspectorView::sInspectorElement*>& nodes)
{
    for (; node; node = node->m_pParent) {
        if (std::find(nodes.begin(), nodes.end(), node) != nodes.end())
            return true;
    }
    return false;
}

// Whether a row below nodes holds an entry its element has not taken.
bool HoldsPendingEntry(const std::vector<CInspectorView::sInspectorElement*>& nodes)
{
    for (const CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eRow) {
            const auto* holder = static_cast<const CInspectorView::sInspectorHolder*>(node);
            const auto* sink = dynamic_cast<const IInPlaceEditSink*>(holder->m_pWidget);
            if (sink && sink->HasPendingEntry())
                return true;
        }
        if (HoldsPendingEntry(node->m_Children))
            return true;
    }
    return false;
}

} // namespace

void CQTInspectorDeferredRows::ForgetRowsHolding(const sInspectorElement* node)
{
    const auto gone = std::remove_if(m_Built.begin(), m_Built.end(),
                                     [node](const sBuilt& built) { return IsWithin(node, built.m_Nodes); });
    m_Built.erase(gone, m_Built.end());
}

bool CQTInspectorDeferredRows::IsBusy(const std::vector<CInspectorView::sInspectorElement*>& nodes) const
{
    // The keyboard's header and line stay whether the view has the focus or
    // not: it goes back to them.
    const CQTInspectorKeyboard& keyboard = d->m_Keyboard;
    // Nor does a row just shown for the keyboard or a popup, before its focus is in.
    return IsWithin(d->RowOf(QApplication::focusWidget()), nodes) || IsWithin(keyboard.CurrentGroup(), nodes)
        || IsWithin(d->RowOf(d->m_NearRows.Revealed()), nodes)
        || IsWithin(keyboard.FocusLineNode(), nodes) || IsWithin(d->m_RowInput.ScrubRow(), nodes)
        || HoldsPendingEntry(nodes);
}

void CQTInspectorDeferredRows::RecycleFar()
{
    CQTInspectorView* q = d->q;
    if (m_bBuilding || m_bWalking || d->IsTearingDown() || m_Built.empty() || !CQTInspectorNearRows::UsesBand()
        || !q->isVisible())
        return;
    int keepTop = 0;
    int keepBottom = 0;
    if (!d->m_NearRows.KeepRange(keepTop, keepBottom))
        return;
    // Rows removed since they were made (the controller's RemoveItem) take
    // their record with them: only records whose nodes are all in place count.
    const auto gone = std::remove_if(m_Built.begin(), m_Built.end(), [q](const sBuilt& built) {
        if (built.m_pParent && !TreeContains(q->GetTopLevel(), built.m_pParent))
            return true;
        const std::vector<sInspectorElement*>& siblings =
            built.m_pParent ? built.m_pParent->m_Children : q->GetTopLevel();
        for (const sInspectorElement* node : built.m_Nodes) {
            if (std::find(siblings.begin(), siblings.end(), node) == siblings.end())
                return true;
        }
        return false;
    });
    m_Built.erase(gone, m_Built.end());
    // Far behind: beyond the band by more than the band's own height.
    std::vector<std::size_t> far;
    for (std::size_t i = 0; i < m_Built.size(); ++i) {
        const sBuilt& built = m_Built[i];
        const sInspectorElement* first = built.m_Nodes.front();
        const sInspectorElement* last = built.m_Nodes.back();
        if (last->m_Y + last->m_Height >= keepTop && first->m_Y <= keepBottom)
            continue;
        far.push_back(i);
    }
    if (far.empty())
        return;
    const sAnchor anchor = TakeAnchor();
    m_bBuilding = true;
    bool changed = false;
    // From the last, so that the indexes of the others hold.
    for (auto it = far.rbegin(); it != far.rend(); ++it) {
        sBuilt& built = m_Built[*it];
        if (IsBusy(built.m_Nodes))
            continue; // kept, and asked again after the next scroll
        CInspectorView::sInspectorElement* again =
            q->DeferRowsAgain(built.m_pParent, built.m_Nodes, built.m_Build, built.m_Lines);
        if (again) {
            static_cast<sInspectorDeferred*>(again)->m_LabelHint = built.m_LabelHint;
            changed = true;
        }
        m_Built.erase(m_Built.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    if (changed)
        q->RecomputeLayout();
    m_bBuilding = false;
    KeepAnchor(anchor);
}

void CQTInspectorDeferredRows::BuildBeside(const sInspectorElement* node, bool next)
{
    CQTInspectorView* q = d->q;
    if (m_bBuilding || m_bWalking || d->IsTearingDown() || !q->HasDeferredRows())
        return;
    // A build above what is seen moves the view to keep its place, which
    // would put far rows back, the ones just made among them.
    const QScopedValueRollback<bool> walking(m_bWalking, true);
    std::vector<sInspectorElement*> nodes;
    for (;;) {
        nodes.clear();
        FlattenTree(q->GetTopLevel(), nodes);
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
