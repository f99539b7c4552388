// CQTInspectorView: showing only the rows near the part of the view that can be seen.
//
// Every row widget Qt shows costs an accessible interface, a show event, a
// repaint of its own and a place in each walk over the shown children (the
// repaint manager walks the siblings of every dirty widget, so thousands of
// rows shown at once cost the square of their number). Rows wait outside the
// view, hidden, in widgets of their own (m_bFar), until they come near what can
// be seen of a shown view, are painted by a render of a view not on screen, or
// the keyboard focus needs them; rows a scroll left far behind go back there.
#include "cqtinspectorview.h"

#include "cinspectoraccessible.h"
#include "cinspectordatawidget.h"
#include "cinspectorfocus.h"
#include "cqtinspectorview_p.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <climits>

bool CQTInspectorView::UsesNearBand() const
{
    // A screen reader reaches every row.
    return !CInspectorAccessible::IsListening();
}

void CQTInspectorView::UpdateNearBand()
{
    LayoutState& state = *m_pLayout;
    state.m_bBand = UsesNearBand();
    if (!state.m_bBand)
        return;
    // A view not on screen has nothing near: its rows come in when it is
    // shown (showEvent) or painted (render, grab), not with it, all at once.
    if (!isVisible() && !m_bHiddenForRebuild) {
        state.m_BandTop = 0;
        state.m_BandBottom = -1;
        return;
    }
    // What the ancestors leave of the view, in view coordinates. The view's
    // own height does not count: the layout is about to set it.
    QRect visible = isWindow() ? rect() : QRect(-(1 << 28), -(1 << 28), 1 << 29, 1 << 29);
    QPoint offset;
    for (const QWidget* w = this; !w->isWindow(); w = w->parentWidget()) {
        offset += w->pos();
        visible &= w->parentWidget()->rect().translated(-offset);
    }
    // A refill puts the host's scroll bar back where it was after the layout.
    if (m_bScrollSaved) {
        if (QScrollArea* area = HostScrollArea())
            visible.translate(0, m_SavedScrollY - area->verticalScrollBar()->value());
    }
    if (visible.isEmpty()) {
        state.m_BandTop = 0;
        state.m_BandBottom = -1;
        return;
    }
    const int margin = std::max(window()->height(), 200);
    state.m_BandTop = visible.top() - margin;
    state.m_BandBottom = visible.bottom() + margin;
}

bool CQTInspectorView::IsNear(const QRect& rect) const
{
    const LayoutState& state = *m_pLayout;
    return !state.m_bBand || (rect.bottom() >= state.m_BandTop && rect.top() <= state.m_BandBottom);
}

void CQTInspectorView::WatchRow(sInspectorHolder* holder)
{
    // A row's events matter from its first show on (its repaints, its enabled
    // state for the label); far rows never shown cost no filter.
    QWidget* qtWidget = RowQtWidget(holder);
    if (holder->m_bWatched || !qtWidget)
        return;
    holder->m_bWatched = true;
    qtWidget->installEventFilter(this);
}

QWidget* CQTInspectorView::TreeParent(const QWidget* w)
{
    QWidget* parent = w ? w->parentWidget() : nullptr;
    if (parent && parent->isWindow()) {
        if (auto* far = dynamic_cast<FarRowHolder*>(parent))
            return far->m_pView;
    }
    return parent;
}

// Rows per holder: moving a row into the view walks its holder's focus chain.
static const int kRowsPerFarHolder = 64;

QWidget* CQTInspectorView::FarRows()
{
    for (; m_FarCursor < m_FarRows.size(); ++m_FarCursor) {
        if (m_FarRows[m_FarCursor]->children().size() < kRowsPerFarHolder)
            return m_FarRows[m_FarCursor].get();
    }
    m_FarRows.push_back(std::make_unique<FarRowHolder>(this, m_FarRows.size()));
    SyncFarRowsLook(m_FarRows.back().get());
    return m_FarRows.back().get();
}

void CQTInspectorView::SyncFarRowsLook(QWidget* holder)
{
    // Rows waiting outside measure with the view's font. Only a font or
    // palette that differs from the application's is set: a set one costs
    // every row a resolve when it is added.
    holder->setFont(font() == QApplication::font() ? QFont() : font());
    holder->setPalette(palette() == QApplication::palette() ? QPalette() : palette());
}

void CQTInspectorView::BringIn(QWidget* rowWidget)
{
    // Its holder has room again: rows sent back fill it first.
    if (auto* holder = dynamic_cast<FarRowHolder*>(rowWidget->parentWidget()))
        m_FarCursor = std::min(m_FarCursor, holder->m_Index);
    const QRect geometry = rowWidget->geometry();
    rowWidget->setParent(this);
    rowWidget->setGeometry(geometry);
}

void CQTInspectorView::SendAway(sInspectorHolder* holder)
{
    QWidget* rowWidget = RowQtWidget(holder);
    holder->m_pWidget->Hide();
    const QRect geometry = rowWidget->geometry();
    rowWidget->setParent(FarRows());
    rowWidget->setGeometry(geometry);
    holder->m_bFar = true;
}

