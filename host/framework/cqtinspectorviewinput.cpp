// CQTInspectorView: keyboard and mouse, and the order in which rows take the focus.
#include "cqtinspectorview.h"

#include "cinspectorcontroller.h"
#include "cinspectordatawidget.h"
#include "cinspectorfocus.h"
#include "cqtinspectorview_p.h"
#include "iinspectorrowextension.h"
#include "iinplaceeditsink.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

// The largest std::size_t, which LineOf returns for a node that has no line. Callers test for it
// before doing arithmetic, since kNoLine + 1 would wrap round to 0.
const std::size_t kNoLine = static_cast<std::size_t>(-1);

// Depth-first list of the tree, in the order the lines are shown.
void Flatten(const std::vector<CInspectorView::sInspectorElement*>& nodes,
             std::vector<CInspectorView::sInspectorElement*>& out)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        // The node goes in before its children, so a group precedes its contents. m_bExpanded is
        // not consulted: the children of a collapsed group are listed too.
        out.push_back(node);
        Flatten(node->m_Children, out);
    }
}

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
    // With a null current, from stays at end(), which makes both searches below cover the whole
    // list: forwards from begin(), backwards from the last row.
    if (current) {
        from = controller->FindRowPosition(current);
        // A row the controller does not index has no neighbours here.
        if (from == rows.end())
            return false;
    }
    // std::next skips current itself, so a row is not found as its own successor.
    if (next)
        return std::any_of(current ? std::next(from) : rows.begin(), rows.end(), takesFocus);
    // A reverse iterator refers to the element before the one it is built from, so current is left
    // out here too: with rows A, B, C and current at C, the search looks at B, then A.
    return std::any_of(Rows::const_reverse_iterator(from), rows.rend(), takesFocus);
}

} // namespace

// ---------------------------------------------------------------------------
// Which row holds the focus

QWidget* CQTInspectorView::RowTarget(const sInspectorElement* node)
{
    // The kind must be tested before the cast below: the cast is unchecked, and rows are the nodes
    // handled as sInspectorHolder.
    if (!node || node->m_Kind != eRow)
        return nullptr;
    CInspectorDataWidget* widget = static_cast<const sInspectorHolder*>(node)->m_pWidget;
    return widget ? CInspectorFocus::FocusTarget(widget->GetQWidget()) : nullptr;
}

// Climbs from any widget to the one that sits directly in this view and looks that one up in
// m_Rows. A widget deep inside a nested inspector thus yields the row of this view that contains
// the nested one. Null means the widget is outside the view or its ancestor here is not a row's
// widget.
CInspectorView::sInspectorHolder* CQTInspectorView::RowOf(const QWidget* widget) const
{
    // Walks up across windows too, so that a row's popup counts as the row.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (TreeParent(w) == this) {
            auto it = m_pLayout->m_Rows.find(w);
            return it != m_pLayout->m_Rows.end() ? it->second : nullptr;
        }
    }
    return nullptr;
}

CInspectorView::sInspectorElement* CQTInspectorView::FocusedNode() const
{
    const QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    // Group headers have no widget of their own. The view itself holds the focus for them, and
    // m_pCurrentGroup tells which header is meant; it may be null.
    if (focus == this)
        return m_pCurrentGroup;
    return RowOf(focus);
}

std::size_t CQTInspectorView::LineOf(const sInspectorElement* node) const
{
    if (!node)
        return kNoLine;
    // Rows in a single-line container are cells without an entry in m_Lines, so the container's
    // line stands for them. Other children of a container are laid out below it on lines of their
    // own and are looked up as themselves.
    if (node->m_pParent && node->m_pParent->m_Kind == eSingleLineContainer && node->m_Kind == eRow)
        node = node->m_pParent;
    // Lines are sorted by position and a laid-out node knows its own: look
    // there first, then everywhere (a node not laid out since it moved).
    const std::vector<LayoutState::sLine>& lines = m_pLayout->m_Lines;
    auto at = m_pLayout->FirstLineBelow(node->m_Y);
    // The node comparison confirms the guess made from m_Y. A stale position therefore costs a
    // linear search but does not give a wrong line.
    if (at != lines.end() && at->m_pNode == node)
        return static_cast<std::size_t>(at - lines.begin());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].m_pNode == node)
            return i;
    }
    return kNoLine;
}

