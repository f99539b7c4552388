// CQTInspectorNearRows: showing only the rows near the part of the view that can be seen.
#include "cqtinspectornearrows.h"

#include "cinspectoraccessible.h"
#include "cinspectordatawidget.h"
#include "cinspectorfocus.h"
#include "cqtinspectorviewprivate.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <climits>

CQTInspectorNearRows::CQTInspectorNearRows(CQTInspectorViewPrivate* d) : d(d) {}

CQTInspectorNearRows::~CQTInspectorNearRows() = default;

bool CQTInspectorNearRows::UsesBand()
{
    // A screen reader reaches every row.
    return !CInspectorAccessible::IsListening();
}

QWidget* CQTInspectorNearRows::HomeForNewRow()
{
    return UsesBand() ? FarRows() : d->q;
}

void CQTInspectorNearRows::UpdateBand()
{
    const CQTInspectorView* q = d->q;
    m_bBand = UsesBand();
    if (!m_bBand)
        return;
    // A view not on screen has nothing near: its rows come in when it is
    // shown (showEvent) or painted (render, grab), not with it, all at once.
    if (!q->isVisible() && !d->m_Refill.IsHiddenForRebuild()) {
        m_BandTop = 0;
        m_BandBottom = -1;
        return;
    }
    // What the ancestors leave of the view, in view coordinates. The view's
    // own height does not count: the layout is about to set it.
    QRect visible = q->isWindow() ? q->rect() : QRect(-(1 << 28), -(1 << 28), 1 << 29, 1 << 29);
    QPoint offset;
    for (const QWidget* w = q; !w->isWindow(); w = w->parentWidget()) {
        offset += w->pos();
        visible &= w->parentWidget()->rect().translated(-offset);
    }
    // A refill puts the host's scroll bar back where it was after the layout.
    if (d->m_Refill.HasSavedScroll()) {
        if (QScrollArea* area = d->HostScrollArea())
            visible.translate(0, d->m_Refill.SavedScrollY() - area->verticalScrollBar()->value());
    }
    if (visible.isEmpty()) {
        m_BandTop = 0;
        m_BandBottom = -1;
        return;
    }
    const int margin = std::max(q->window()->height(), 200);
    m_BandTop = visible.top() - margin;
    m_BandBottom = visible.bottom() + margin;
}

bool CQTInspectorNearRows::IsNear(const QRect& rect) const
{
    return !m_bBand || (rect.bottom() >= m_BandTop && rect.top() <= m_BandBottom);
}

void CQTInspectorNearRows::WatchRow(sInspectorHolder* holder)
{
    // A row's events matter from its first show on (its repaints, its enabled
    // state for the label); far rows never shown cost no filter.
    QWidget* qtWidget = RowQtWidget(holder);
    if (holder->m_bWatched || !qtWidget)
        return;
    holder->m_bWatched = true;
    qtWidget->installEventFilter(d->q);
}

QWidget* CQTInspectorNearRows::TreeParent(const QWidget* w)
{
    QWidget* parent = w ? w->parentWidget() : nullptr;
    if (parent && parent->isWindow()) {
        if (auto* far = dynamic_cast<sFarRowHolder*>(parent))
            return far->m_pView;
    }
    return parent;
}

// Rows per holder: moving a row into the view walks its holder's focus chain.
static const int kRowsPerFarHolder = 64;

QWidget* CQTInspectorNearRows::FarRows()
{
    for (; m_FarCursor < m_FarRows.size(); ++m_FarCursor) {
        if (m_FarRows[m_FarCursor]->children().size() < kRowsPerFarHolder)
            return m_FarRows[m_FarCursor].get();
    }
    m_FarRows.push_back(std::make_unique<sFarRowHolder>(d->q, m_FarRows.size()));
    SyncFarRowsLook(m_FarRows.back().get());
    return m_FarRows.back().get();
}

void CQTInspectorNearRows::SyncFarRowsLook(QWidget* holder)
{
    // Rows waiting outside measure with the view's font. Only a font or
    // palette that differs from the application's is set: a set one costs
    // every row a resolve when it is added.
    const CQTInspectorView* q = d->q;
    holder->setFont(q->font() == QApplication::font() ? QFont() : q->font());
    holder->setPalette(q->palette() == QApplication::palette() ? QPalette() : q->palette());
}

