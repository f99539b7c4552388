// CQTInspectorView: what the row extension adds: label marks, scrubbing, the wheel, the context menu, highlights.
#include "cqtinspectorview.h"

#include "cinspectorfocus.h"
#include "cqtinspectorview_p.h"
#include "iinspectorrowextension.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {

// Side of the square that holds a label's mark.
const int kMarkBox = kLabelMarkBox;
// Diameter of the dot drawn in it.
const int kMarkDot = 8;

// Accepts null, so callers can pass a hit test's or a lookup's result straight in.
bool IsRow(const CInspectorView::sInspectorElement* node)
{
    return node && node->m_Kind == CInspectorView::eRow;
}

// The kind is checked before the cast because only an eRow node is treated as an sInspectorHolder.
// Groups, single-line containers and null all come back as null, which the pointer code below
// reads as "no row here".
CInspectorView::sInspectorHolder* AsRow(CInspectorView::sInspectorElement* node)
{
    return IsRow(node) ? static_cast<CInspectorView::sInspectorHolder*>(node) : nullptr;
}

} // namespace

// The pointer is kept and called later for marks, scrubs, wheel steps and menus, so the extension
// must stay valid until another one or null is set.
void CQTInspectorView::SetRowExtension(IInspectorRowExtension* extension)
{
    m_pRowExtension = extension;
    update();
}

CInspectorView::sInspectorHolder* CQTInspectorView::FindRowOfWidget(const QWidget* w) const
{
    return RowOf(w);
}

IInspectorRowExtension* CQTInspectorView::GetRowExtension() const
{
    IInspectorRowExtension* found = m_pRowExtension;
    // The walk goes on to the outermost view instead of stopping at the first extension found, so
    // an outer view's extension overrides a nested one's. A view without an extension is skipped
    // and leaves the earlier find in place.
    for (const CQTInspectorView* view = ParentView(); view; view = view->ParentView()) {
        if (view->m_pRowExtension)
            found = view->m_pRowExtension;
    }
    return found;
}

void CQTInspectorView::SetLabelHighlight(const QString& text)
{
    if (text == m_Highlight)
        return;
    m_Highlight = text;
    update();
    // Nested views draw the outermost view's text.
    for (CQTInspectorView* nested : findChildren<CQTInspectorView*>())
        nested->update();
}

QString CQTInspectorView::GetLabelHighlight() const
{
    QString text = m_Highlight;
    // Unlike the extension lookup, this takes over empty texts too: the outermost view's text
    // decides even when it is empty, and a text set on a nested view has no effect while it is
    // nested.
    for (const CQTInspectorView* view = ParentView(); view; view = view->ParentView())
        text = view->m_Highlight;
    return text;
}

// ---------------------------------------------------------------------------
// Where labels and marks are

CInspectorView::sInspectorElement* CQTInspectorView::FindLabelPath(const std::vector<sInspectorElement*>& nodes,
                                                                   const std::string& path)
{
    // Depth first, with a node tested before its children, so when two nodes share a path the one
    // shown first wins. Null means that no node has the path.
    for (sInspectorElement* node : nodes) {
        if (GetLabelPath(node) == path)
            return node;
        if (sInspectorElement* found = FindLabelPath(node->m_Children, path))
            return found;
    }
    return nullptr;
}

// Reads the layout as it was last computed and does not refresh it. The result is empty for null
// and for a node that has no line or cell in that layout.
QRect CQTInspectorView::GetLabelRect(const sInspectorElement* node) const
{
    if (!node)
        return QRect();
    const LayoutState& state = *m_pLayout;
    // Lines are sorted by position: the node's line is the one at its top
    // (a cell shares its line's top).
    for (auto it = state.FirstLineBelow(node->m_Y); it != state.m_Lines.end() && it->m_Y <= node->m_Y; ++it) {
        const std::size_t i = static_cast<std::size_t>(it - state.m_Lines.begin());
        const LayoutState::sLine& line = *it;
        if (line.m_pNode == node)
            return LabelRect(i);
        for (std::size_t cell = 0; cell < line.m_CellCount; ++cell) {
            const LayoutState::sCell& entry = state.m_Cells[line.m_FirstCell + cell];
            // A cell's label gives up its last 4 px here, so hit tests and marks work with a
            // slightly narrower rectangle than the stored one.
            if (entry.m_pHolder == node)
                return entry.m_Label.adjusted(0, 0, -4, 0);
        }
    }
    return QRect();
}

