// CQTInspectorKeyboard: the focused line, the order in which rows take the focus, and the keys.
#include "cqtinspectorkeyboard.h"

#include "cinspectoraccessible.h"
#include "cinspectorcontroller.h"
#include "cinspectordatawidget.h"
#include "cinspectorfocus.h"
#include "cqtinspectorviewprivate.h"
#include "iinspectorrowextension.h"
#include "iinplaceeditsink.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// What LineOf gives for a node that has no line. It has to be tested for before an index is used
// in arithmetic.
const std::size_t kNoLine = CQTInspectorLayout::kNoLine;

// A row after (before) current in the controller's order that can take the
// focus, without wrapping around; from null, any row.
bool HasRowTarget(const CInspectorController* controller, const CInspectorDataWidget* current, bool next)
{
    using Rows = std::list<CInspectorController::sInspectorControllerData*>;
    const Rows& rows = controller->GetRows();
    auto takesFocus = [](const CInspectorController::sInspectorControllerData* row) {
        return row->m_pWidget && CInspectorFocus::FocusTarget(row->m_pWidget->GetQWidget()) != nullptr;
    };
    // The walk starts beside current's row, found through the controller's index.
    Rows::const_iterator from = rows.end();
    if (current) {
        // A current row the controller doesn't hold has no place in its order, so the answer is
        // false in both directions.
        from = controller->FindRowPosition(current);
        if (from == rows.end())
            return false;
    }
    if (next)
        return std::any_of(current ? std::next(from) : rows.begin(), rows.end(), takesFocus);
    // A reverse iterator made from a position starts at the element before it, so current itself
    // is left out. With rows A, B, C and current B only A is tested; with current null, from is
    // the end and the walk tests C, B, A.
    return std::any_of(Rows::const_reverse_iterator(from), rows.rend(), takesFocus);
}

} // namespace

CQTInspectorKeyboard::CQTInspectorKeyboard(CQTInspectorViewPrivate* d) : d(d) {}

// A header has no widget of its own: while the view itself holds the focus, m_pCurrentGroup tells
// which header is meant, and it may be null. For a focus inside a row, the row is looked up from
// the widget.
CInspectorView::sInspectorElement* CQTInspectorKeyboard::FocusedNode() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    if (focus == d->q)
        return m_pCurrentGroup;
    return d->RowOf(focus);
}

// Drops both pointers without reading or repainting the nodes they point at.
void CQTInspectorKeyboard::Forget()
{
    m_pCurrentGroup = nullptr;
    m_pFocusNode = nullptr;
}

// Keeps each pointer whose node is still in the tree and clears the other, so a change that leaves
// the focused line in place doesn't lose it.
void CQTInspectorKeyboard::ForgetGone()
{
    const std::vector<sInspectorElement*>& top = d->q->GetTopLevel();
    if (m_pCurrentGroup && !TreeContains(top, m_pCurrentGroup))
        m_pCurrentGroup = nullptr;
    if (m_pFocusNode && !TreeContains(top, m_pFocusNode))
        m_pFocusNode = nullptr;
}

void CQTInspectorKeyboard::ForgetRow(const sInspectorElement* row)
{
    if (m_pFocusNode == row)
        m_pFocusNode = nullptr;
}

// Works out which line holds the focus now and moves the mark there. The result is null when the
// focus is outside the view, in a nested inspector, or on the view while no header is current.
void CQTInspectorKeyboard::OnFocusChanged(QWidget* now)
{
    CQTInspectorView* q = d->q;
    if (d->m_bDestroying)
        return;
    // While a row's popup has the keyboard, the row stays the focused one.
    if (now && now->window() != q->window() && d->RowOf(now))
        return;
    const sInspectorElement* node = nullptr;
    if (now == q) {
        node = m_pCurrentGroup;
    } else if (now && q->isAncestorOf(now)) {
        CInspectorView::sInspectorHolder* holder = d->RowOf(now);
        const QWidget* rowWidget = RowQtWidget(holder);
        // A nested inspector in the row marks its own focused line.
        bool nested = false;
        for (const QWidget* w = now; w && w != rowWidget; w = w->parentWidget()) {
            if (qobject_cast<const CQTInspectorView*>(w))
                nested = true;
        }
        if (!nested)
            node = holder;
    }
    // Both the line losing the mark and the one gaining it need an update. A move between two
    // widgets of one row changes no mark and skips this.
    if (node != m_pFocusNode) {
        d->UpdateNode(m_pFocusNode);
        m_pFocusNode = node;
        d->UpdateNode(m_pFocusNode);
    }
    // Runs even when the row stayed the same. A focus on the view itself is left out because
    // FocusHeader scrolls to its header on its own.
    if (node && now != q)
        EnsureVisible(now);
}