void CQTInspectorView::SendAwayFarRows()
{
    // Rows shown by earlier scrolls that now lie more than a band height
    // beyond the band go back to wait outside: the view keeps the band and at
    // most one band height more, whatever was scrolled through, so a scroll
    // costs as much at the end of a long one as at its start. The margin
    // keeps small scrolls back and forth from moving rows each time.
    const LayoutState& state = *m_pLayout;
    if (!state.m_bBand || state.m_BandBottom < state.m_BandTop)
        return;
    const int margin = state.m_BandBottom - state.m_BandTop;
    const int keepTop = state.m_BandTop - margin;
    const int keepBottom = state.m_BandBottom + margin;
    std::vector<sInspectorHolder*> away;
    for (QObject* child : children()) {
        if (!child->isWidgetType())
            continue;
        auto* rowWidget = static_cast<QWidget*>(child);
        auto it = state.m_Rows.find(rowWidget);
        if (it == state.m_Rows.end() || rowWidget->isHidden())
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

void CQTInspectorView::ShowRow(sInspectorHolder* holder)
{
    holder->m_bFar = false;
    WatchRow(holder);
    QWidget* qtWidget = RowQtWidget(holder);
    if (qtWidget && qtWidget->parentWidget() != this) // waiting in a far-row holder
        BringIn(qtWidget);
    if (holder->m_pWidget)
        holder->m_pWidget->Show();
}

void CQTInspectorView::DropRowRepaintsUntilIdle()
{
    // Every widget shown queues a repaint of its own, and Qt spends a walk
    // over all its siblings on each; the view's own repaint covers the rows,
    // so theirs are dropped until the event loop has passed them (the call
    // queued here comes after them).
    m_bDropRowRepaints = true;
    ++m_DropGeneration;
    const unsigned generation = m_DropGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, generation]() {
            if (generation == m_DropGeneration)
                m_bDropRowRepaints = false;
        },
        Qt::QueuedConnection);
}

bool CQTInspectorView::ShowFarRowsBetween(int top, int bottom)
{
    const LayoutState& state = *m_pLayout;
    bool shown = false;
    auto reveal = [&](sInspectorHolder* holder) {
        if (holder->m_bFar) {
            ShowRow(holder);
            shown = true;
        }
    };
    for (auto it = state.FirstLineBelow(top); it != state.m_Lines.end() && it->m_Y <= bottom; ++it) {
        if (it->m_pNode->m_Kind == eRow)
            reveal(static_cast<sInspectorHolder*>(it->m_pNode));
        for (std::size_t cell = 0; cell < it->m_CellCount; ++cell)
            reveal(state.m_Cells[it->m_FirstCell + cell].m_pHolder);
    }
    return shown;
}

void CQTInspectorView::ShowNearRows()
{
    if (m_bInLayout || m_bRemoving || m_bDestroying || !isVisible())
        return;
    UpdateNearBand();
    const LayoutState& state = *m_pLayout;
    const bool shown = state.m_bBand ? ShowFarRowsBetween(state.m_BandTop, state.m_BandBottom)
                                     : ShowFarRowsBetween(INT_MIN, INT_MAX);
    if (shown) {
        DropRowRepaintsUntilIdle();
        update();
    }
    SendAwayFarRows();
}

void CQTInspectorView::BringInPainted(const QRect& area)
{
    // A view not on screen is painted only by render() and grab(); the rows
    // in the painted area come in for it, and Qt paints the view's children
    // after the view itself. They are not shown on their own (the view is
    // not visible): they appear with the view if it is shown later.
    const LayoutState& state = *m_pLayout;
    if (isVisible() || m_bInLayout || m_bRemoving || m_bDestroying || !state.m_bBand)
        return;
    ShowFarRowsBetween(area.top(), area.bottom());
}

bool CQTInspectorView::RevealRow(QWidget* rowWidget)
{
    auto it = m_pLayout->m_Rows.find(rowWidget);
    if (it == m_pLayout->m_Rows.end() || !it->second->m_bFar)
        return false;
    ShowRow(it->second);
    // Until the focus is in, the row is not sent back by a scroll of the way there.
    m_pRevealed = rowWidget;
    if (isVisible()) {
        DropRowRepaintsUntilIdle();
        update();
    }
    return true;
}

void CQTInspectorView::WatchAncestors()
{
    for (const QPointer<QWidget>& ancestor : m_Ancestors) {
        if (ancestor)
            ancestor->removeEventFilter(this);
    }
    m_Ancestors.clear();
    // Up to the window: a scroll area's viewport, an enclosing view scrolled
    // in its own area, the window made taller.
    for (QWidget* w = isWindow() ? nullptr : parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        w->installEventFilter(this);
        m_Ancestors.emplace_back(w);
    }
}

bool CQTInspectorView::IsWatchedAncestor(const QObject* object) const
{
    for (const QPointer<QWidget>& ancestor : m_Ancestors) {
        if (ancestor == object)
            return true;
    }
    return false;
}