void CQTInspectorNearRows::SyncLooks()
{
    for (const std::unique_ptr<sFarRowHolder>& holder : m_FarRows)
        SyncFarRowsLook(holder.get());
}

void CQTInspectorNearRows::BringIn(QWidget* rowWidget)
{
    // Its holder has room again: rows sent back fill it first.
    if (auto* holder = dynamic_cast<sFarRowHolder*>(rowWidget->parentWidget()))
        m_FarCursor = std::min(m_FarCursor, holder->m_Index);
    const QRect geometry = rowWidget->geometry();
    rowWidget->setParent(d->q);
    rowWidget->setGeometry(geometry);
}

void CQTInspectorNearRows::SendAway(sInspectorHolder* holder)
{
    QWidget* rowWidget = RowQtWidget(holder);
    holder->m_pWidget->Hide();
    const QRect geometry = rowWidget->geometry();
    rowWidget->setParent(FarRows());
    rowWidget->setGeometry(geometry);
    holder->m_bFar = true;
}

bool CQTInspectorNearRows::KeepRange(int& top, int& bottom) const
{
    if (!m_bBand || m_BandBottom < m_BandTop)
        return false;
    const int margin = m_BandBottom - m_BandTop;
    top = m_BandTop - margin;
    bottom = m_BandBottom + margin;
    return true;
}

void CQTInspectorNearRows::SendAwayFarRows()
{
    // Rows shown by earlier scrolls that now lie more than a band height
    // beyond the band go back to wait outside: the view keeps the band and at
    // most one band height more, whatever was scrolled through, so a scroll
    // costs as much at the end of a long one as at its start. The margin
    // keeps small scrolls back and forth from moving rows each time.
    if (!m_bBand || m_BandBottom < m_BandTop)
        return;
    const int margin = m_BandBottom - m_BandTop;
    const int keepTop = m_BandTop - margin;
    const int keepBottom = m_BandBottom + margin;
    std::vector<sInspectorHolder*> away;
    for (QObject* child : d->q->children()) {
        if (!child->isWidgetType())
            continue;
        auto* rowWidget = static_cast<QWidget*>(child);
        auto it = d->m_Rows.find(rowWidget);
        if (it == d->m_Rows.end() || rowWidget->isHidden())
            continue;
        const QRect geometry = rowWidget->geometry();
        if (geometry.bottom() >= keepTop && geometry.top() <= keepBottom)
            continue;
        // The row the keyboard is in, or is about to go to, stays.
        if (rowWidget == m_pRevealed || CInspectorFocus::HoldsFocus(rowWidget))
            continue;
        away.push_back(it->second);
    }
    for (sInspectorHolder* holder : away)
        SendAway(holder);
}

void CQTInspectorNearRows::ShowRow(sInspectorHolder* holder)
{
    holder->m_bFar = false;
    WatchRow(holder);
    QWidget* qtWidget = RowQtWidget(holder);
    if (qtWidget && qtWidget->parentWidget() != d->q) // waiting in a far-row holder
        BringIn(qtWidget);
    if (holder->m_pWidget)
        holder->m_pWidget->Show();
}

void CQTInspectorNearRows::DropRowRepaintsUntilIdle()
{
    // Every widget shown queues a repaint of its own, and Qt spends a walk
    // over all its siblings on each; the view's own repaint covers the rows,
    // so theirs are dropped until the event loop has passed them (the call
    // queued here comes after them).
    m_bDropRowRepaints = true;
    ++m_DropGeneration;
    const unsigned generation = m_DropGeneration;
    QMetaObject::invokeMethod(
        d->q,
        [this, generation]() {
            if (generation == m_DropGeneration)
                m_bDropRowRepaints = false;
        },
        Qt::QueuedConnection);
}

