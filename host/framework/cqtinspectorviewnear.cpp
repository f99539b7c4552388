// CQTInspectorView: showing only the rows near the part of the view that can be seen.
//
// Every row widget Qt shows costs an accessible interface, a show event and a
// place in each walk over the shown children; a refill then pays again to hide
// and delete them. Rows far from what can be seen stay hidden at their place
// (m_bFar) until scrolling, a larger window or the keyboard focus needs them.
// New rows of a view on screen wait outside it, in a hidden widget of their
// own, until the layout finds them near.
#include "cqtinspectorview.h"

#include "cinspectoraccessible.h"
#include "cinspectordatawidget.h"
#include "cqtinspectorview_p.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

bool CQTInspectorView::UsesNearBand() const
{
    // A screen reader reaches every row; a view not on screen (grab, tests,
    // a view waiting in a hidden tab) shows them all as before.
    return (isVisible() || m_bHiddenForRebuild) && !CInspectorAccessible::IsListening();
}

void CQTInspectorView::UpdateNearBand()
{
    LayoutState& state = *m_pLayout;
    state.m_bBand = UsesNearBand();
    if (!state.m_bBand)
        return;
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
    m_FarRows.push_back(std::make_unique<FarRowHolder>(this));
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
    const QRect geometry = rowWidget->geometry();
    rowWidget->setParent(this);
    rowWidget->setGeometry(geometry);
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

void CQTInspectorView::ShowNearRows()
{
    if (m_bInLayout || m_bRemoving || m_bDestroying || !isVisible())
        return;
    UpdateNearBand();
    const LayoutState& state = *m_pLayout;
    bool shown = false;
    auto reveal = [&](sInspectorHolder* holder) {
        if (holder->m_bFar) {
            ShowRow(holder);
            shown = true;
        }
    };
    auto it = state.m_bBand ? state.FirstLineBelow(state.m_BandTop) : state.m_Lines.begin();
    for (; it != state.m_Lines.end() && (!state.m_bBand || it->m_Y <= state.m_BandBottom); ++it) {
        if (it->m_pNode->m_Kind == eRow)
            reveal(static_cast<sInspectorHolder*>(it->m_pNode));
        for (std::size_t cell = 0; cell < it->m_CellCount; ++cell)
            reveal(state.m_Cells[it->m_FirstCell + cell].m_pHolder);
    }
    if (shown) {
        DropRowRepaintsUntilIdle();
        update();
    }
}

bool CQTInspectorView::RevealRow(QWidget* rowWidget)
{
    auto it = m_pLayout->m_Rows.find(rowWidget);
    if (it == m_pLayout->m_Rows.end() || !it->second->m_bFar)
        return false;
    ShowRow(it->second);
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