void CQTInspectorView::UpdateNode(const sInspectorElement* node)
{
    // LineOf accepts null, so callers can pass an empty m_pFocusNode or m_pCurrentGroup without a
    // test.
    const std::size_t index = LineOf(node);
    if (index == kNoLine)
        return;
    const LayoutState::sLine& line = m_pLayout->m_Lines[index];
    update(QRect(0, line.m_Y, width(), line.m_Height));
}

void CQTInspectorView::OnFocusChanged(QWidget* now)
{
    if (m_bDestroying)
        return;
    // While a row's popup has the keyboard, the row stays the focused one.
    if (now && now->window() != window() && RowOf(now))
        return;
    // Stays null when the focus has gone outside the view, which removes the mark from the old
    // line below.
    const sInspectorElement* node = nullptr;
    if (now == this) {
        node = m_pCurrentGroup;
    } else if (now && isAncestorOf(now)) {
        sInspectorHolder* holder = RowOf(now);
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
    if (node != m_pFocusNode) {
        // The old line must be repainted while m_pFocusNode still names it; after the assignment
        // it could no longer be found.
        UpdateNode(m_pFocusNode);
        m_pFocusNode = node;
        UpdateNode(m_pFocusNode);
    }
    // For a header the view itself is the focus widget, and FocusHeader does the scrolling.
    if (node && now != this)
        EnsureVisible(now);
}

// ---------------------------------------------------------------------------
// Moving the focus

void CQTInspectorView::FocusHeader(sInspectorElement* group)
{
    // Must be set before setFocus: OnFocusChanged and FocusedNode read it to learn which header
    // the focus on the view stands for.
    m_pCurrentGroup = group;
    if (QApplication::focusWidget() != this) {
        // The reason matters: focusInEvent sends Tab and Backtab on to a row, which would take the
        // focus off the header again.
        setFocus(Qt::OtherFocusReason);
    } else if (m_pFocusNode != group) {
        // The view already has the focus, so setFocus would report no change; the mark is moved by
        // hand from the old line to the new one.
        UpdateNode(m_pFocusNode);
        m_pFocusNode = group;
        UpdateNode(group);
    }
    EnsureVisible(this);
}

// Returns false for a node that cannot take the focus, a single-line container included, so that
// FocusLine and the arrow keys can go on to the next candidate.
bool CQTInspectorView::FocusNode(sInspectorElement* node)
{
    if (!node)
        return false;
    if (node->m_Kind == eGroup) {
        FocusHeader(node);
        return true;
    }
    QWidget* target = RowTarget(node);
    if (!target)
        return false;
    // Into a nested inspector: its first line.
    if (auto* nested = qobject_cast<CQTInspectorView*>(target)) {
        // If no line of the nested inspector takes the focus, the nested view gets it itself
        // below.
        if (nested->FocusLine(0, 1))
            return true;
    }
    target->setFocus(Qt::OtherFocusReason);
    return true;
}

// Tries the line at index and then its neighbours in steps of direction (1 or -1) until one takes
// the focus. An index past the end returns false at once, so callers may pass line + 1 from the
// last line.
bool CQTInspectorView::FocusLine(std::size_t index, int direction)
{
    const std::vector<LayoutState::sLine>& lines = m_pLayout->m_Lines;
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(index);
         i >= 0 && i < static_cast<std::ptrdiff_t>(lines.size()); i += direction) {
        const LayoutState::sLine& line = lines[static_cast<std::size_t>(i)];
        if (line.m_pNode->m_Kind == eSingleLineContainer) {
            // The cells of all containers share one array; a line with m_FirstCell 4 and
            // m_CellCount 3 owns entries 4, 5 and 6. They are tried from the first on, even when
            // the search goes upwards.
            for (std::size_t cell = 0; cell < line.m_CellCount; ++cell) {
                if (FocusNode(m_pLayout->m_Cells[line.m_FirstCell + cell].m_pHolder))
                    return true;
            }
            continue;
        }
        if (FocusNode(line.m_pNode))
            return true;
    }
    return false;
}

