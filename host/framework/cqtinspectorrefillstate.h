// CQTInspectorRefillState: what an inspector view keeps across a refill - expanded groups, focus, scroll position.
#pragma once

#include "cinspectorview.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <string>

class CQTInspectorViewPrivate;
class QScrollArea;

// A refill (RemoveAll, rebuild, RecomputeLayout) finds the expanded state of
// groups and the focused row again by their label paths; the states of
// nested views are kept in the outermost view, below the row holding them.
class CQTInspectorRefillState {
public:
    using sInspectorElement = CInspectorView::sInspectorElement;

    explicit CQTInspectorRefillState(CQTInspectorViewPrivate* d);

    // The key of node in the outermost view's memory.
    std::string StateKey(const sInspectorElement* node) const;
    // A group the user folded or unfolded (kept in the outermost view).
    void RememberExpanded(const sInspectorElement* group, bool expanded);
    // A group added again gets the state the user left it in.
    void ApplyExpanded(sInspectorElement* group) const;

    // Before the tree is cleared: where the focus and the scroll bars are.
    void Remember();
    // After the layout of the rebuilt tree: the focus and the scroll bars go back.
    void Restore();
    bool IsRestoring() const { return m_bRestoring; }

    // Hides the view while its rows are rebuilt (a shown view with many
    // rows to show); rowsGo: the rows are about to be deleted, their focus may go.
    void HideWhileRebuilding(bool rowsGo);
    bool IsHiddenForRebuild() const { return m_bHiddenForRebuild; }
    // The layout shows the view hidden for the rebuild again; a change that
    // was no refill gives the focus back to where it was.
    void ShowAfterRebuild(bool structural);

    bool HasSavedScroll() const { return m_bScrollSaved; }
    int SavedScrollY() const { return m_SavedScrollY; }

private:
    std::string StatePrefix() const;
    std::string FocusKey() const;
    bool RestoreFocusKey(const std::string& key);
    sInspectorElement* FindByPath(const std::string& key) const;
    // Rows not made yet are estimated anew by a refill: the rows of the
    // focused line and of the line at the top of what was seen are made
    // again (near where they were) before the focus and the scroll go back.
    void MakeRememberedRows();
    // The scroll value that shows the remembered top line where it was seen; false when it is gone.
    bool AnchoredScroll(int& value) const;
    void RememberTopLine(QScrollArea* area);

    CQTInspectorViewPrivate* const d;
    // Expanded state by label path (in the outermost view).
    std::map<std::string, bool> m_Expanded;
    std::string m_FocusPath;
    // The focus was in this view when the tree was cleared.
    bool m_bHadFocus = false;
    bool m_bRestoring = false;
    // Hidden while the rows are rebuilt; shown again by the layout.
    bool m_bHiddenForRebuild = false;
    // Where the focus was when the view was hidden for a large change.
    QPointer<QWidget> m_pRefocus;
    // Scroll bar values of the host's scroll area, kept across a refill.
    bool m_bScrollSaved = false;
    int m_SavedScrollX = 0;
    int m_SavedScrollY = 0;
    // Where the focused line was (in the view), and the line at the top of
    // what was seen: its label path and its distance below the top.
    int m_FocusY = 0;
    std::string m_TopPath;
    int m_TopY = 0;
    int m_TopOffset = 0;
};
