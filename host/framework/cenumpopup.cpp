// CEnumPopup: layout, filtering, placement and outside presses of the choice popup.
#include "cenumpopup.h"

#include "cenumpopuplist.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

// Builds the popup window in which a field shows its choices, with an optional filter above the
// list. The constructor sets up the layout once, and PlaceBelow reads its margins and spacing back
// to work out the window's size. The items come from outside through the list and must be in it
// before PlaceBelow measures them. Filtering only hides items: it neither removes them nor resizes
// the window.
CEnumPopup::CEnumPopup(QWidget* owner, bool searchable)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint)
    , m_pOwner(owner)
{
    // A window does not inherit its parent's font and palette unless this attribute is set.
    setAttribute(Qt::WA_WindowPropagation);
    auto* layout = new QVBoxLayout(this);
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    // One pixel more than the frame that paintEvent draws, so the children never cover it.
    layout->setContentsMargins(frame + 1, frame + 1, frame + 1, frame + 1);
    layout->setSpacing(2);
    if (searchable) {
        m_pFilter = new QLineEdit(this);
        m_pFilter->setPlaceholderText(tr("Filter"));
        m_pFilter->setClearButtonEnabled(true);
        layout->addWidget(m_pFilter);
    }
    m_pList = new CEnumPopupList(this);
    m_pList->setFrameShape(QFrame::NoFrame);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pList->setTextElideMode(Qt::ElideRight);
    m_pList->setUniformItemSizes(true);
    m_pList->setMouseTracking(true);
    layout->addWidget(m_pList);
    // Without a filter the list takes the keys (typing first letters moves in it).
    setFocusProxy(m_pFilter ? static_cast<QWidget*>(m_pFilter) : m_pList);
}

void CEnumPopup::ApplyFilter(const QString& text)
{
    QListWidgetItem* firstShown = nullptr;
    for (int row = 0; row < m_pList->count(); ++row) {
        QListWidgetItem* item = m_pList->item(row);
        const bool shown = text.isEmpty() || item->text().contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !firstShown && (item->flags() & Qt::ItemIsEnabled))
            firstShown = item;
    }
    QListWidgetItem* current = m_pList->currentItem();
    // A current item that still matches stays current. Otherwise the first enabled match takes
    // over, or none (null) when nothing matches, hence the check before scrolling.
    if (!current || current->isHidden())
        m_pList->setCurrentItem(firstShown);
    if (m_pList->currentItem())
        m_pList->scrollToItem(m_pList->currentItem());
}

void CEnumPopup::PlaceBelow(QWidget* owner, int maxRows)
{
    const int count = std::max(1, m_pList->count());
    // Item sizes are uniform, so row 0 stands for all; an empty list gives -1, raised to 1 here.
    const int rowHeight = std::max(1, m_pList->sizeHintForRow(0));
    const int rows = std::min(count, maxRows);
    const QMargins margins = layout()->contentsMargins();
    // With 20 items, maxRows 8, rows of 18 and margins of 2 this is 8 * 18 + 4 = 148.
    int height = rows * rowHeight + 2 * m_pList->frameWidth() + margins.top() + margins.bottom();
    if (m_pFilter)
        height += m_pFilter->sizeHint().height() + layout()->spacing();

    int width = m_pList->sizeHintForColumn(0) + 2 * m_pList->frameWidth() + margins.left() + margins.right() + 8;
    if (count > maxRows)
        width += m_pList->verticalScrollBar()->sizeHint().width();
    width = std::max(width, owner->width());

    QPoint below = owner->mapToGlobal(QPoint(0, owner->height()));
    QRect geometry(below, QSize(width, height));
    if (QScreen* screen = owner->screen()) {
        const QRect available = screen->availableGeometry();
        geometry.setWidth(std::min(width, available.width()));
        if (geometry.bottom() > available.bottom()) {
            const QPoint above = owner->mapToGlobal(QPoint(0, 0));
            // Above only if the whole height fits; otherwise the popup stays below, cut at the
            // screen's edge, and the list scrolls. An owner top of 900 and a height of 148 give
            // rows 752 to 899.
            if (above.y() - height >= available.top())
                geometry.moveBottom(above.y() - 1);
            else
                geometry.setBottom(available.bottom());
        }
        if (geometry.right() > available.right())
            geometry.moveRight(available.right());
        if (geometry.left() < available.left())
            geometry.moveLeft(available.left());
    }
    setGeometry(geometry);
}

void CEnumPopup::mousePressEvent(QMouseEvent* event)
{
    // A press on the field that opened us only closes us; replayed, it would reopen.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const QPoint global = event->globalPosition().toPoint();
#else
    const QPoint global = event->globalPos();
#endif
    if (m_pOwner && !rect().contains(event->pos())) {
        const QRect ownerRect(m_pOwner->mapToGlobal(QPoint(0, 0)), m_pOwner->size());
        if (ownerRect.contains(global))
            setAttribute(Qt::WA_NoMouseReplay);
    }
    // The base handler closes a popup pressed outside its rectangle, so the replay attribute has
    // to be set before this call.
    QWidget::mousePressEvent(event);
}

void CEnumPopup::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().brush(QPalette::Base));
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    frame.midLineWidth = 0;
    style()->drawPrimitive(QStyle::PE_FrameMenu, &frame, &painter, this);
    if (frame.lineWidth == 0) {
        // Styles without a menu frame still get an edge around the popup.
        painter.setPen(palette().color(QPalette::Mid));
        // A one-pixel outline reaches one pixel past the rectangle's size, so without the -1 the
        // right and bottom edges would be clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}