// ---------------------------------------------------------------------------
// Moving the focus

void CQTInspectorKeyboard::FocusHeader(sInspectorElement* group)
{
    CQTInspectorView* q = d->q;
    // Has to be set before the view takes the focus: FocusedNode and OnFocusChanged read it to
    // tell which header the view's focus stands for.
    m_pCurrentGroup = group;
    CInspectorAccessible::AnnounceFocus(q);
    if (QApplication::focusWidget() != q) {
        q->setFocus(Qt::OtherFocusReason);
    } else if (m_pFocusNode != group) {
        // The view has the focus already, so setFocus would bring no focus change and the mark is
        // moved by hand, as OnFocusChanged does it.
        d->UpdateNode(m_pFocusNode);
        m_pFocusNode = group;
        d->UpdateNode(group);
    }
    EnsureVisible(q);
}

// Answers false for null and for a row without a widget that takes the focus, which lets callers
// such as FocusLine go on to the next candidate.
bool CQTInspectorKeyboard::FocusNode(sInspectorElement* node)
{
    if (!node)
        return false;
    if (node->m_Kind == CInspectorView::eGroup) {
        FocusHeader(node);
        return true;
    }
    QWidget* target = CQTInspectorViewPrivate::RowTarget(node);
    if (!target)
        return false;
    // Into a nested inspector: its first line.
    if (auto* nested = qobject_cast<CQTInspectorView*>(target)) {
        // When no line of the nested inspector takes the focus, control falls through and the
        // nested view itself gets it.
        if (CQTInspectorViewPrivate::Of(nested)->m_Keyboard.FocusLine(0, 1))
            return true;
    }
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

// Tries the line at index and then goes on by direction (1 or -1) until one takes the focus. An
// index past the last line gives false at once, so callers may pass line + 1 unchecked.
bool CQTInspectorKeyboard::FocusLine(std::size_t index, int direction)
{
    const std::vector<CQTInspectorLayout::sLine>& lines = d->m_Layout.Lines();
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(index);
         i >= 0 && i < static_cast<std::ptrdiff_t>(lines.size()); i += direction) {
        const CQTInspectorLayout::sLine& line = lines[static_cast<std::size_t>(i)];
        if (line.m_pNode->m_Kind == CInspectorView::eSingleLineContainer) {
            // The cells are tried from the first one on, whichever direction the walk over the
            // lines has.
            for (std::size_t cell = 0; cell < line.m_CellCount; ++cell) {
                if (FocusNode(d->m_Layout.Cells()[line.m_FirstCell + cell].m_pHolder))
                    return true;
            }
            continue;
        }
        if (FocusNode(line.m_pNode))
            return true;
    }
    return false;
}

// Follows the controller's order when from is null or a row the controller knows, and the order of
// the tree otherwise. False means that no row lies further that way; it doesn't wrap around.
bool CQTInspectorKeyboard::FocusRowInOrder(const sInspectorElement* from, bool next)
{
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    // The row the focus goes to may not be made yet.
    d->m_Deferred.BuildBeside(from, next);
    CInspectorController* controller = d->q->GetController();
    if (controller && (!from || from->m_Kind == CInspectorView::eRow)) {
        CInspectorDataWidget* current =
            from ? static_cast<const CInspectorView::sInspectorHolder*>(from)->m_pWidget : nullptr;
        if (!current || controller->FindRow(current)) {
            // Asked before the controller moves anything: the false given here is what makes
            // FocusNextPrev try to leave the view.
            if (!HasRowTarget(controller, current, next))
                return false;
            if (next)
                controller->GiveFocusToNextElement(current);
            else
                controller->GiveFocusToPrevElement(current);
            return true;
        }
    }
    // Without a controller (or from a group header): the order of the tree.
    std::vector<sInspectorElement*> nodes;
    FlattenTree(d->q->GetTopLevel(), nodes);
    // Starts one step outside the list, so that the first step lands on an end: with 5 nodes,
    // forwards begins at 0 and backwards at 4. This also serves a from that isn't among the nodes.
    std::ptrdiff_t start = next ? -1 : static_cast<std::ptrdiff_t>(nodes.size());
    if (from) {
        auto it = std::find(nodes.begin(), nodes.end(), from);
        if (it != nodes.end())
            start = it - nodes.begin();
    }
    const std::ptrdiff_t step = next ? 1 : -1;
    for (std::ptrdiff_t i = start + step; i >= 0 && i < static_cast<std::ptrdiff_t>(nodes.size()); i += step) {
        if (QWidget* target = CQTInspectorViewPrivate::RowTarget(nodes[static_cast<std::size_t>(i)])) {
            target->setFocus(reason);
            return true;
        }
    }
    return false;
}