bool CQTInspectorView::FocusRowInOrder(const sInspectorElement* from, bool next)
{
    const Qt::FocusReason reason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
    // The controller's order applies to rows, or to a start from nothing. A group header is no
    // controller row and takes the tree order below.
    if (m_pController && (!from || from->m_Kind == eRow)) {
        CInspectorDataWidget* current = from ? static_cast<const sInspectorHolder*>(from)->m_pWidget : nullptr;
        // A row the controller does not know also falls through to the tree order.
        if (!current || m_pController->FindRow(current)) {
            // Asked beforehand, because the result of the controller's move is not looked at here.
            // False lets focusNextPrevChild try LeaveView at the end of the rows.
            if (!HasRowTarget(m_pController, current, next))
                return false;
            if (next)
                m_pController->GiveFocusToNextElement(current);
            else
                m_pController->GiveFocusToPrevElement(current);
            return true;
        }
    }
    // Without a controller (or from a group header): the order of the tree.
    std::vector<sInspectorElement*> nodes;
    Flatten(m_TopLevel, nodes);
    // Starts one step outside the list, so that the first step lands on an end: with 5 nodes, -1 +
    // 1 gives 0 going forwards and 5 - 1 gives 4 going back. This also serves when from is not in
    // the tree.
    std::ptrdiff_t start = next ? -1 : static_cast<std::ptrdiff_t>(nodes.size());
    if (from) {
        auto it = std::find(nodes.begin(), nodes.end(), from);
        if (it != nodes.end())
            start = it - nodes.begin();
    }
    const std::ptrdiff_t step = next ? 1 : -1;
    for (std::ptrdiff_t i = start + step; i >= 0 && i < static_cast<std::ptrdiff_t>(nodes.size()); i += step) {
        // Groups and containers have no RowTarget and are passed over.
        if (QWidget* target = RowTarget(nodes[static_cast<std::size_t>(i)])) {
            target->setFocus(reason);
            return true;
        }
    }
    return false;
}

CQTInspectorView* CQTInspectorView::ParentView() const
{
    // The cast comes before the window test, so an inspector that is itself the window still
    // counts as the parent. The search does not go beyond that window.
    for (QWidget* p = TreeParent(this); p; p = TreeParent(p)) {
        if (auto* view = qobject_cast<CQTInspectorView*>(p))
            return view;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

CQTInspectorView* CQTInspectorView::RootView()
{
    CQTInspectorView* root = this;
    while (CQTInspectorView* parent = root->ParentView())
        root = parent;
    return root;
}

bool CQTInspectorView::LeaveView(bool next)
{
    // A nested inspector hands over to the one around it, which goes on
    // after the row that holds us.
    if (CQTInspectorView* parent = ParentView())
        return parent->focusNextPrevChild(next);
    // The outermost one hands over to the window's next tab stop outside it.
    QWidget* w = this;
    // The focus chain is a ring and normally ends the loop by coming back to this view; the
    // counter bounds the walk in any case.
    for (int guard = 0; guard < 100000; ++guard) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == this)
            return false;
        // Our own rows have already been tried, and an ancestor could hand the focus straight back
        // into the view.
        if (isAncestorOf(w) || w->isAncestorOf(this) || w->window() != window())
            continue;
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(w->window()))
            continue;
        w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return false;
}

