// CQTInspectorView: painting of group headers, labels and shading; label tooltips.
#include "cqtinspectorview.h"

#include "cinspectordatawidget.h"
#include "cinspectorstyle.h"
#include "cqtinspectorview_p.h"
#include "iinspectorrowextension.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <algorithm>

// The colours of one paint, taken from the palette.
struct CQTInspectorView::sColours {
    explicit sColours(const QWidget* widget);
    QColor m_Base;
    QColor m_Alternate;
    QColor m_Header;
    QColor m_HeaderLine;
    QColor m_Divider;
    QColor m_Focus;
    QColor m_Hover;
    QColor m_HeaderHover;
    QColor m_Text;
    QColor m_DimText;
    QColor m_DisabledText;
};

// Order matters here: the blends start from m_Base and m_Text, and m_HeaderHover starts from
// m_Header, so those must be set before they are used.
CQTInspectorView::sColours::sColours(const QWidget* widget)
{
    const QPalette& palette = widget->palette();
    m_Base = palette.color(QPalette::Base);
    m_Text = palette.color(QPalette::Text);
    m_Alternate = palette.color(QPalette::AlternateBase);
    // A palette may give both roles the same colour, and alternate lines would then not stand out,
    // so a faint tint towards the text colour takes its place.
    if (m_Alternate == m_Base)
        m_Alternate = CInspectorStyle::Blend(m_Base, m_Text, 0.035);
    m_Header = CInspectorStyle::Blend(m_Base, palette.color(QPalette::Button), 0.8);
    m_HeaderLine = CInspectorStyle::Blend(m_Base, palette.color(QPalette::Dark), 0.45);
    m_Divider = CInspectorStyle::Blend(m_Base, palette.color(QPalette::Mid), 0.4);
    m_Focus = CInspectorStyle::Blend(m_Base, palette.color(QPalette::Highlight), 0.2);
    m_Hover = CInspectorStyle::Blend(m_Base, palette.color(QPalette::Highlight), 0.08);
    m_HeaderHover = CInspectorStyle::Blend(m_Header, palette.color(QPalette::Highlight), 0.12);
    m_DimText = CInspectorStyle::Blend(m_Text, m_Base, 0.4);
    // The disabled group is named outright because one row can be disabled while the view, whose
    // current group the other lookups use, is enabled.
    m_DisabledText = palette.color(QPalette::Disabled, QPalette::Text);
}

