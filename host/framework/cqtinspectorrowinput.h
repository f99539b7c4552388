// CQTInspectorRowInput: pointer, wheel and menu key on an inspector view's rows, through its row extension.
#pragma once

#include "cinspectorview.h"

#include <QRect>

#include <memory>

class QContextMenuEvent;
class QEvent;
class QKeyEvent;
class QMouseEvent;
class QObject;
class QPoint;
class CQTInspectorViewPrivate;

// Label marks (where they are, their tooltips, a press on them), scrubbing a
// value by dragging its label, the wheel on the focused field and the row's
// context menu; each asks the view's row extension (GetRowExtension).
class CQTInspectorRowInput {
public:
    using sInspectorElement = CInspectorView::sInspectorElement;
    using sInspectorHolder = CInspectorView::sInspectorHolder;

    // Side of the square that holds a label's mark, at the right of the
    // label; the label column keeps room for it.
    static constexpr int kMarkBox = 14;
    // Diameter of the dot drawn in it.
    static constexpr int kMarkDot = 8;

    explicit CQTInspectorRowInput(CQTInspectorViewPrivate* d);
    ~CQTInspectorRowInput();

    // Room the label column keeps for marks (none without a row extension).
    int MarkRoom() const;
    // Where a row's mark goes in its label (empty: the row has none).
    QRect MarkRect(const sInspectorElement* row, const QRect& label) const;
    // The rect a label's text gets once its mark (if any) has its place.
    static QRect LabelTextRect(const QRect& label, const QRect& mark);
    bool ShowMarkToolTip(const QPoint& pos, const QPoint& globalPos);

    // A left press on node's label: a press on the mark, or a scrub pending; true when it took the press.
    bool PressLabel(sInspectorElement* node, QMouseEvent* event);
    bool MoveScrub(QMouseEvent* event);
    // keep: the scrubbed value stays (false: Escape restores it).
    bool EndScrub(bool keep);
    // The dragged row goes (or all rows do): the drag ends without a write.
    void DropScrub();
    void DropScrubOf(const sInspectorHolder* row);
    // The row a press on its label may scrub, or scrubs; null when none.
    const sInspectorHolder* ScrubRow() const { return m_pScrub ? m_pScrub->m_pRow : nullptr; }
    // While a drag lasts the keyboard is the drag's; true when it took the key.
    bool KeyDuringScrub(QKeyEvent* event);
    bool ShowsScrubCursor(sInspectorElement* node, const QPoint& pos) const;
    bool WheelOnRow(QObject* watched, QEvent* event);

    // The row menu from the pointer or the keyboard; the event is accepted when a menu opened.
    void ContextMenu(QContextMenuEvent* event);
    // The menu key or Shift+F10; true when a menu opened.
    bool MenuKey(QKeyEvent* event);

private:
    bool OpenContextMenu(sInspectorElement* node, const QPoint& globalPos);

    // A drag on a row's label: pending until the pointer has moved far enough,
    // then scrubbing the row's value until the release or Escape.
    struct sScrub {
        sInspectorHolder* m_pRow = nullptr;
        int m_PressX = 0;
        int m_LastX = 0;
        bool m_bActive = false;
    };

    CQTInspectorViewPrivate* const d;
    std::unique_ptr<sScrub> m_pScrub;
};