// In the nested case the outer view's FocusNextPrev finds the row that holds this view through the
// focus widget and goes on from there; it may leave its own view in turn.
bool CQTInspectorKeyboard::LeaveView(bool next)
{
    CQTInspectorView* q = d->q;
    // A nested inspector hands over to the one around it, which goes on
    // after the row that holds us.
    if (CQTInspectorView* parent = d->ParentView())
        return CQTInspectorViewPrivate::Of(parent)->m_Keyboard.FocusNextPrev(next);
    // The outermost one hands over to the window's next tab stop outside it.
    QWidget* w = q;
    // The focus chain is a ring, so the walk normally ends on coming back to q; the count bounds
    // it in any case.
    for (int guard = 0; guard < 100000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == q)
            return false;
        // Passes over the view's own widgets, the containers around it and other windows, none of
        // which is a stop beyond the view.
        if (q->isAncestorOf(w) || w->isAncestorOf(q) || w->window() != q->window())
            continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(w->window()))
            continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

// Tries the next row, then a stop outside the view, then the first or last row again. It answers
// true on every path, even when the focus didn't move, so a nested view that hands over to its
// parent never goes round by itself.
bool CQTInspectorKeyboard::FocusNextPrev(bool next)
{
    if (d->IsTearingDown())
        return true; // rows are going; the focus stays where it is meanwhile
    if (FocusRowInOrder(FocusedNode(), next))
        return true;
    if (LeaveView(next))
        return true;
    // Nothing outside us takes the focus: go round.
    return FocusRowInOrder(nullptr, next) || true;
}

// Tab enters at the first row and backtab at the last. With neither flag the focus stays on the
// view, which stands for the current header.
void CQTInspectorKeyboard::FocusIn(bool tab, bool backtab)
{
    // The focus event Qt sends for the view comes after this: the reader
    // hears again of the header or row the focus lands on.
    CInspectorAccessible::AnnounceFocus(d->q);
    if (tab)
        FocusRowInOrder(nullptr, true);
    else if (backtab)
        FocusRowInOrder(nullptr, false);
}

// Does nothing while a refill is restoring, nor without an enclosing scroll area.
void CQTInspectorKeyboard::EnsureVisible(const QWidget* focused)
{
    if (d->m_Refill.IsRestoring() || !focused)
        return;
    QScrollArea* area = d->EnclosingScrollArea();
    if (!area)
        return;
    CQTInspectorView* q = d->q;
    if (focused != q) {
        // The whole row, not only the part holding the focus (an editor's
        // cursor, say), comes into sight.
        const QWidget* shown = focused;
        if (const QWidget* rowWidget = RowQtWidget(d->RowOf(focused)))
            shown = rowWidget;
        area->ensureWidgetVisible(const_cast<QWidget*>(shown), 0, 4);
        return;
    }
    // A header has no widget to scroll to, so its place comes from the layout; a group without a
    // line there is left alone.
    const std::size_t index = d->m_Layout.LineOf(m_pCurrentGroup);
    if (index == kNoLine)
        return;
    const CQTInspectorLayout::sLine& line = d->m_Layout.Lines()[index];
    // ensureVisible takes a point and margins around it, so the centre with half the height plus 4
    // covers the whole line. A line at 100 with height 20 gives centre 110 and margin 14, that is
    // 96 to 124.
    const QPoint centre = q->mapTo(area->widget(), QPoint(0, line.m_Y + line.m_Height / 2));
    area->ensureVisible(centre.x(), centre.y(), 0, line.m_Height / 2 + 4);
}

void CQTInspectorKeyboard::CloseOpenEditors()
{
    // The popup and the focus may belong to different rows, so both are looked up. Rows whose
    // widget is no IInPlaceEditSink are passed over.
    QWidget* candidates[] = {QApplication::activePopupWidget(), QApplication::focusWidget()};
    for (QWidget* widget : candidates) {
        CInspectorView::sInspectorHolder* holder = widget ? d->RowOf(widget) : nullptr;
        if (auto* sink = holder ? dynamic_cast<IInPlaceEditSink*>(holder->m_pWidget) : nullptr)
            sink->FinishValueEdit(false);
    }
}

// ---------------------------------------------------------------------------
// Keys

