// CQTInspectorRowInput: label marks, scrubbing, the wheel and the context menu of an inspector view's rows.
#include "cqtinspectorrowinput.h"

#include "cinspectorfocus.h"
#include "cqtinspectorviewprivate.h"
#include "iinspectorrowextension.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

bool IsRow(const CInspectorView::sInspectorElement* node)
{
    return node && node->m_Kind == CInspectorView::eRow;
}

// The cast holds because nodes of kind eRow are sInspectorHolder objects. Null, groups and
// containers give null, which the callers test for.
CInspectorView::sInspectorHolder* AsRow(CInspectorView::sInspectorElement* node)
{
    return IsRow(node) ? static_cast<CInspectorView::sInspectorHolder*>(node) : nullptr;
}

} // namespace

CQTInspectorRowInput::CQTInspectorRowInput(CQTInspectorViewPrivate* d) : d(d) {}

CQTInspectorRowInput::~CQTInspectorRowInput() = default;

// ---------------------------------------------------------------------------
// Where marks are

int CQTInspectorRowInput::MarkRoom() const
{
    // Rows of a view with a row extension may carry a mark at the right of their label.
    return d->q->GetRowExtension() ? kMarkBox + 2 : 0;
}

// Two shapes come out: a box of 14 by 14 at the right end of the label, or, for a label narrower
// than 28, a square of 10 by 10 at its top right corner that reaches 4 pixels past the edge.
// LabelTextRect tells them apart by width.
QRect CQTInspectorRowInput::MarkRect(const sInspectorElement* row, const QRect& label) const
{
    IInspectorRowExtension* extension = d->q->GetRowExtension();
    if (!extension || !IsRow(row) || row->m_Label.empty())
        return QRect();
    auto* holder = static_cast<sInspectorHolder*>(const_cast<sInspectorElement*>(row));
    if (!extension->HasLabelMark(holder, nullptr))
        return QRect();
    if (label.isEmpty())
        return QRect();
    // A label too short to give the mark a place of its own (a cell of a
    // single line) carries it over its top right corner.
    if (label.width() < 2 * kMarkBox)
        return QRect(label.right() - kMarkDot + 3, label.top(), kMarkDot + 2, kMarkDot + 2);
    // Centred in the first line of a tall label, not in its whole height: with a label 60 high and
    // rows of 20 the box starts 3 below the top.
    const int top = label.top() + (std::min(label.height(), d->m_Layout.RowHeight()) - kMarkBox) / 2;
    // QRect::right() is the last pixel inside, hence the + 1: a label over pixels 0 to 99 gets its
    // box over 86 to 99.
    return QRect(label.right() - kMarkBox + 1, top, kMarkBox, kMarkBox);
}

// Takes 16 pixels from the text for a full box. The small corner mark lies over the label and
// takes none.
QRect CQTInspectorRowInput::LabelTextRect(const QRect& label, const QRect& mark)
{
    return mark.isEmpty() || mark.width() < kMarkBox ? label : label.adjusted(0, 0, -(kMarkBox + 2), 0);
}

// Answers for the whole label of a marked row, not just the mark. On false the view goes on to the
// painter's tooltip for cut labels.
bool CQTInspectorRowInput::ShowMarkToolTip(const QPoint& pos, const QPoint& globalPos)
{
    IInspectorRowExtension* extension = d->q->GetRowExtension();
    sInspectorHolder* row = AsRow(d->m_Layout.HitTest(pos));
    if (!extension || !row)
        return false;
    const QRect label = d->m_Layout.LabelRectOf(row);
    QString text;
    // HasLabelMark fills text, so it has to stand before the isEmpty test.
    if (!label.contains(pos) || !extension->HasLabelMark(row, &text) || text.isEmpty())
        return false;
    // What the row edits follows, as over a label without a mark.
    const QString about = extension->LabelToolTip(row);
    if (!about.isEmpty())
        text += QLatin1String("\n\n") + about;
    // Given the label's rect, Qt hides the tooltip once the pointer leaves it.
    QToolTip::showText(globalPos, text, d->q, label);
    return true;
}