bool CQTInspectorView::focusNextPrevChild(bool next)
{
    if (m_bRemoving || m_bDestroying)
        return true; // rows are going; the focus stays where it is meanwhile
    // The order matters: first another row of this view, then the surroundings, and last a wrap to
    // the far end. The result is true even if no row takes the focus, so Qt treats the Tab as
    // used.
    if (FocusRowInOrder(FocusedNode(), next))
        return true;
    if (LeaveView(next))
        return true;
    // Nothing outside us takes the focus: go round.
    return FocusRowInOrder(nullptr, next) || true;
}

void CQTInspectorView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Tabbing into the inspector lands on its first (last) row.
    if (event->reason() == Qt::TabFocusReason)
        FocusRowInOrder(nullptr, true);
    else if (event->reason() == Qt::BacktabFocusReason)
        FocusRowInOrder(nullptr, false);
}

void CQTInspectorView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    // m_pCurrentGroup is kept, so the same header is current when the view gets the focus back;
    // its line is repainted for the lost focus.
    UpdateNode(m_pCurrentGroup);
}

QScrollArea* CQTInspectorView::EnclosingScrollArea() const
{
    for (QWidget* p = TreeParent(this); p; p = TreeParent(p)) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            QWidget* content = area->widget();
            // Being below a scroll area is not enough: the view must belong to the scrolled
            // content for scrolling to move it.
            if (content && (content == this || content->isAncestorOf(this)))
                return area;
        }
        if (p->isWindow())
            break;
    }
    return nullptr;
}

void CQTInspectorView::EnsureVisible(const QWidget* focused)
{
    if (m_bRestoring || !focused)
        return;
    QScrollArea* area = EnclosingScrollArea();
    if (!area)
        return;
    if (focused != this) {
        // The whole row, not only the part holding the focus (an editor's
        // cursor, say), comes into sight.
        const QWidget* shown = focused;
        if (const QWidget* rowWidget = RowQtWidget(RowOf(focused)))
            shown = rowWidget;
        area->ensureWidgetVisible(const_cast<QWidget*>(shown), 0, 4);
        return;
    }
    const std::size_t index = LineOf(m_pCurrentGroup);
    if (index == kNoLine)
        return;
    const LayoutState::sLine& line = m_pLayout->m_Lines[index];
    // Line positions are relative to this view and the scroll area wants those of its content. The
    // margin is measured from the centre: a line of height 20 at y 100 has its centre at 110, and
    // a margin of 14 brings 96 to 124 into sight.
    const QPoint centre = mapTo(area->widget(), QPoint(0, line.m_Y + line.m_Height / 2));
    area->ensureVisible(centre.x(), centre.y(), 0, line.m_Height / 2 + 4);
}

void CQTInspectorView::CloseOpenEditors()
{
    // An editor may be open in a popup or be the focus widget itself, and RowOf finds the row for
    // both. If both lead to the same row, its sink is called twice.
    QWidget* candidates[] = {QApplication::activePopupWidget(), QApplication::focusWidget()};
    for (QWidget* widget : candidates) {
        sInspectorHolder* holder = widget ? RowOf(widget) : nullptr;
        if (auto* sink = holder ? dynamic_cast<IInPlaceEditSink*>(holder->m_pWidget) : nullptr)
            sink->FinishValueEdit(false);
    }
}

// ---------------------------------------------------------------------------
// Keyboard and mouse