bool CQTInspectorKeyboard::KeyPress(QKeyEvent* event)
{
    CQTInspectorView* q = d->q;
    // Arrow and other keys from the keypad carry KeypadModifier, which must not count; with any
    // other modifier held, Shift included, the key is left unhandled.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    sInspectorElement* node = FocusedNode();
    // The line a key goes to may be in rows not made yet.
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Must come before lines, line and last are taken below, because making rows lays the view
        // out again and shifts the indices.
        d->m_Deferred.BuildBeside(node, event->key() == Qt::Key_Down);
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        d->m_Deferred.BuildBeside(nullptr, event->key() == Qt::Key_Home);
        break;
    default:
        break;
    }
    const std::vector<CQTInspectorLayout::sLine>& lines = d->m_Layout.Lines();
    const std::size_t line = d->m_Layout.LineOf(node);
    const std::size_t last = lines.empty() ? kNoLine : lines.size() - 1;
    bool handled = false;
    switch (event->key()) {
    case Qt::Key_Down:
        handled = line == kNoLine ? FocusLine(0, 1) : FocusLine(line + 1, 1);
        break;
    case Qt::Key_Up:
        // The test for line > 0 keeps the unsigned index from wrapping below zero; on the first
        // line the key stays unhandled.
        handled = line == kNoLine ? (last != kNoLine && FocusLine(last, -1)) : (line > 0 && FocusLine(line - 1, -1));
        break;
    case Qt::Key_Home:
        handled = FocusLine(0, 1);
        break;
    case Qt::Key_End:
        handled = last != kNoLine && FocusLine(last, -1);
        break;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        QScrollArea* area = d->EnclosingScrollArea();
        const int page = area ? area->viewport()->height() : q->visibleRegion().boundingRect().height();
        // Both max calls matter: the inner one prevents a division by zero, the outer one makes a
        // very low view still move by one line. A page of 400 with rows of 20 gives 20 lines.
        const std::size_t step = static_cast<std::size_t>(std::max(1, page / std::max(1, d->m_Layout.RowHeight())));
        if (last == kNoLine)
            break;
        // The target is clamped to the first or last line, and the search then runs back towards
        // the start, so the move falls short of a page rather than past it. With last 30, PageDown
        // from 25 by 20 tries 30, then 29 and so on.
        const std::size_t from = line == kNoLine ? 0 : line;
        if (event->key() == Qt::Key_PageDown)
            handled = FocusLine(std::min(last, from + step), -1);
        else
            handled = FocusLine(from > step ? from - step : 0, 1);
        break;
    }
    case Qt::Key_Left:
        // Left closes an open group first. On a closed group or a row it goes to the header of the
        // group around it, and at the top level it stays unhandled.
        if (node && node->m_Kind == CInspectorView::eGroup && node->m_bExpanded) {
            q->SetGroupExpanded(node, false);
            handled = true;
        } else if (node && node->m_pParent) {
            sInspectorElement* parent = node->m_pParent;
            // Inside a single line: the sub-row to the left first.
            if (parent->m_Kind == CInspectorView::eSingleLineContainer) {
                auto it = std::find(parent->m_Children.begin(), parent->m_Children.end(), node);
                while (it != parent->m_Children.begin() && !handled) {
                    --it;
                    handled = FocusNode(*it);
                }
                // No cell to the left took the focus, so the search for a header goes on from the
                // container's own parent.
                if (!handled)
                    parent = parent->m_pParent;
            }
            if (!handled && parent && parent->m_Kind == CInspectorView::eGroup) {
                FocusHeader(parent);
                handled = true;
            }
        }
        break;
    case Qt::Key_Right:
        // Right opens a closed group, and on an open one goes to the line after the header. The
        // key counts as handled even if no line there takes the focus.
        if (node && node->m_Kind == CInspectorView::eGroup) {
            if (!node->m_bExpanded)
                q->SetGroupExpanded(node, true);
            else if (line != kNoLine)
                FocusLine(line + 1, 1);
            handled = true;
        } else if (node && node->m_pParent && node->m_pParent->m_Kind == CInspectorView::eSingleLineContainer) {
            const std::vector<sInspectorElement*>& cells = node->m_pParent->m_Children;
            auto it = std::find(cells.begin(), cells.end(), node);
            for (++it; it < cells.end() && !handled; ++it)
                handled = FocusNode(*it);
        }
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (node && node->m_Kind == CInspectorView::eGroup && QApplication::focusWidget() == q) {
            q->SetGroupExpanded(node, !node->m_bExpanded);
            handled = true;
        }
        break;
    case Qt::Key_Delete:
        // The focused row's override goes, as a press on its mark would.
        if (node && node->m_Kind == CInspectorView::eRow) {
            // The view may have no row extension; the key then stays unhandled, as it does when
            // RemoveOverride answers false.
            IInspectorRowExtension* extension = q->GetRowExtension();
            handled = extension && extension->RemoveOverride(static_cast<CInspectorView::sInspectorHolder*>(node));
        }
        break;
    case Qt::Key_Backspace:
        // The focused row goes back to its default.
        if (node && node->m_Kind == CInspectorView::eRow) {
            IInspectorRowExtension* extension = q->GetRowExtension();
            handled = extension && extension->ResetToDefault(static_cast<CInspectorView::sInspectorHolder*>(node));
        }
        break;
    default:
        break;
    }
    return handled;
}