QRect CQTInspectorView::GetLabelMarkRect(const sInspectorElement* row) const
{
    return MarkRect(row, GetLabelRect(row));
}

// Takes the label's rectangle as an argument so that a caller who already has it needs no second
// lookup. An empty result means no mark: no extension, not a row, an empty label text, no mark
// reported, or no place to draw it.
QRect CQTInspectorView::MarkRect(const sInspectorElement* row, const QRect& label) const
{
    IInspectorRowExtension* extension = GetRowExtension();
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
    // The height is capped at one row, so on a label several rows tall the mark is centred on the
    // first row and not on the whole block.
    const int top = label.top() + (std::min(label.height(), m_pLayout->m_RowHeight) - kMarkBox) / 2;
    return QRect(label.right() - kMarkBox + 1, top, kMarkBox, kMarkBox);
}

// Only a full-size mark takes room from the text, its box plus a 2 px gap. The small corner mark
// lies over the label, so the text keeps the whole width.
QRect CQTInspectorView::LabelTextRect(const QRect& label, const QRect& mark)
{
    return mark.isEmpty() || mark.width() < kMarkBox ? label : label.adjusted(0, 0, -(kMarkBox + 2), 0);
}

// ---------------------------------------------------------------------------
// Painting

void CQTInspectorView::DrawLabelText(QPainter& painter, const QRect& rect, const QString& text, const QColor& pen)
{
    const QFontMetrics metrics(painter.font());
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    const QString highlight = GetLabelHighlight().trimmed();
    // The search runs on the elided text, so the box always matches characters that are really
    // drawn; a match lost behind the ellipsis gets none. Only the first match is boxed: "sit" in
    // "Position" is found at 2, so the box starts after the width of "Po".
    const int at = highlight.isEmpty() ? -1 : shown.indexOf(highlight, 0, Qt::CaseInsensitive);
    if (at >= 0) {
        const int left = rect.left() + metrics.horizontalAdvance(shown.left(at));
        const int width = metrics.horizontalAdvance(shown.mid(at, highlight.size()));
        const int height = metrics.height();
        const QRect box(left, rect.top() + (rect.height() - height) / 2, width, height);
        QColor fill = palette().color(QPalette::Highlight);
        // The fill is translucent and painted before the text, so the row's background shows
        // through and the letters stay on top.
        fill.setAlpha(90);
        painter.fillRect(box, fill);
    }
    painter.setPen(pen);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void CQTInspectorView::PaintLabelMark(QPainter& painter, const QRect& mark)
{
    if (mark.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight));
    // Leaves at least 1 px on each side: the 10 px corner mark gets an 8 px dot covering its
    // pixels 1 to 8.
    const int size = std::min(kMarkDot, mark.width() - 2);
    const QRect dot(mark.center().x() - size / 2 + 1, mark.center().y() - size / 2 + 1, size, size);
    painter.drawEllipse(dot);
    painter.restore();
}

bool CQTInspectorView::ShowMarkToolTip(const QPoint& pos, const QPoint& globalPos)
{
    IInspectorRowExtension* extension = GetRowExtension();
    sInspectorHolder* row = AsRow(HitTest(pos));
    if (!extension || !row)
        return false;
    const QRect label = GetLabelRect(row);
    QString text;
    // The tip belongs to the whole label, not just the dot. HasLabelMark also fills in the text,
    // so it has to run before the isEmpty test.
    if (!label.contains(pos) || !extension->HasLabelMark(row, &text) || text.isEmpty())
        return false;
    QToolTip::showText(globalPos, text, this, label);
    return true;
}

// ---------------------------------------------------------------------------
// Pointer