void CQTInspectorView::keyPressEvent(QKeyEvent* event)
{
    if (m_pScrub && m_pScrub->m_bActive) {
        // While a label is dragged the keyboard is the drag's: Escape restores.
        if (event->key() == Qt::Key_Escape)
            EndScrub(false);
        event->accept();
        return;
    }
    // Comes before the modifier test, so that key combinations reach it too.
    if (MenuKey(event)) {
        event->accept();
        return;
    }
    // Keys on the numeric pad carry KeypadModifier; without removing it, its arrows and Enter
    // would be taken for modified keys and passed on.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    sInspectorElement* node = FocusedNode();
    const std::size_t line = LineOf(node);
    const std::size_t last = m_pLayout->m_Lines.empty() ? kNoLine : m_pLayout->m_Lines.size() - 1;
    bool handled = false;
    switch (event->key()) {
    case Qt::Key_Down:
        handled = line == kNoLine ? FocusLine(0, 1) : FocusLine(line + 1, 1);
        break;
    case Qt::Key_Up:
        // The test for line > 0 keeps the unsigned line - 1 from wrapping at the top line.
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
        QScrollArea* area = EnclosingScrollArea();
        const int page = area ? area->viewport()->height() : visibleRegion().boundingRect().height();
        // A page is as many plain rows as fit: 300 pixels at a row height of 22 give 13. The inner
        // max avoids a division by zero before the first layout, the outer one keeps the step at 1
        // or more.
        const std::size_t step = static_cast<std::size_t>(std::max(1, page / std::max(1, m_pLayout->m_RowHeight)));
        if (last == kNoLine)
            break;
        const std::size_t from = line == kNoLine ? 0 : line;
        if (event->key() == Qt::Key_PageDown)
            handled = FocusLine(std::min(last, from + step), -1);
        else
            handled = FocusLine(from > step ? from - step : 0, 1);
        break;
    }
    case Qt::Key_Left:
        // Left closes an open group first; on a closed group or a row it goes to the enclosing
        // group's header.
        if (node && node->m_Kind == eGroup && node->m_bExpanded) {
            SetGroupExpanded(node, false);
            handled = true;
        } else if (node && node->m_pParent) {
            sInspectorElement* parent = node->m_pParent;
            // Inside a single line: the sub-row to the left first.
            if (parent->m_Kind == eSingleLineContainer) {
                auto it = std::find(parent->m_Children.begin(), parent->m_Children.end(), node);
                while (it != parent->m_Children.begin() && !handled) {
                    --it;
                    handled = FocusNode(*it);
                }
                // No cell to the left took the focus, so the group around the container is next.
                if (!handled)
                    parent = parent->m_pParent;
            }
            if (!handled && parent && parent->m_Kind == eGroup) {
                FocusHeader(parent);
                handled = true;
            }
        }
        break;
    case Qt::Key_Right:
        if (node && node->m_Kind == eGroup) {
            if (!node->m_bExpanded)
                SetGroupExpanded(node, true);
            else if (line != kNoLine)
                FocusLine(line + 1, 1);
            handled = true;
        } else if (node && node->m_pParent && node->m_pParent->m_Kind == eSingleLineContainer) {
            const std::vector<sInspectorElement*>& cells = node->m_pParent->m_Children;
            auto it = std::find(cells.begin(), cells.end(), node);
            // Steps past the node itself first. On the last cell nothing is handled and the key
            // goes to the base class.
            for (++it; it < cells.end() && !handled; ++it)
                handled = FocusNode(*it);
        }
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (node && node->m_Kind == eGroup && QApplication::focusWidget() == this) {
            SetGroupExpanded(node, !node->m_bExpanded);
            handled = true;
        }
        break;
    case Qt::Key_Delete:
        // The focused row's override goes, as a press on its mark would.
        if (node && node->m_Kind == eRow) {
            IInspectorRowExtension* extension = GetRowExtension();
            handled = extension && extension->RemoveOverride(static_cast<sInspectorHolder*>(node));
        }
        break;
    default:
        break;
    }
    if (handled)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

// Near the divider between the label and the value column, on a labelled line.
static bool OnDivider(const CQTInspectorView::sInspectorElement* node, int x, int column)
{
    // The divider lies 3 pixels left of the value column and can be grabbed 3 pixels to either
    // side: for column 120, x from 114 to 120. Group headers span the line and have none.
    return node && node->m_Kind != CInspectorView::eGroup && std::abs(x - (column - 3)) <= 3;
}

