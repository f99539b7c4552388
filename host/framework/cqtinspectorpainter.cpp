// CQTInspectorPainter: painting of group headers, labels, marks and shading; label tooltips; the hover line.
#include "cqtinspectorpainter.h"

#include "cinspectordatawidget.h"
#include "cinspectorstyle.h"
#include "cqtinspectorviewprivate.h"
#include "iinspectorrowextension.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <algorithm>

// The colours of one paint, taken from the palette.
struct CQTInspectorPainter::sColours {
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

// Blended colours start from entries read earlier in the body: m_Base and m_Text have to be set
// before m_Alternate, and m_Header before m_HeaderHover.
CQTInspectorPainter::sColours::sColours(const QWidget* widget)
{
    const QPalette& palette = widget->palette();
    m_Base = palette.color(QPalette::Base);
    m_Text = palette.color(QPalette::Text);
    m_Alternate = palette.color(QPalette::AlternateBase);
    // A palette whose alternate colour equals its base would leave the striping of lines
    // invisible, so a faint tint is mixed from base and text instead.
    if (m_Alternate == m_Base)
        m_Alternate = CInspectorStyle::Blend(m_Base, m_Text, 0.035);
    m_Header = CInspectorStyle::Blend(m_Base, palette.color(QPalette::Button), 0.8);
    m_HeaderLine = CInspectorStyle::Blend(m_Base, palette.color(QPalette::Dark), 0.45);
    m_Divider = CInspectorStyle::Blend(m_Base, palette.color(QPalette::Mid), 0.4);
    m_Focus = CInspectorStyle::Blend(m_Base, palette.color(QPalette::Highlight), 0.2);
    m_Hover = CInspectorStyle::Blend(m_Base, palette.color(QPalette::Highlight), 0.08);
    m_HeaderHover = CInspectorStyle::Blend(m_Header, palette.color(QPalette::Highlight), 0.12);
    m_DimText = CInspectorStyle::Blend(m_Text, m_Base, 0.4);
    m_DisabledText = palette.color(QPalette::Disabled, QPalette::Text);
}

namespace {

// A label's badge takes a box of the override mark's size.
constexpr int kBadgeBox = CQTInspectorRowInput::kMarkBox;

// The box of a label's badge at the right end of the room the label text
// has; empty when the row has none or the label is too short for one.
QRect BadgeRect(IInspectorRowExtension* extension, const CInspectorView::sInspectorElement* node,
                const QRect& textRect, int rowHeight, IInspectorRowExtension::eLabelBadge* badge)
{
    *badge = IInspectorRowExtension::eNoBadge;
    // Requiring twice the box's width leaves the text at least as much room as the badge takes.
    // The badge kind was reset before this test, so an early return reports no badge as well.
    if (!extension || node->m_Kind != CInspectorView::eRow || textRect.width() < 2 * kBadgeBox)
        return QRect();
    // The kind test above is what permits this downcast: a group or container must not get this
    // far. The const is cast away because the extension is handed a mutable holder.
    auto* holder = static_cast<CInspectorView::sInspectorHolder*>(const_cast<CInspectorView::sInspectorElement*>(node));
    *badge = extension->GetLabelBadge(holder);
    if (*badge == IInspectorRowExtension::eNoBadge)
        return QRect();
    // Centring uses at most one row height, so on a tall row the badge stays level with the first
    // line. With a label 60 high, a row height of 20 and a box of, say, 12, it starts 4 below the
    // top.
    const int top = textRect.top() + (std::min(textRect.height(), rowHeight) - kBadgeBox) / 2;
    // QRect::right() is the last pixel inside, hence the + 1. For a text rect covering 0 to 99 and
    // a box of 12, the badge covers 88 to 99.
    return QRect(textRect.right() - kBadgeBox + 1, top, kBadgeBox, kBadgeBox);
}

// A link of two rings for a driven value, an arrow out of a bar for an output.
void PaintBadge(QPainter& painter, const QRect& box, IInspectorRowExtension::eLabelBadge badge, const QColor& colour)
{
    if (box.isEmpty())
        return;
    // The saved state keeps the rotation, pen and antialiasing below from leaking into the divider
    // and the lines painted next with the same painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour);
    pen.setWidthF(1.5);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF centre = QRectF(box).center();
    if (badge == IInspectorRowExtension::eDrivenBadge) {
        // The origin moves to the box's centre first, so that the rotation turns the link about
        // its own middle. The rings span -6 to 1 and -1 to 6, overlapping by 2 to look linked.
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

// A row without a widget, or whose widget has no Qt widget behind it, counts as enabled, so its
// label is not greyed.
bool IsWidgetEnabled(const CInspectorView::sInspectorHolder* holder)
{
    if (!holder->m_pWidget)
        return true;
    QWidget* widget = holder->m_pWidget->GetQWidget();
    return !widget || widget->isEnabled();
}

} // namespace

CQTInspectorPainter::CQTInspectorPainter(CQTInspectorViewPrivate* d) : d(d) {}

// Draws only what belongs to the view itself, the background and the lines' labels and marks. It
// opens a painter on the view, which Qt allows only during the view's paint event. The colours are
// read once per call, so a palette change shows with the next paint.
void CQTInspectorPainter::Paint(const QRect& area)
{
    CQTInspectorView* q = d->q;
    QPainter painter(q);
    painter.fillRect(area, q->palette().brush(QPalette::Base));
    const std::vector<CQTInspectorLayout::sLine>& lines = d->m_Layout.Lines();
    // Lines are sorted by position: start at the first one reaching into the area.
    auto first = d->m_Layout.FirstLineBelow(area.top());
    const sColours colours(q);
    // The sort order also ends the loop: the first line starting below the area means that the
    // rest do too. PaintLine gets the index rather than the line because the layout's label and
    // lock rects are looked up by it.
    for (auto it = first; it != lines.end() && it->m_Y <= area.bottom(); ++it)
        PaintLine(painter, static_cast<std::size_t>(it - lines.begin()), colours);
}

// Paints back to front: the line's fill, then text, badge and mark. A group header is finished in
// its own branch and returns; the rest serves rows and containers. The painter is shared by the
// lines of one paint, so a font changed here has to be put back.
void CQTInspectorPainter::PaintLine(QPainter& painter, std::size_t index, const sColours& colours)
{
    CQTInspectorView* q = d->q;
    const CQTInspectorLayout& layout = d->m_Layout;
    const CQTInspectorLayout::sLine& line = layout.Lines()[index];
    const sInspectorElement* node = line.m_pNode;
    const QRect lineRect(0, line.m_Y, layout.Width(), line.m_Height);
    const QRect label = layout.LabelRect(index);
    const sInspectorElement* focusNode = d->m_Keyboard.FocusLineNode();

    if (node->m_Kind == CInspectorView::eGroup) {
        const bool focused = node == focusNode;
        painter.fillRect(lineRect, focused ? colours.m_Focus
                                           : (node == m_pHoverNode ? colours.m_HeaderHover : colours.m_Header));
        painter.setPen(colours.m_HeaderLine);
        painter.drawLine(lineRect.bottomLeft(), lineRect.bottomRight());

        QStyleOption arrow;
        arrow.initFrom(q);
        arrow.rect = QRect(node->m_X, line.m_Y, layout.Indent(), line.m_Height);
        // Assigning the state replaces what initFrom took from the view, such as its focus or
        // mouse-over flags, which would otherwise affect the arrow. That is why the enabled flag
        // is added again below.
        arrow.state = QStyle::State_Item | QStyle::State_Children;
        if (node->m_bExpanded)
            arrow.state |= QStyle::State_Open;
        if (q->isEnabled())
            arrow.state |= QStyle::State_Enabled;
        q->style()->drawPrimitive(QStyle::PE_IndicatorBranch, &arrow, &painter, q);

        // DrawLabelText measures and elides with the painter's current font, so the bold font must
        // be set before the call and the view's font restored after it.
        painter.setFont(HeaderFont());
        QRect textRect = label;
        if (!node->m_LockReason.empty()) {
            const QRect lock = layout.LockRect(index);
            PaintLock(painter, lock, colours.m_Text);
            // The text gives way to the lock. With the lock starting at 200 the text ends at pixel
            // 196, leaving three clear pixels between them.
            textRect.setRight(lock.left() - 4);
        }
        DrawLabelText(painter, textRect, QString::fromStdString(node->m_Label), colours.m_Text);
        painter.setFont(q->font());
        // The focus fill stays while the keyboard is elsewhere, marking the current line; the edge
        // is added only while the view itself has the focus.
        if (focused && q->hasFocus())
            CInspectorStyle::PaintEdge(painter, lineRect.adjusted(1, 1, -1, -1), q->palette(), true);
        return;
    }

    bool focused = node == focusNode;
    // Rows in a single-line container are drawn as cells of its line, so focus on one of them
    // lights the whole line of their parent.
    if (!focused && focusNode && node->m_Kind == CInspectorView::eSingleLineContainer)
        focused = focusNode->m_pParent == node;
    // The first match wins: focus over hover over striping. With none of them, the base colour
    // filled in by Paint shows through.
    if (focused)
        painter.fillRect(lineRect, colours.m_Focus);
    else if (node == m_pHoverNode)
        painter.fillRect(lineRect, colours.m_Hover);
    else if (line.m_bAlternate)
        painter.fillRect(lineRect, colours.m_Alternate);

    bool enabled = true;
    if (node->m_Kind == CInspectorView::eRow)
        enabled = IsWidgetEnabled(static_cast<const CInspectorView::sInspectorHolder*>(node));
    const CQTInspectorRowInput& marks = d->m_RowInput;
    if (!node->m_Label.empty()) {
        // Each step takes its room from what the one before left: first the mark, then the badge
        // at the right end of the remaining text rect, then the text. Changing the order would let
        // them overlap.
        const QRect mark = marks.MarkRect(node, label);
        QRect textRect = CQTInspectorRowInput::LabelTextRect(label, mark);
        IInspectorRowExtension::eLabelBadge badge = IInspectorRowExtension::eNoBadge;
        const QRect badgeRect = BadgeRect(q->GetRowExtension(), node, textRect, layout.RowHeight(), &badge);
        if (!badgeRect.isEmpty())
            textRect.setRight(badgeRect.left() - 3);
        DrawLabelText(painter, textRect, QString::fromStdString(node->m_Label),
                      enabled ? colours.m_Text : colours.m_DisabledText);
        PaintBadge(painter, badgeRect, badge, colours.m_DimText);
        PaintLabelMark(painter, mark);
        painter.setPen(colours.m_Divider);
        const int x = d->m_LabelColumn.Width() - 3;
        painter.drawLine(x, line.m_Y, x, line.m_Y + line.m_Height - 1);
    }

    if (node->m_Kind == CInspectorView::eSingleLineContainer) {
        painter.setFont(layout.SmallFont());
        // Cells of all lines sit in one list, and a line owns a run of it. With m_FirstCell 5 and
        // m_CellCount 3, it paints cells 5, 6 and 7.
        for (std::size_t i = 0; i < line.m_CellCount; ++i) {
            const CQTInspectorLayout::sCell& cell = layout.Cells()[line.m_FirstCell + i];
            if (cell.m_Label.width() <= 0)
                continue;
            // ShowLabelToolTip trims cell labels by the same 4 pixels when it decides whether a
            // text was cut; the two must stay alike.
            const QRect rect = cell.m_Label.adjusted(0, 0, -4, 0);
            const QRect mark = marks.MarkRect(cell.m_pHolder, rect);
            QRect textRect = CQTInspectorRowInput::LabelTextRect(rect, mark);
            IInspectorRowExtension::eLabelBadge badge = IInspectorRowExtension::eNoBadge;
            const QRect badgeRect = BadgeRect(q->GetRowExtension(), cell.m_pHolder, textRect, layout.RowHeight(), &badge);
            if (!badgeRect.isEmpty())
                textRect.setRight(badgeRect.left() - 3);
            DrawLabelText(painter, textRect, QString::fromStdString(cell.m_pHolder->m_Label),
                          IsWidgetEnabled(cell.m_pHolder) ? colours.m_DimText : colours.m_DisabledText);
            PaintBadge(painter, badgeRect, badge, colours.m_DimText);
            PaintLabelMark(painter, mark);
        }
        // The row branch above sets no font of its own, so without this the labels of the
        // following rows would come out in the small font.
        painter.setFont(q->font());
    }
}

void CQTInspectorPainter::DrawLabelText(QPainter& painter, const QRect& rect, const QString& text, const QColor& pen)
{
    const QFontMetrics metrics(painter.font());
    const QString shown = metrics.elidedText(text, Qt::ElideRight, rect.width());
    const QString highlight = d->q->GetLabelHighlight().trimmed();
    // The search runs on the elided text, so a match lost in the cut part is not marked, and only
    // the first match is. A highlight of nothing but spaces was trimmed to empty and counts as
    // none.
    const int at = highlight.isEmpty() ? -1 : shown.indexOf(highlight, 0, Qt::CaseInsensitive);
    if (at >= 0) {
        // The box is placed by measuring the text before the match: for "speed" in "Max Speed" the
        // match is at 4, so the box starts after the width of "Max ". It is filled before the text
        // is drawn, which keeps the letters on top.
        const int left = rect.left() + metrics.horizontalAdvance(shown.left(at));
        const int width = metrics.horizontalAdvance(shown.mid(at, highlight.size()));
        const int height = metrics.height();
        const QRect box(left, rect.top() + (rect.height() - height) / 2, width, height);
        QColor fill = d->q->palette().color(QPalette::Highlight);
        fill.setAlpha(90);
        painter.fillRect(box, fill);
    }
    painter.setPen(pen);
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void CQTInspectorPainter::PaintLabelMark(QPainter& painter, const QRect& mark)
{
    if (mark.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(d->q->palette().color(QPalette::Highlight));
    const int size = std::min(CQTInspectorRowInput::kMarkDot, mark.width() - 2);
    // QRect::center() rounds down for an even width, and the + 1 makes up for it. In a box
    // covering 0 to 11 with a dot of 6, the centre is 5 and the dot covers 3 to 8, with three
    // pixels free on each side.
    const QRect dot(mark.center().x() - size / 2 + 1, mark.center().y() - size / 2 + 1, size, size);
    painter.drawEllipse(dot);
    painter.restore();
}

void CQTInspectorPainter::PaintLock(QPainter& painter, const QRect& rect, const QColor& colour)
{
    // A padlock: a shackle above a body, drawn in the text colour.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Every measure is a share of the width; the rect's height is not used. At a width of 20 the
    // body starts 3 in and 9 down and is 14 by 10.
    const qreal w = rect.width();
    const QRectF body(rect.left() + w * 0.15, rect.top() + w * 0.45, w * 0.7, w * 0.5);
    QPen pen(colour, std::max<qreal>(1.5, w / 9));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QRectF shackle(rect.left() + w * 0.3, rect.top() + w * 0.08, w * 0.4, w * 0.6);
    // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the ellipse.
    // Its ends lie at the shackle's middle height, above the body, and the two lines below close
    // that gap: from 7.6 to 9 at a width of 20.
    painter.drawArc(shackle, 0, 180 * 16);
    painter.drawLine(QPointF(shackle.left(), shackle.center().y()), QPointF(shackle.left(), body.top()));
    painter.drawLine(QPointF(shackle.right(), shackle.center().y()), QPointF(shackle.right(), body.top()));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(body, w * 0.08, w * 0.08);
    painter.restore();
}

// Finds the label under pos (view coordinates) and shows its tooltip at globalPos. The result
// tells whether one was shown; on each path that returns false a tooltip still open is hidden
// first.
bool CQTInspectorPainter::ShowLabelToolTip(const QPoint& pos, const QPoint& globalPos)
{
    CQTInspectorView* q = d->q;
    const CQTInspectorLayout& layout = d->m_Layout;
    const std::vector<CQTInspectorLayout::sLine>& lines = layout.Lines();
    auto it = layout.FirstLineBelow(pos.y());
    // The line found may start below pos, when pos falls in a gap between lines; that counts as no
    // line.
    if (it == lines.end() || it->m_Y > pos.y()) {
        QToolTip::hideText();
        return false;
    }
    const std::size_t index = static_cast<std::size_t>(it - lines.begin());
    QRect rect = layout.LabelRect(index);
    const std::string* label = &it->m_pNode->m_Label;
    auto* holder = dynamic_cast<CInspectorView::sInspectorHolder*>(it->m_pNode);
    // The text must be measured in the font it is painted with, or the test for a cut label would
    // be wrong: bold for headers, the view's font for rows, the small font for cells.
    QFont textFont = it->m_pNode->m_Kind == CInspectorView::eGroup ? HeaderFont() : q->font();
    if (!rect.contains(pos)) {
        // Outside the line's own label only a cell's label can match. If none does, label stays
        // null, which suppresses both the text and the extension's answer below.
        label = nullptr;
        for (std::size_t i = 0; i < it->m_CellCount; ++i) {
            const CQTInspectorLayout::sCell& cell = layout.Cells()[it->m_FirstCell + i];
            if (cell.m_Label.contains(pos)) {
                rect = cell.m_Label.adjusted(0, 0, -4, 0);
                label = &cell.m_pHolder->m_Label;
                // The extension is then asked about the row in the cell, not about the container
                // whose line it shares.
                holder = cell.m_pHolder;
                textFont = layout.SmallFont();
                break;
            }
        }
    }
    IInspectorRowExtension* extension = q->GetRowExtension();
    // A group header or a single line's label: what it was made for.
    sInspectorElement* labelled = holder ? holder : it->m_pNode;
    // A locked group's header says why, over the whole header, then what the group stands for.
    if (it->m_pNode->m_Kind == CInspectorView::eGroup && !it->m_pNode->m_LockReason.empty()) {
        QString text = QString::fromStdString(it->m_pNode->m_LockReason);
        const QString about = extension ? extension->LabelToolTip(it->m_pNode) : QString();
        if (!about.isEmpty())
            text += QLatin1Char('\n') + about;
        QToolTip::showText(globalPos, text, q, QRect(0, it->m_Y, layout.Width(), it->m_Height));
        return true;
    }
    // A label cut short by the column gets its whole text as a tooltip,
    // above what the row extension says the row edits.
    QString text = label ? QString::fromStdString(*label) : QString();
    // A label that fits needs no repeating: 80 wide in a rect of 100 is cleared, 120 wide is kept.
    if (!text.isEmpty() && QFontMetrics(textFont).horizontalAdvance(text) <= rect.width())
        text.clear();
    const QString about = label && extension ? extension->LabelToolTip(labelled) : QString();
    if (!about.isEmpty())
        text = text.isEmpty() ? about : text + QLatin1Char('\n') + about;
    if (text.isEmpty()) {
        QToolTip::hideText();
        return false;
    }
    // Qt hides the tooltip once the mouse leaves the rect given here, so moving on to another
    // label does not keep the old text.
    QToolTip::showText(globalPos, text, q, rect);
    return true;
}

const QFont& CQTInspectorPainter::HeaderFont()
{
    // Comparing with the font it was made from costs far less than making it
    // on every paint of every header.
    const QFont& font = d->q->font();
    // The flag forces the first build. After that, a changed view font is noticed here by
    // comparison, so nobody has to reset the cache.
    if (!m_bHeaderFont || font != m_HeaderBase) {
        m_HeaderBase = font;
        m_HeaderFont = font;
        m_HeaderFont.setBold(true);
        m_bHeaderFont = true;
    }
    return m_HeaderFont;
}

void CQTInspectorPainter::SetHoverNode(const sInspectorElement* node)
{
    // A cell's row stands for its container, because PaintLine compares the hover node with the
    // node of a whole line. Moving between two cells of one line therefore ends at the test below
    // and repaints nothing.
    if (node && node->m_Kind == CInspectorView::eRow && node->m_pParent
        && node->m_pParent->m_Kind == CInspectorView::eSingleLineContainer)
        node = node->m_pParent;
    if (node == m_pHoverNode)
        return;
    // Only the lines themselves are repainted: a group's header, not its rows.
    const int rowHeight = d->m_Layout.RowHeight();
    // Both the line left and the line entered need a repaint. update() only queues it, so the
    // paint that follows already sees the new m_pHoverNode set at the end.
    for (const sInspectorElement* line : {m_pHoverNode, node}) {
        if (!line)
            continue;
        const int height = line->m_Kind == CInspectorView::eGroup ? rowHeight : line->m_Height;
        d->q->update(QRect(0, line->m_Y, d->q->width(), height));
    }
    m_pHoverNode = node;
}

// Has to run when nodes have left the tree and before the next SetHoverNode, which reads the old
// hover node's kind, position and height.
void CQTInspectorPainter::ForgetGone()
{
    if (m_pHoverNode && !TreeContains(d->q->GetTopLevel(), m_pHoverNode))
        m_pHoverNode = nullptr;
}
