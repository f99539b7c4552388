// CQTInspectorKeyboard: the focused line of an inspector view and the keys that move through its lines.
#pragma once

// The view is the inspector's one tab stop: Tab and Shift+Tab go through the
// rows in the controller's order, arrows through the lines, Left/Right fold
// groups; a group's header has the focus while the view itself holds it.

#include "cinspectorview.h"

#include <cstddef>

class QKeyEvent;
class QWidget;
class CQTInspectorViewPrivate;

class CQTInspectorKeyboard {
public:
    using sInspectorElement = CInspectorView::sInspectorElement;

    explicit CQTInspectorKeyboard(CQTInspectorViewPrivate* d);

    // The group whose header has the keyboard focus, and the line drawn as focused.
    sInspectorElement* CurrentGroup() const { return m_pCurrentGroup; }
    const sInspectorElement* FocusLineNode() const { return m_pFocusNode; }
    // The node whose line has the focus now (a row or a group), or null.
    sInspectorElement* FocusedNode() const;

    // Follows the application's focus: the line drawn as focused, scrolled into sight.
    void OnFocusChanged(QWidget* now);
    // Gives group's header the focus (the view holds it).
    void FocusHeader(sInspectorElement* group);
    // Gives a row (its widget) or a group's header the focus; false when it takes none.
    bool FocusNode(sInspectorElement* node);
    // The first line from index on (direction +1 or -1) that takes the focus.
    bool FocusLine(std::size_t index, int direction);
    // Tab and Shift+Tab: the next row in order, then out of the view, then round.
    bool FocusNextPrev(bool next);
    // Tabbing into the view lands on its first (last) row.
    void FocusIn(bool tab, bool backtab);
    // Arrows, Home/End, Page Up/Down, Space/Return on a header, Delete on a row; false when not handled.
    bool KeyPress(QKeyEvent* event);
    // Takes the keyboard from rows about to go, without a write of an open edit.
    void CloseOpenEditors();

    // The tree was cleared, or lost nodes: forget those that went.
    void Forget();
    void ForgetGone();
    void ForgetRow(const sInspectorElement* row);

private:
    bool FocusRowInOrder(const sInspectorElement* from, bool next);
    bool LeaveView(bool next);
    void EnsureVisible(const QWidget* focused);

    CQTInspectorViewPrivate* const d;
    // The group whose header has the keyboard focus (the view itself holds it).
    sInspectorElement* m_pCurrentGroup = nullptr;
    // The line drawn as focused.
    const sInspectorElement* m_pFocusNode = nullptr;
};