void CQTInspectorView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    sInspectorElement* node = HitTest(event->pos());
    // The divider belongs to the container's line, so a hit on a cell is tested through its
    // container, while node keeps the cell for the label and focus steps below.
    const sInspectorElement* lineNode = node && node->m_pParent && node->m_pParent->m_Kind == eSingleLineContainer
        ? node->m_pParent
        : node;
    // Tested before anything else, so that grabbing the divider neither moves the focus nor starts
    // a drag on the label.
    if (lineNode && !lineNode->m_Label.empty() && OnDivider(lineNode, event->pos().x(), m_pLayout->m_LabelColumn)) {
        m_pLayout->m_bDraggingDivider = true;
        return;
    }
    if (!node)
        return;
    if (PressLabel(node, event))
        return;
    if (node->m_Kind == eGroup) {
        FocusHeader(node);
        SetGroupExpanded(node, !node->m_bExpanded);
        return;
    }
    // A press on a label (or beside a field) gives its row the focus.
    FocusNode(node->m_Kind == eSingleLineContainer && !node->m_Children.empty() ? node->m_Children.front() : node);
}

void CQTInspectorView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    sInspectorElement* node = HitTest(event->pos());
    if (node && node->m_Kind == eGroup) {
        // The second press of a double click toggles again, like a single one.
        mousePressEvent(event);
        return;
    }
    if (node && node->m_Kind == eRow) {
        // A row without a widget has nothing to edit and leaves the double click to the base
        // class.
        if (CInspectorDataWidget* widget = static_cast<sInspectorHolder*>(node)->m_pWidget) {
            widget->StartEditing();
            event->accept();
            return;
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CQTInspectorView::mouseMoveEvent(QMouseEvent* event)
{
    LayoutState& state = *m_pLayout;
    if (MoveScrub(event)) {
        event->accept();
        return;
    }
    if (state.m_bDraggingDivider) {
        // The 3 added here undoes the offset in OnDivider: at x 117 in a width of 400 the share is
        // 120 / 400 = 0.3, which puts the column at 120 and the divider under the pointer.
        const double share = static_cast<double>(event->pos().x() + 3) / std::max(1, state.m_Width);
        state.m_LabelShare = std::clamp(share, 0.15, 0.85);
        // From now on LabelColumn follows m_LabelShare instead of the longest label, though still
        // within its own minimum widths.
        state.m_bLabelDragged = true;
        DirtyView();
        event->accept();
        return;
    }
    sInspectorElement* hit = HitTest(event->pos());
    const sInspectorElement* node = hit;
    // A container is highlighted as a whole, so node moves up to it; hit stays on the cell, whose
    // mark and drag cursor are tested below.
    if (node && node->m_pParent && node->m_pParent->m_Kind == eSingleLineContainer)
        node = node->m_pParent;
    SetHoverNode(node);
    // The divider comes first, as in mousePressEvent, so the cursor shows what a press there would
    // do.
    if (node && !node->m_Label.empty() && OnDivider(node, event->pos().x(), state.m_LabelColumn))
        setCursor(Qt::SplitHCursor);
    else if (hit && GetLabelMarkRect(hit).contains(event->pos()))
        setCursor(Qt::PointingHandCursor);
    else if (ShowsScrubCursor(hit, event->pos()))
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void CQTInspectorView::mouseReleaseEvent(QMouseEvent* event)
{
    // A label drag is ended before the divider is looked at; if EndScrub reports nothing to end,
    // the release goes on to the divider.
    if (event->button() == Qt::LeftButton && EndScrub(true)) {
        event->accept();
        return;
    }
    if (m_pLayout->m_bDraggingDivider && event->button() == Qt::LeftButton) {
        // Cleared before the layout is redone, so that later mouse moves go back to hovering.
        m_pLayout->m_bDraggingDivider = false;
        RecomputeLayout();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