bool CQTInspectorNearRows::DropsRowRepaints() const
{
    for (const CQTInspectorView* view = d->q; view; view = CQTInspectorViewPrivate::Of(view)->ParentView()) {
        if (CQTInspectorViewPrivate::Of(view)->m_NearRows.m_bDropRowRepaints)
            return true;
    }
    return false;
}

bool CQTInspectorNearRows::TakeShownInLayout()
{
    const bool shown = m_bShownInLayout;
    m_bShownInLayout = false;
    return shown;
}

bool CQTInspectorNearRows::ShowFarRowsBetween(int top, int bottom)
{
    const CQTInspectorLayout& layout = d->m_Layout;
    bool shown = false;
    auto reveal = [&](sInspectorHolder* holder) {
        if (holder->m_bFar) {
            ShowRow(holder);
            shown = true;
        }
    };
    const std::vector<CQTInspectorLayout::sLine>& lines = layout.Lines();
    for (auto it = layout.FirstLineBelow(top); it != lines.end() && it->m_Y <= bottom; ++it) {
        if (it->m_pNode->m_Kind == CInspectorView::eRow)
            reveal(static_cast<sInspectorHolder*>(it->m_pNode));
        for (std::size_t cell = 0; cell < it->m_CellCount; ++cell)
            reveal(layout.Cells()[it->m_FirstCell + cell].m_pHolder);
    }
    return shown;
}

void CQTInspectorNearRows::ShowNearRows()
{
    if (d->m_Layout.IsInLayout() || d->IsTearingDown() || !d->q->isVisible())
        return;
    UpdateBand();
    // Rows not made yet that came near are made first (they lay the view out again).
    if (d->q->HasDeferredRows() && !d->m_Deferred.IsBuilding()) {
        d->m_Deferred.BuildNear();
        UpdateBand();
    }
    const bool shown = m_bBand ? ShowFarRowsBetween(m_BandTop, m_BandBottom) : ShowFarRowsBetween(INT_MIN, INT_MAX);
    if (shown) {
        DropRowRepaintsUntilIdle();
        d->q->update();
    }
    SendAwayFarRows();
}

void CQTInspectorNearRows::BringInPainted(const QRect& area)
{
    // A view not on screen is painted only by render() and grab(); the rows
    // in the painted area come in for it, and Qt paints the view's children
    // after the view itself. They are not shown on their own (the view is
    // not visible): they appear with the view if it is shown later.
    if (d->q->isVisible() || d->m_Layout.IsInLayout() || d->IsTearingDown() || !m_bBand)
        return;
    ShowFarRowsBetween(area.top(), area.bottom());
}

bool CQTInspectorNearRows::Reveal(QWidget* rowWidget)
{
    auto it = d->m_Rows.find(rowWidget);
    if (it == d->m_Rows.end() || !it->second->m_bFar)
        return false;
    ShowRow(it->second);
    // Until the focus is in, the row is not sent back by a scroll of the way there.
    m_pRevealed = rowWidget;
    if (d->q->isVisible()) {
        DropRowRepaintsUntilIdle();
        d->q->update();
    }
    return true;
}

void CQTInspectorNearRows::WatchAncestors()
{
    CQTInspectorView* q = d->q;
    for (const QPointer<QWidget>& ancestor : m_Ancestors) {
        if (ancestor)
            ancestor->removeEventFilter(q);
    }
    m_Ancestors.clear();
    // Up to the window: a scroll area's viewport, an enclosing view scrolled
    // in its own area, the window made taller.
    for (QWidget* w = q->isWindow() ? nullptr : q->parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->installEventFilter(q);
        m_Ancestors.emplace_back(w);
    }
}

bool CQTInspectorNearRows::IsWatchedAncestor(const QObject* object) const
{
    for (const QPointer<QWidget>& ancestor : m_Ancestors) {
        if (ancestor == object)
            return true;
    }
    return false;
}

void CQTInspectorNearRows::Place(sInspectorHolder* holder, const QRect& rect)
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
    const bool waiting = qtWidget->parentWidget() != d->q;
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

void CQTInspectorNearRows::HideSubtree(const std::vector<sInspectorElement*>& nodes)
{
    for (sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eRow) {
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