// ---------------------------------------------------------------------------
// Pointer

bool CQTInspectorRowInput::PressLabel(sInspectorElement* node, QMouseEvent* event)
{
    IInspectorRowExtension* extension = d->q->GetRowExtension();
    sInspectorHolder* row = AsRow(node);
    if (!extension || !row || !d->m_Layout.LabelRectOf(row).contains(event->pos()))
        return false;
    if (d->q->GetLabelMarkRect(row).contains(event->pos())) {
        extension->PressLabelMark(row);
        return true;
    }
    // The press just arms a drag, which MoveScrub starts later. False is returned all the same, so
    // that mousePressEvent goes on to focus the row.
    if (extension->CanScrub(row)) {
        m_pScrub.reset(new sScrub);
        // Not owned: whoever deletes the row must call DropScrubOf or DropScrub first.
        m_pScrub->m_pRow = row;
        m_pScrub->m_PressX = event->pos().x();
        m_pScrub->m_LastX = event->pos().x();
    }
    return false;
}

// True means that the move belongs to the drag, pending or active, and the view skips its hover
// and cursor handling.
bool CQTInspectorRowInput::MoveScrub(QMouseEvent* event)
{
    if (!m_pScrub)
        return false;
    IInspectorRowExtension* extension = d->q->GetRowExtension();
    // Mouse tracking delivers moves without a button too, so a release that did not arrive here is
    // noticed now, and the value reached is kept.
    if (!extension || !(event->buttons() & Qt::LeftButton)) {
        EndScrub(true);
        return false;
    }
    sScrub& scrub = *m_pScrub;
    const int x = event->pos().x();
    if (!scrub.m_bActive) {
        if (std::abs(x - scrub.m_PressX) < QApplication::startDragDistance())
            return true;
        // A refusal drops the pending drag; further moves of this press count as plain ones.
        if (!extension->BeginScrub(scrub.m_pRow)) {
            m_pScrub.reset();
            return true;
        }
        scrub.m_bActive = true;
        // The first step counts from the press, so the start distance is not lost: pressed at 100
        // and started at 112, the row gets 12.
        scrub.m_LastX = scrub.m_PressX;
        // Escape reaches the view while the drag lasts, wherever the focus is.
        d->q->grabKeyboard();
    }
    const int dx = x - scrub.m_LastX;
    scrub.m_LastX = x;
    if (dx != 0)
        extension->Scrub(scrub.m_pRow, dx, event->modifiers());
    return true;
}

// Returns true only when an active drag ended. A press that did not become a drag is dropped with
// false, and the release goes on to the other handlers.
bool CQTInspectorRowInput::EndScrub(bool keep)
{
    if (!m_pScrub)
        return false;
    // Taken out of the member before the extension is called, so that a DropScrub or EndScrub
    // reached from that call finds no drag and does not end it twice.
    const std::unique_ptr<sScrub> scrub = std::move(m_pScrub);
    if (!scrub->m_bActive)
        return false;
    d->q->releaseKeyboard();
    if (IInspectorRowExtension* extension = d->q->GetRowExtension())
        extension->EndScrub(scrub->m_pRow, keep);
    return true;
}

// Unlike EndScrub it passes a null row to the extension, because the row is about to be deleted
// and must not be touched.
void CQTInspectorRowInput::DropScrub()
{
    if (!m_pScrub)
        return;
    const bool active = m_pScrub->m_bActive;
    m_pScrub.reset();
    if (!active)
        return;
    d->q->releaseKeyboard();
    if (IInspectorRowExtension* extension = d->q->GetRowExtension())
        extension->EndScrub(nullptr, true);
}

void CQTInspectorRowInput::DropScrubOf(const sInspectorHolder* row)
{
    if (m_pScrub && m_pScrub->m_pRow == row)
        DropScrub();
}

// Reached through the keyboard grab made in MoveScrub. Keys other than Escape are swallowed too,
// so they can't move the focus or open a menu in the middle of a drag.
bool CQTInspectorRowInput::KeyDuringScrub(QKeyEvent* event)
{
    if (!m_pScrub || !m_pScrub->m_bActive)
        return false;
    // Escape restores the value the drag started from.
    if (event->key() == Qt::Key_Escape)
        EndScrub(false);
    return true;
}