namespace {

// The box of a label's badge at the right end of the room the label text
// has; empty when the row has none or the label is too short for one.
QRect BadgeRect(IInspectorRowExtension* extension, const CInspectorView::sInspectorElement* node,
                const QRect& textRect, int rowHeight, IInspectorRowExtension::eLabelBadge* badge)
{
    *badge = IInspectorRowExtension::eNoBadge;
    // The badge was reset above, so each early return leaves the caller with an empty box and
    // eNoBadge together. Requiring three box widths keeps at least two for the text.
    if (!extension || node->m_Kind != CInspectorView::eRow || textRect.width() < 3 * kLabelMarkBox)
        return QRect();
    // The downcast holds only because the kind was checked to be eRow above; the const_cast is
    // there because the extension takes a non-const holder.
    auto* holder = static_cast<CInspectorView::sInspectorHolder*>(const_cast<CInspectorView::sInspectorElement*>(node));
    *badge = extension->GetLabelBadge(holder);
    if (*badge == IInspectorRowExtension::eNoBadge)
        return QRect();
    // Centres the box in the first row's height, so a tall label area does not pull it down. With
    // a text height of 40, a row height of 22 and a box of 14, the offset is (22 - 14) / 2 = 4.
    const int top = textRect.top() + (std::min(textRect.height(), rowHeight) - kLabelMarkBox) / 2;
    // QRect::right() is the last pixel inside, hence the + 1: with right at 99 and a box of 14,
    // the badge starts at 86 and covers 86 to 99.
    return QRect(textRect.right() - kLabelMarkBox + 1, top, kLabelMarkBox, kLabelMarkBox);
}

// A link of two rings for a driven value, an arrow out of a bar for an output.
void PaintBadge(QPainter& painter, const QRect& box, IInspectorRowExtension::eLabelBadge badge, const QColor& colour)
{
    // Callers pass whatever BadgeRect returned, so an empty box is the normal case of a row with
    // no badge.
    if (box.isEmpty())
        return;
    // The transform, pen, brush and antialiasing set below would otherwise carry over into the
    // labels and lines painted next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour);
    pen.setWidthF(1.5);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF centre = QRectF(box).center();
    if (badge == IInspectorRowExtension::eDrivenBadge) {
        // With the origin at the centre, the rings span -6 to 1 and -1 to 6, so they overlap by 2
        // in the middle; the negative angle turns them anticlockwise, and the link rises to the
        // right.
        painter.translate(centre);
        painter.rotate(-45);
        painter.drawRoundedRect(QRectF(-6.0, -2.5, 7.0, 5.0), 2.5, 2.5);
        painter.drawRoundedRect(QRectF(-1.0, -2.5, 7.0, 5.0), 2.5, 2.5);
    } else {
        const qreal y = centre.y();
        painter.drawLine(QPointF(box.left() + 2.0, y - 4.0), QPointF(box.left() + 2.0, y + 4.0));
        painter.drawLine(QPointF(box.left() + 4.0, y), QPointF(box.right() - 1.0, y));
        painter.drawLine(QPointF(box.right() - 4.0, y - 3.0), QPointF(box.right() - 1.0, y));
        painter.drawLine(QPointF(box.right() - 4.0, y + 3.0), QPointF(box.right() - 1.0, y));
    }
    painter.restore();
}

// A row with no widget counts as enabled, so its label keeps the normal text colour.
bool IsWidgetEnabled(const CInspectorView::sInspectorHolder* holder)
{
    if (!holder->m_pWidget)
        return true;
    QWidget* widget = holder->m_pWidget->GetQWidget();
    return !widget || widget->isEnabled();
}

} // namespace

QRect CQTInspectorView::LabelRect(std::size_t index) const
{
    const LayoutState& state = *m_pLayout;
    const LayoutState::sLine& line = state.m_Lines[index];
    const sInspectorElement* node = line.m_pNode;
    if (node->m_Kind == eGroup) {
        // The indent step to the left of the text is where PaintLine draws the expand arrow, so
        // both must use the same m_X and m_Indent.
        const int x = node->m_X + state.m_Indent;
        return QRect(x, line.m_Y, std::max(0, state.m_Width - state.m_Margin - x), state.m_RowHeight);
    }
    // A tall row (a text field, a nested inspector) keeps its label beside its first line.
    const int right = state.m_LabelColumn - 6;
    // The label stops 6 pixels short of the column and PaintLine draws the divider 3 short of it,
    // in the middle of that gap: for a column at 120, the text has the pixels up to 113 and the
    // divider is at 117. Deep nesting can push m_X past the end, and the width is then held at 0.
    return QRect(node->m_X, line.m_Y, std::max(0, right - node->m_X), std::min(line.m_Height, state.m_RowHeight));
}

void CQTInspectorView::paintEvent(QPaintEvent* event)
{
    // A stale layout is redone from the event loop, not in the middle of a paint
    // (it moves, shows and hides children); the lines drawn meanwhile are
    // cleared whenever a node they point at goes.
    if (m_bDirty && !m_bInLayout)
        ScheduleLayout();
    const QRect area = event->rect();
    // Comes before any drawing, so that rows brought in are already children of the view when Qt
    // goes on to paint the children.
    BringInPainted(area);
    QPainter painter(this);
    painter.fillRect(area, palette().brush(QPalette::Base));
    const std::vector<LayoutState::sLine>& lines = m_pLayout->m_Lines;
    // Lines are sorted by position: start at the first one reaching into the area.
    auto first = m_pLayout->FirstLineBelow(area.top());
    // Built once for each paint and shared by its lines, so the palette is not read and blended
    // again per line.
    const sColours colours(this);
    for (auto it = first; it != lines.end() && it->m_Y <= area.bottom(); ++it)
        PaintLine(painter, static_cast<std::size_t>(it - lines.begin()), colours);
}

