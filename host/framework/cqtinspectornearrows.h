// CQTInspectorNearRows: which rows of an inspector view are shown, and where the far ones wait.
#pragma once

// Every row widget Qt shows costs an accessible interface, a show event, a
// repaint of its own and a place in each walk over the shown children (the
// repaint manager walks the siblings of every dirty widget, so thousands of
// rows shown at once cost the square of their number). Rows wait outside the
// view, hidden, in widgets of their own (m_bFar), until they come near what can
// be seen of a shown view, are painted by a render of a view not on screen, or
// the keyboard focus needs them; rows a scroll left far behind go back there.

#include "cinspectorview.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

class CQTInspectorView;
class CQTInspectorViewPrivate;

class CQTInspectorNearRows {
public:
    using sInspectorElement = CInspectorView::sInspectorElement;
    using sInspectorHolder = CInspectorView::sInspectorHolder;

    explicit CQTInspectorNearRows(CQTInspectorViewPrivate* d);
    ~CQTInspectorNearRows();

    // Whether rows far from what can be seen wait outside (not while a screen reader listens).
    static bool UsesBand();
    // Where a new row widget goes: among the far rows, or the view itself.
    QWidget* HomeForNewRow();
    // Sets the band of rows near what can be seen (view coordinates).
    void UpdateBand();
    // The row last shown for the keyboard (or a popup), until the focus is in; null when none.
    const QWidget* Revealed() const { return m_pRevealed.data(); }
    // Whether the heights top..bottom (view coordinates) lie in the band of the last layout or scroll.
    bool IsNearSpan(int top, int bottom) const { return IsNear(QRect(0, top, 1, std::max(1, bottom - top + 1))); }
    // The heights beyond which rows a scroll left behind go back (the band
    // and its own height above and below); false without a band.
    bool KeepRange(int& top, int& bottom) const;
    // Places a row's widget at rect; one far from the band keeps its place, hidden.
    void Place(sInspectorHolder* holder, const QRect& rect);
    // Hides the rows below nodes (a collapsed group).
    void HideSubtree(const std::vector<sInspectorElement*>& nodes);
    // Shows the far rows that came near, sends back those left far behind.
    void ShowNearRows();
    // A render of a view not on screen: the rows in the painted area come in.
    void BringInPainted(const QRect& area);
    // Shows a far row for the keyboard; false when rowWidget is no far row of the view.
    bool Reveal(QWidget* rowWidget);
    // Shows a row kept hidden before its value was in (a view not shown yet).
    void WatchRow(sInspectorHolder* holder);
    // The rows' own repaints are covered by the view's until the event loop passed them.
    void DropRowRepaintsUntilIdle();
    // Whether this view or one around it drops the rows' repaints now.
    bool DropsRowRepaints() const;
    // Whether the last layout showed rows itself; asking forgets it.
    bool TakeShownInLayout();
    // The far-row holders take the view's font and palette again.
    void SyncLooks();
    // Ancestors whose moves and resizes change what can be seen of the view.
    void WatchAncestors();
    bool IsWatchedAncestor(const QObject* object) const;
    // The rows went with the tree: new rows fill the holders from the first.
    void ResetCursor() { m_FarCursor = 0; }
    // Deletes the holders (the rows in them are gone).
    void Clear() { m_FarRows.clear(); }
    // w's parent in the inspector's widget tree (see CQTInspectorView::TreeParent).
    static QWidget* TreeParent(const QWidget* w);

private:
    // The hidden, parentless widget that holds a view's far rows. It is never
    // shown; it carries the view's font and palette so that rows measure alike.
    struct sFarRowHolder : QWidget {
        sFarRowHolder(CQTInspectorView* view, std::size_t index) : m_pView(view), m_Index(index) {}
        CQTInspectorView* m_pView;
        // Its place in the view's list of holders.
        std::size_t m_Index;
    };

    bool IsNear(const QRect& rect) const;
    // Shows the far rows of the lines between top and bottom; answers whether there were any.
    bool ShowFarRowsBetween(int top, int bottom);
    void ShowRow(sInspectorHolder* holder);
    // Hides a shown row and sends it back to wait among the far rows.
    void SendAway(sInspectorHolder* holder);
    void SendAwayFarRows();
    QWidget* FarRows();
    // A far-row holder takes the view's font and palette.
    void SyncFarRowsLook(QWidget* holder);
    // Moves a row widget waiting among the far rows into the view, in place.
    void BringIn(QWidget* rowWidget);

    CQTInspectorViewPrivate* const d;
    // Rows whose widgets lie between these heights (view coordinates) are
    // near what can be seen; without a band every row is near.
    bool m_bBand = false;
    int m_BandTop = 0;
    int m_BandBottom = 0;
    // Far rows wait here, outside the view: every walk Qt makes over the
    // view's children (show, paint, render) then sees only the rows near.
    // Each holder takes a few dozen rows: Qt walks a widget's whole old
    // focus chain when it moves to another window.
    std::vector<std::unique_ptr<sFarRowHolder>> m_FarRows;
    // The first holder that may have room.
    std::size_t m_FarCursor = 0;
    // The row last shown for the keyboard; a scroll does not send it back.
    QPointer<QWidget> m_pRevealed;
    std::vector<QPointer<QWidget>> m_Ancestors;
    // Repaints queued by the rows' own show are dropped (see DropRowRepaintsUntilIdle).
    bool m_bDropRowRepaints = false;
    unsigned m_DropGeneration = 0;
    bool m_bShownInLayout = false;
};