bool CQTInspectorRowInput::ShowsScrubCursor(sInspectorElement* node, const QPoint& pos) const
{
    // During a drag the pointer may be far from the label, so its position is not looked at.
    if (m_pScrub && m_pScrub->m_bActive)
        return true;
    IInspectorRowExtension* extension = d->q->GetRowExtension();
    sInspectorHolder* row = AsRow(node);
    return extension && row && d->m_Layout.LabelRectOf(row).contains(pos) &&
        !d->q->GetLabelMarkRect(row).contains(pos) && extension->CanScrub(row);
}

// Called from the view's event filter, where true keeps the event from the field itself. False
// lets it go its usual way.
bool CQTInspectorRowInput::WheelOnRow(QObject* watched, QEvent* event)
{
    IInspectorRowExtension* extension = d->q->GetRowExtension();
    if (!extension || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto it = d->m_Rows.find(widget);
    // Only the focused field takes the wheel: scrolling over the others scrolls the view.
    if (it == d->m_Rows.end() || !CInspectorFocus::HoldsFocus(widget))
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();
    // A purely horizontal turn has no vertical part and is not a step.
    if (delta == 0)
        return false;
    // One notch of a common wheel is 120. A delta of 240 gives 2 steps; finer devices send less,
    // and 30 or -30 would divide to 0, so they are raised to 1 and -1.
    const int steps = delta > 0 ? std::max(1, delta / 120) : std::min(-1, delta / 120);
    if (!extension->WheelStep(it->second, steps, wheel->modifiers()))
        return false;
    // Qt offers a wheel event that is not accepted to the parent as well, which would scroll the
    // view along with the step.
    event->accept();
    return true;
}

// ---------------------------------------------------------------------------
// Context menu

bool CQTInspectorRowInput::OpenContextMenu(sInspectorElement* node, const QPoint& globalPos)
{
    IInspectorRowExtension* extension = d->q->GetRowExtension();
    // Empty space below or beside the lines gives a null node and no menu.
    if (!extension || !node)
        return false;
    extension->ShowContextMenu(d->q, node, globalPos);
    return true;
}

// Finds the node and the place for the menu: from the pointer for the mouse, from the focused node
// for the keyboard. For a single-line container the focus goes to its first cell, while the menu
// is still asked for the container.
void CQTInspectorRowInput::ContextMenu(QContextMenuEvent* event)
{
    CQTInspectorKeyboard& keyboard = d->m_Keyboard;
    sInspectorElement* node = nullptr;
    QPoint globalPos = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        node = d->m_Layout.HitTest(event->pos());
        // The row under the pointer becomes the focused one, as with a left press.
        if (node && node->m_Kind != CInspectorView::eGroup)
            keyboard.FocusNode(node->m_Kind == CInspectorView::eSingleLineContainer && !node->m_Children.empty()
                                   ? node->m_Children.front()
                                   : node);
        else if (node)
            keyboard.FocusHeader(node);
    } else {
        // The menu opens at the lower left of the focused label. Without a label to show it at,
        // the event's own position stands.
        node = keyboard.FocusedNode();
        const QRect label = node ? d->m_Layout.LabelRectOf(node) : QRect();
        if (!label.isEmpty())
            globalPos = d->q->mapToGlobal(label.bottomLeft());
    }
    if (OpenContextMenu(node, globalPos))
        event->accept();
    else
        event->ignore();
}

bool CQTInspectorRowInput::MenuKey(QKeyEvent* event)
{
    // Qt adds the keypad modifier for keys of the number pad; it must not spoil the exact
    // comparisons below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool menu = (event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
    if (!menu)
        return false;
    // Sends the key through the same path as a real menu event. The empty local position is not
    // read for a keyboard request, and the cursor position serves when there is no label.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos(), modifiers);
    ContextMenu(&request);
    // ContextMenu sets this one way or the other, so a key that opened no menu is left for the
    // keyboard handler.
    return request.isAccepted();
}