// Paints one line from back to front: background, then label with its badge and mark, then the
// labels of its cells. The painter is shared by the lines of a paint, so a branch that sets
// another font puts the view's font back before it ends.
void CQTInspectorView::PaintLine(QPainter& painter, std::size_t index, const sColours& colours)
{
    const LayoutState& state = *m_pLayout;
    const LayoutState::sLine& line = state.m_Lines[index];
    const sInspectorElement* node = line.m_pNode;
    const QRect lineRect(0, line.m_Y, state.m_Width, line.m_Height);
    const QRect label = LabelRect(index);

    if (node->m_Kind == eGroup) {
        const bool focused = node == m_pFocusNode;
        // Focus wins over hover when the header has both.
        painter.fillRect(lineRect, focused ? colours.m_Focus
                                           : (node == m_pHoverNode ? colours.m_HeaderHover : colours.m_Header));
        painter.setPen(colours.m_HeaderLine);
        // bottomLeft() lies on the last pixel row inside the line, so the next line's background
        // does not cover it.
        painter.drawLine(lineRect.bottomLeft(), lineRect.bottomRight());

        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = QRect(node->m_X, line.m_Y, state.m_Indent, line.m_Height);
        // This assignment replaces the state that initFrom took from the view, which is why the
        // enabled flag has to be added again below.
        arrow.state = QStyle::State_Item | QStyle::State_Children;
        if (node->m_bExpanded)
            arrow.state |= QStyle::State_Open;
        if (isEnabled())
            arrow.state |= QStyle::State_Enabled;
        style()->drawPrimitive(QStyle::PE_IndicatorBranch, &arrow, &painter, this);

        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        QRect textRect = label;
        if (!node->m_LockReason.empty()) {
            const QRect lock = LockRect(index);
            PaintLock(painter, lock, colours.m_Text);
            // Shortens the text to end before the padlock: with the lock's left edge at 280, the
            // last text pixel is 276.
            textRect.setRight(lock.left() - 4);
        }
        DrawLabelText(painter, textRect, QString::fromStdString(node->m_Label), colours.m_Text);
        painter.setFont(font());
        // The fill marks the focus node even while the keyboard is elsewhere; the edge is added
        // only when the view itself has the keyboard focus.
        if (focused && hasFocus())
            CInspectorStyle::PaintEdge(painter, lineRect.adjusted(1, 1, -1, -1), palette(), true);
        return;
    }

    bool focused = node == m_pFocusNode;
    // A cell has no background of its own here, so focus on one of its cells lights the whole
    // container line.
    if (!focused && m_pFocusNode && node->m_Kind == eSingleLineContainer)
        focused = m_pFocusNode->m_pParent == node;
    // Just one background is chosen, in the order focus, hover, alternate; with none of them, the
    // base fill from paintEvent shows through.
    if (focused)
        painter.fillRect(lineRect, colours.m_Focus);
    else if (node == m_pHoverNode)
        painter.fillRect(lineRect, colours.m_Hover);
    else if (line.m_bAlternate)
        painter.fillRect(lineRect, colours.m_Alternate);

    bool enabled = true;
    if (node->m_Kind == eRow)
        enabled = IsWidgetEnabled(static_cast<const sInspectorHolder*>(node));
    if (!node->m_Label.empty()) {
        // The room for the text shrinks in steps, and each step needs the one before: the mark is
        // placed in the label, the text gets what is left, and the badge then takes the right end
        // of that.
        const QRect mark = MarkRect(node, label);
        QRect textRect = LabelTextRect(label, mark);
        IInspectorRowExtension::eLabelBadge badge = IInspectorRowExtension::eNoBadge;
        const QRect badgeRect = BadgeRect(GetRowExtension(), node, textRect, state.m_RowHeight, &badge);
        if (!badgeRect.isEmpty())
            textRect.setRight(badgeRect.left() - 3);
        DrawLabelText(painter, textRect, QString::fromStdString(node->m_Label),
                      enabled ? colours.m_Text : colours.m_DisabledText);
        PaintBadge(painter, badgeRect, badge, colours.m_DimText);
        PaintLabelMark(painter, mark);
        painter.setPen(colours.m_Divider);
        const int x = state.m_LabelColumn - 3;
        // Runs over the line's full height, although a tall row's label takes only its first part.
        // The - 1 keeps it inside: a line at 48 of height 24 ends at 71.
        painter.drawLine(x, line.m_Y, x, line.m_Y + line.m_Height - 1);
    }

    if (node->m_Kind == eSingleLineContainer) {
        painter.setFont(state.m_SmallFont);
        const QFontMetrics small(state.m_SmallFont);
        for (std::size_t i = 0; i < line.m_CellCount; ++i) {
            // Cells of all lines share one array; a line owns the m_CellCount entries starting at
            // m_FirstCell.
            const LayoutState::sCell& cell = state.m_Cells[line.m_FirstCell + i];
            if (cell.m_Label.width() <= 0)
                continue;
            const QRect rect = cell.m_Label.adjusted(0, 0, -4, 0);
            const QRect mark = MarkRect(cell.m_pHolder, rect);
            QRect textRect = LabelTextRect(rect, mark);
            IInspectorRowExtension::eLabelBadge badge = IInspectorRowExtension::eNoBadge;
            const QRect badgeRect = BadgeRect(GetRowExtension(), cell.m_pHolder, textRect, state.m_RowHeight, &badge);
            if (!badgeRect.isEmpty())
                textRect.setRight(badgeRect.left() - 3);
            DrawLabelText(painter, textRect, QString::fromStdString(cell.m_pHolder->m_Label),
                          IsWidgetEnabled(cell.m_pHolder) ? colours.m_DimText : colours.m_DisabledText);
            PaintBadge(painter, badgeRect, badge, colours.m_DimText);
            PaintLabelMark(painter, mark);
        }
        painter.setFont(font());
    }
}