bool CQTInspectorView::PressLabel(sInspectorElement* node, QMouseEvent* event)
{
    IInspectorRowExtension* extension = GetRowExtension();
    sInspectorHolder* row = AsRow(node);
    if (!extension || !row || !GetLabelRect(row).contains(event->pos()))
        return false;
    // The mark is tested before scrubbing because it can lie inside the label; otherwise a press
    // on it would also arm a scrub.
    if (GetLabelMarkRect(row).contains(event->pos())) {
        extension->PressLabelMark(row);
        return true;
    }
    if (extension->CanScrub(row)) {
        m_pScrub.reset(new sScrub);
        m_pScrub->m_pRow = row;
        m_pScrub->m_PressX = event->pos().x();
        m_pScrub->m_LastX = event->pos().x();
    }
    return false;
}

// True while a scrub is armed or running, even if the move changed nothing, so the caller can
// leave the move alone.
bool CQTInspectorView::MoveScrub(QMouseEvent* event)
{
    if (!m_pScrub)
        return false;
    IInspectorRowExtension* extension = GetRowExtension();
    // The button may have been released without this view hearing of it. The scrub then ends and
    // keeps the value reached.
    if (!extension || !(event->buttons() & Qt::LeftButton)) {
        EndScrub(true);
        return false;
    }
    sScrub& scrub = *m_pScrub;
    const int x = event->pos().x();
    if (!scrub.m_bActive) {
        if (std::abs(x - scrub.m_PressX) < QApplication::startDragDistance())
            return true;
        if (!extension->BeginScrub(scrub.m_pRow)) {
            // The extension refused, so the scrub is forgotten: this move is still consumed, and
            // later ones return false at the top.
            m_pScrub.reset();
            return true;
        }
        scrub.m_bActive = true;
        // Counting restarts from the press, so the distance spent reaching the threshold is not
        // lost: pressed at 100 and started at 112, the first step is 12.
        scrub.m_LastX = scrub.m_PressX;
        // Escape reaches the view while the drag lasts, wherever the focus is.
        grabKeyboard();
    }
    const int dx = x - scrub.m_LastX;
    scrub.m_LastX = x;
    if (dx != 0)
        extension->Scrub(scrub.m_pRow, dx, event->modifiers());
    return true;
}

// Passes keep on to the extension, which is told whether the scrubbed value stays. Returns true
// only if a drag was really running; a press that never passed the drag distance is just cleared.
bool CQTInspectorView::EndScrub(bool keep)
{
    if (!m_pScrub)
        return false;
    // The state is taken out of the member first, so a nested EndScrub or DropScrub caused by the
    // calls below finds nothing and the extension is told once.
    const std::unique_ptr<sScrub> scrub = std::move(m_pScrub);
    if (!scrub->m_bActive)
        return false;
    releaseKeyboard();
    if (IInspectorRowExtension* extension = GetRowExtension())
        extension->EndScrub(scrub->m_pRow, keep);
    return true;
}

// Ends a scrub without handing out the stored row: the extension gets null in its place, with keep
// set, so its EndScrub must cope with a null row.
void CQTInspectorView::DropScrub()
{
    if (!m_pScrub)
        return;
    const bool active = m_pScrub->m_bActive;
    m_pScrub.reset();
    if (!active)
        return;
    releaseKeyboard();
    if (IInspectorRowExtension* extension = GetRowExtension())
        extension->EndScrub(nullptr, true);
}

bool CQTInspectorView::ShowsScrubCursor(sInspectorElement* node, const QPoint& pos) const
{
    // During a drag the cursor stays even when the pointer has left the label.
    if (m_pScrub && m_pScrub->m_bActive)
        return true;
    IInspectorRowExtension* extension = GetRowExtension();
    sInspectorHolder* row = AsRow(node);
    return extension && row && GetLabelRect(row).contains(pos) && !GetLabelMarkRect(row).contains(pos) &&
        extension->CanScrub(row);
}

bool CQTInspectorView::WheelOnRow(QObject* watched, QEvent* event)
{
    IInspectorRowExtension* extension = GetRowExtension();
    if (!extension || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto it = m_pLayout->m_Rows.find(widget);
    // Only the focused field takes the wheel: scrolling over the others scrolls the view.
    if (it == m_pLayout->m_Rows.end() || !CInspectorFocus::HoldsFocus(widget))
        return false;
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();
    if (delta == 0)
        return false;
    // A wheel notch is 120 units, and the division drops the remainder, so smaller deltas are
    // raised to one full step: 240 gives 2, 30 gives 1 and -30 gives -1.
    const int steps = delta > 0 ? std::max(1, delta / 120) : std::min(-1, delta / 120);
    // If the extension declines the step, the event is left unaccepted and false lets it go on its
    // usual way.
    if (!extension->WheelStep(it->second, steps, wheel->modifiers()))
        return false;
    event->accept();
    return true;
}

// ---------------------------------------------------------------------------
// Context menu

bool CQTInspectorView::OpenContextMenu(sInspectorElement* node, const QPoint& globalPos)
{
    IInspectorRowExtension* extension = GetRowExtension();
    if (!extension || !node)
        return false;
    extension->ShowContextMenu(this, node, globalPos);
    return true;
}

void CQTInspectorView::contextMenuEvent(QContextMenuEvent* event)
{
    sInspectorElement* node = nullptr;
    QPoint globalPos = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        node = HitTest(event->pos());
        // The row under the pointer becomes the focused one, as with a left press.
        if (node && node->m_Kind != eGroup)
            FocusNode(node->m_Kind == eSingleLineContainer && !node->m_Children.empty() ? node->m_Children.front()
                                                                                       : node);
        else if (node)
            FocusHeader(node);
    } else {
        // A keyboard request has no useful pointer position, so the menu opens under the focused
        // node's label. Without such a label it falls back to the position in the event.
        node = FocusedNode();
        const QRect label = node ? GetLabelRect(node) : QRect();
        if (!label.isEmpty())
            globalPos = mapToGlobal(label.bottomLeft());
    }
    if (OpenContextMenu(node, globalPos))
        event->accept();
    else
        event->ignore();
}

bool CQTInspectorView::MenuKey(QKeyEvent* event)
{
    // The keypad flag is masked out so that it cannot spoil the exact modifier comparisons below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool menu = (event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
    if (!menu)
        return false;
    // Reuses the mouse path's handler through a made-up event; its accepted flag then tells
    // whether a menu was opened.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos(), modifiers);
    contextMenuEvent(&request);
    return request.isAccepted();
}

// ---------------------------------------------------------------------------
// Highlighted matches

bool CQTInspectorView::RevealFirstMatch()
{
    const QString text = GetLabelHighlight().trimmed();
    if (text.isEmpty())
        return false;
    // The scrolling below relies on line positions, so a stale layout is recomputed first.
    if (m_bDirty)
        RecomputeLayout();
    const LayoutState& state = *m_pLayout;
    for (std::size_t i = 0; i < state.m_Lines.size(); ++i) {
        const LayoutState::sLine& line = state.m_Lines[i];
        bool match = QString::fromStdString(line.m_pNode->m_Label).contains(text, Qt::CaseInsensitive);
        for (std::size_t cell = 0; !match && cell < line.m_CellCount; ++cell) {
            const sInspectorHolder* holder = state.m_Cells[line.m_FirstCell + cell].m_pHolder;
            match = QString::fromStdString(holder->m_Label).contains(text, Qt::CaseInsensitive);
        }
        if (match) {
            if (QScrollArea* area = EnclosingScrollArea()) {
                const int top = mapTo(area->widget(), QPoint(0, line.m_Y)).y();
                QScrollBar* bar = area->verticalScrollBar();
                const int shown = bar->value();
                const int page = area->viewport()->height();
                // A match out of sight goes near the top, one line below it
                // for the header it sits under.
                if (top < shown || top + line.m_Height > shown + page)
                    bar->setValue(std::max(0, top - state.m_RowHeight));
            }
            return true;
        }
        const sInspectorHolder* row = IsRow(line.m_pNode) ? static_cast<const sInspectorHolder*>(line.m_pNode) : nullptr;
        QWidget* rowWidget = RowQtWidget(row);
        if (!rowWidget)
            continue;
        // The row's widget may be a nested view itself or merely contain one. It is searched
        // before the next line here, so matches are taken in the order shown.
        auto* nested = qobject_cast<CQTInspectorView*>(rowWidget);
        if (!nested)
            nested = rowWidget->findChild<CQTInspectorView*>();
        if (nested && nested->RevealFirstMatch())
            return true;
    }
    return false;
}