// Returns true only if a tooltip was shown; each path that returns false first hides one that may
// still be up from another place.
bool CQTInspectorView::ShowLabelToolTip(const QPoint& pos, const QPoint& globalPos)
{
    const LayoutState& state = *m_pLayout;
    const std::vector<LayoutState::sLine>& lines = state.m_Lines;
    auto it = state.FirstLineBelow(pos.y());
    // The line found may start below the point when the point lies in a gap between lines, so its
    // top has to be checked as well.
    if (it == lines.end() || it->m_Y > pos.y()) {
        QToolTip::hideText();
        return false;
    }
    const std::size_t index = static_cast<std::size_t>(it - lines.begin());
    QRect rect = LabelRect(index);
    const std::string* label = &it->m_pNode->m_Label;
    auto* holder = dynamic_cast<CInspectorView::sInspectorHolder*>(it->m_pNode);
    QFont textFont = font();
    // Headers are painted in bold, which usually runs wider, so the text must be measured in bold
    // too.
    if (it->m_pNode->m_Kind == eGroup)
        textFont.setBold(true);
    if (!rect.contains(pos)) {
        // Null from here on means the point is over no label, unless a cell below claims it. The
        // holder may still be the line's own, which is why the extension is asked only when label
        // is set.
        label = nullptr;
        for (std::size_t i = 0; i < it->m_CellCount; ++i) {
            const LayoutState::sCell& cell = state.m_Cells[it->m_FirstCell + i];
            if (cell.m_Label.contains(pos)) {
                rect = cell.m_Label.adjusted(0, 0, -4, 0);
                label = &cell.m_pHolder->m_Label;
                holder = cell.m_pHolder;
                textFont = state.m_SmallFont;
                break;
            }
        }
    }
    // A locked group's header says why, over the whole header.
    if (it->m_pNode->m_Kind == eGroup && !it->m_pNode->m_LockReason.empty()) {
        QToolTip::showText(globalPos, QString::fromStdString(it->m_pNode->m_LockReason), this,
                           QRect(0, it->m_Y, state.m_Width, it->m_Height));
        return true;
    }
    // A label cut short by the column gets its whole text as a tooltip,
    // above what the row extension says the row edits.
    QString text = label ? QString::fromStdString(*label) : QString();
    if (!text.isEmpty() && QFontMetrics(textFont).horizontalAdvance(text) <= rect.width())
        text.clear();
    IInspectorRowExtension* extension = GetRowExtension();
    const QString about = label && holder && extension ? extension->LabelToolTip(holder) : QString();
    if (!about.isEmpty())
        text = text.isEmpty() ? about : text + QLatin1Char('\n') + about;
    if (text.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    // Passing the rectangle lets Qt take the tooltip down once the mouse leaves the label.
    QToolTip::showText(globalPos, text, this, rect);
    return true;
}

// Finds the innermost node at a point: a cell if one contains it, otherwise the node of the line,
// and null outside the lines or the layout's width.
CInspectorView::sInspectorElement* CQTInspectorView::HitTest(const QPoint& point) const
{
    const LayoutState& state = *m_pLayout;
    const std::vector<LayoutState::sLine>& lines = state.m_Lines;
    auto it = state.FirstLineBelow(point.y());
    if (it == lines.end() || it->m_Y > point.y() || point.x() < 0 || point.x() >= state.m_Width)
        return nullptr;
    for (std::size_t i = 0; i < it->m_CellCount; ++i) {
        sInspectorHolder* holder = state.m_Cells[it->m_FirstCell + i].m_pHolder;
        // The right and bottom edges are excluded, so touching cells never both claim a pixel: a
        // cell at 100 of width 50 takes 100 to 149.
        if (point.x() >= holder->m_X && point.x() < holder->m_X + holder->m_Width && point.y() >= holder->m_Y
            && point.y() < holder->m_Y + holder->m_Height)
            return holder;
    }
    return it->m_pNode;
}

void CQTInspectorView::SetHoverNode(const sInspectorElement* node)
{
    // A cell stands for its container, since the line is highlighted as a whole. Doing this before
    // the comparison below means that moving between cells of one line repaints nothing.
    if (node && node->m_Kind == eRow && node->m_pParent && node->m_pParent->m_Kind == eSingleLineContainer)
        node = node->m_pParent;
    if (node == m_pHoverNode)
        return;
    // Only the lines themselves are repainted: a group's header, not its rows.
    const int rowHeight = m_pLayout->m_RowHeight;
    // The old line must lose its highlight and the new one gain it; either may be null. The old
    // node is read here, so m_pHoverNode must be cleared before its node is destroyed.
    for (const sInspectorElement* line : {m_pHoverNode, node}) {
        if (line)
            update(QRect(0, line->m_Y, width(), line->m_Kind == eGroup ? rowHeight : line->m_Height));
    }
    m_pHoverNode = node;
}

QRect CQTInspectorView::LockRect(std::size_t index) const
{
    const LayoutState& state = *m_pLayout;
    const LayoutState::sLine& line = state.m_Lines[index];
    // Leaves at least 3 pixels above and below in low rows: a row height of 24 gives a side of 16
    // and an offset of 4, a height of 20 gives 14 and 3.
    const int side = std::min(16, state.m_RowHeight - 6);
    return QRect(state.m_Width - state.m_Margin - side - 2, line.m_Y + (state.m_RowHeight - side) / 2, side, side);
}

void CQTInspectorView::PaintLock(QPainter& painter, const QRect& rect, const QColor& colour)
{
    // A padlock: a shackle above a body, drawn in the text colour.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const qreal w = rect.width();
    const QRectF body(rect.left() + w * 0.15, rect.top() + w * 0.45, w * 0.7, w * 0.5);
    // The stroke scales with the icon but never drops below 1.5: a width of 16 gives about 1.8,
    // while 12 would give 1.33 and is raised.
    QPen pen(colour, std::max<qreal>(1.5, w / 9));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF shackle(rect.left() + w * 0.3, rect.top() + w * 0.08, w * 0.4, w * 0.6);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this is
    // the upper half of the ellipse.
    painter.drawArc(shackle, 0, 180 * 16);
    // The arc ends at 0.38 of the width and the body starts at 0.45, so two short legs close the
    // gap.
    painter.drawLine(QPointF(shackle.left(), shackle.center().y()), QPointF(shackle.left(), body.top()));
    painter.drawLine(QPointF(shackle.right(), shackle.center().y()), QPointF(shackle.right(), body.top()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(body, w * 0.08, w * 0.08);
    painter.restore();
}
