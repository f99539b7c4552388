// CQTEnumDataWidget: a painted choice field and its on-demand popup list.
#include "cqtenumdatawidget.h"

#include "cinspectorrowparent.h"
#include "cenumdataelement.h"
#include "cenumpopup.h"
#include "cenumpopuplist.h"
#include "cinspectoraccessible.h"
#include "cinspectoreditblocker.h"
#include "cinspectorfocus.h"
#include "cinspectorstyle.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>

// A long list scrolls past this many rows.
static const int kMaxPopupRows = 12;

CQTEnumDataWidget::CQTEnumDataWidget()
    : QWidget(CInspectorRowParent::Get())
{
    // A click gives the field the focus, but Tab does not stop at it.
    setFocusPolicy(Qt::ClickFocus);
    // Makes Qt send the hover events on which event() repaints.
    setAttribute(Qt::WA_Hover);
    CInspectorAccessible::Install();
}

CQTEnumDataWidget::~CQTEnumDataWidget()
{
    // The popup is our child and goes with us; closing it must not report.
    if (m_pPopup)
        RemovePopupFilters(m_pPopup);
}

// Takes the popup as an argument because ClosePopup has already cleared m_pPopup by then. m_pList
// and m_pFilter must still be set, or their filters would stay installed.
void CQTEnumDataWidget::RemovePopupFilters(QWidget* popup)
{
    popup->removeEventFilter(this);
    if (m_pList)
        m_pList->removeEventFilter(this);
    if (m_pFilter)
        m_pFilter->removeEventFilter(this);
}

static CEnumDataElement* EnumElement(CInspectorDataWidget* widget)
{
    return dynamic_cast<CEnumDataElement*>(widget->GetDataElement());
}

// The element's current key.
static std::string CurrentKey(CInspectorDataWidget* widget)
{
    // An element that is no simple element may still supply its key as a provider. With neither,
    // or with no element, the key is empty.
    if (auto* simple = dynamic_cast<CSimpleDataElement*>(widget->GetDataElement()))
        return simple->GetValueString();
    if (auto* provider = dynamic_cast<ISimpleDataProvider*>(widget->GetDataElement()))
        return provider->GetDataAsString();
    return std::string();
}

// An enum element gives the label of its choice; any other element shows its raw key.
static QString DisplayText(CInspectorDataWidget* widget)
{
    if (CEnumDataElement* element = EnumElement(widget))
        return QString::fromStdString(element->GetDisplayString());
    return QString::fromStdString(CurrentKey(widget));
}

// Repaints and notifies only on a change, so it can be called after every event from the element.
void CQTEnumDataWidget::RefreshFromElement(bool readOnly)
{
    if (readOnly != m_bReadOnly) {
        m_bReadOnly = readOnly;
        // Closes without committing: the choice highlighted at that moment is not written.
        if (m_bReadOnly)
            ClosePopup();
        update();
    }
    const QString text = DisplayText(this);
    if (text != m_Text) {
        const QString before = m_Text;
        // Stored before the notification, so that a client asking for the text in response gets
        // the new one.
        m_Text = text;
        update();
        CInspectorAccessible::NotifyShownText(this, before, m_Text);
    }
}

void CQTEnumDataWidget::InitFromElement()
{
    CInspectorDataElement* element = GetDataElement();
    RefreshFromElement(element && element->IsReadOnly());
    // Set on every init, so a mode chosen earlier through SetPopupMode does not survive it.
    m_iPopupMode = ePopupList;
}

const char* CQTEnumDataWidget::GetType()
{
    return "qt.enum";
}

void CQTEnumDataWidget::StartEditing()
{
    OpenPopup();
}

// Returns true once the choice has been picked in the list, even if it was already the current one
// and nothing is reported.
bool CQTEnumDataWidget::EnterValue(const std::string& key)
{
    auto* choices = dynamic_cast<CEnumDataElement*>(GetDataElement());
    const int index = choices ? choices->FindEnum(key) : -1;
    if (index < 0)
        return false;
    StartEditing();
    // OpenPopup returns without a popup when the field is read-only or disabled.
    if (!IsPopupOpen() || !m_pList)
        return false;
    // The list shows labels; the entry at the choice's own place comes first.
    const QString label = QString::fromStdString(choices->GetEnumLabel(index));
    // Labels may repeat, so the place is tried before the text. If keys a and b are both labelled
    // "Same", b has index 1 and item 1 matches, while a search by label could return the item of
    // a.
    QListWidgetItem* item = index < m_pList->count() && m_pList->item(index)->text() == label ? m_pList->item(index)
                                                                                              : nullptr;
    if (!item) {
        const QList<QListWidgetItem*> matches = m_pList->findItems(label, Qt::MatchExactly);
        item = matches.isEmpty() ? nullptr : matches.first();
    }
    if (!item) {
        FinishValueEdit(false);
        return false;
    }
    m_pList->setCurrentItem(item);
    // Nothing of this object is used afterwards, since the commit may have deleted it.
    FinishValueEdit(true);
    return true;
}

void CQTEnumDataWidget::OnValueChange(sValueChangeInfo* info)
{
    RefreshFromElement(info ? info->m_bReadOnly : (GetDataElement() && GetDataElement()->IsReadOnly()));
}

void CQTEnumDataWidget::OnTopoChange(sTopoChangeInfo* /*info*/)
{
    CInspectorDataElement* element = GetDataElement();
    RefreshFromElement(element && element->IsReadOnly());
    // The choices may have changed, so an open list is filled again and its highlight returns to
    // the current key.
    if (IsPopupOpen())
        FillPopupList();
}

int CQTEnumDataWidget::GetRequiredHeight(int /*width*/)
{
    return CInspectorStyle::FieldHeight(this);
}

void CQTEnumDataWidget::Hide()
{
    ClosePopup();
    hide();
}

std::string CQTEnumDataWidget::GetDataAsString()
{
    // While OnCtrlValueChange runs, the element may still hold the old key; it reads the new one
    // from here.
    if (m_bCommitting)
        return m_Picked;
    return CurrentKey(this);
}

bool CQTEnumDataWidget::IsPopupOpen() const
{
    return m_pPopup && m_pPopup->isVisible();
}

void CQTEnumDataWidget::FillPopupList()
{
    if (!m_pList)
        return;
    // This deletes the items, so no item pointer may be kept across a refill.
    m_pList->clear();
    CEnumDataElement* element = EnumElement(this);
    const int count = element ? element->GetEnumCount() : 0;
    const std::string current = CurrentKey(this);
    // Rows as tall as a field: easier to hit than the list's compact default.
    const QSize itemSize(0, CInspectorStyle::FieldHeight(this));
    QListWidgetItem* currentItem = nullptr;
    // Items are added in the element's order, so row i is choice i; EnterValue relies on that.
    for (int i = 0; i < count; ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(element->GetEnumLabel(i)), m_pList);
        const std::string& key = element->GetEnumValue(i);
        // The key travels with the item because the label need not identify it. FinishValueEdit
        // reads it back from this role.
        item->setData(Qt::UserRole, QString::fromStdString(key));
        item->setSizeHint(itemSize);
        // With duplicate keys the first one is highlighted.
        if (!currentItem && key == current)
            currentItem = item;
    }
    if (count == 0) {
        auto* empty = new QListWidgetItem(tr("No choices"), m_pList);
        // Without flags the entry is not enabled, so FinishValueEdit does not take it for a
        // choice.
        empty->setFlags(Qt::NoItemFlags);
        empty->setSizeHint(itemSize);
    }
    if (currentItem) {
        m_pList->setCurrentItem(currentItem);
        m_pList->scrollToItem(currentItem, QAbstractItemView::PositionAtCenter);
    }
}

void CQTEnumDataWidget::OpenPopup()
{
    if (IsPopupOpen())
        return;
    // However it is asked for (a press, a key, a screen reader), the popup
    // opens beside a row in the view, not one waiting hidden among far rows.
    CInspectorFocus::RevealFarRows(this);
    CInspectorDataElement* element = GetDataElement();
    // m_bReadOnly dates from the last refresh, so the element is asked again for its present
    // state.
    if (m_bReadOnly || !isEnabled() || !element || element->IsReadOnly())
        return;
    // A popup that is hidden but still referenced does not count as open; it is dropped before its
    // pointer is overwritten.
    ClosePopup();
    // The mode is read here, so SetPopupMode affects the next opening and not a popup already
    // shown.
    auto* popup = new CEnumPopup(this, m_iPopupMode == ePopupSearchable);
    m_pPopup = popup;
    m_pList = popup->GetList();
    m_pFilter = popup->GetFilter();
    // Screen readers name the list (and its filter) after the row.
    const QString name = CInspectorAccessible::RowName(this);
    m_pList->setAccessibleName(name);
    if (m_pFilter)
        m_pFilter->setAccessibleName(name);
    FillPopupList();
    popup->PlaceBelow(this, kMaxPopupRows);

    // The popup is watched for being hidden, the list and the filter for their keys; eventFilter
    // handles all three.
    popup->installEventFilter(this);
    m_pList->installEventFilter(this);
    connect(m_pList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (!item || !(item->flags() & Qt::ItemIsEnabled))
            return;
        // FinishValueEdit takes the list's current item, so the clicked one has to become current
        // first.
        m_pList->setCurrentItem(item);
        FinishValueEdit(true);
    });
    // A client's accessible action on an item picks it, as a click does.
    popup->GetList()->SetOnPicked([this](QListWidgetItem* item) {
        m_pList->setCurrentItem(item);
        FinishValueEdit(true);
    });
    // The highlight follows the pointer, so Return accepts the entry last hovered. Disabled
    // entries are passed over.
    connect(m_pList, &QListWidget::itemEntered, this, [this](QListWidgetItem* item) {
        if (item && (item->flags() & Qt::ItemIsEnabled))
            m_pList->setCurrentItem(item);
    });
    if (m_pFilter) {
        m_pFilter->installEventFilter(this);
        connect(m_pFilter, &QLineEdit::textChanged, popup, &CEnumPopup::ApplyFilter);
    }
    popup->show();
    popup->setFocus(Qt::PopupFocusReason);
    // After the events of the opening: a screen reader hears the current choice.
    popup->GetList()->AnnounceCurrentLater();
    update();
}

// Only takes the popup down. It writes no value and does not tell the element that editing ended;
// FinishValueEdit does both.
void CQTEnumDataWidget::ClosePopup()
{
    if (!m_pPopup)
        return;
    QWidget* popup = m_pPopup;
    // Cleared before hide(), so a nested call caused by the hiding returns at once.
    m_pPopup = nullptr;
    RemovePopupFilters(popup);
    m_pList = nullptr;
    m_pFilter = nullptr;
    // The popup may be closing from inside one of its own handlers (a click in the list).
    popup->hide();
    popup->deleteLater();
    update();
}

void CQTEnumDataWidget::FinishValueEdit(bool accept)
{
    // Stops a second call while the element is still handling the first one.
    if (!m_pPopup || m_bCommitting)
        return;
    QListWidgetItem* item = m_pList ? m_pList->currentItem() : nullptr;
    // A filter can hide the item that is still current; accepting then picks nothing.
    const bool picked = accept && item && !item->isHidden() && (item->flags() & Qt::ItemIsEnabled);
    // Copied before ClosePopup, which clears m_pList.
    const std::string key = picked ? item->data(Qt::UserRole).toString().toStdString() : std::string();
    ClosePopup();

    CInspectorDataElement* element = GetDataElement();
    if (!element)
        return;
    // Only a real change is reported: picking the current choice again is not an edit.
    const bool report = picked && !m_bReadOnly && !CInspectorEditBlocker::IsBlocking() && key != CurrentKey(this);
    // OnCtrlValueChange may lead to the deletion of this widget. The pointer turns null then, and
    // no member may be touched.
    QPointer<CQTEnumDataWidget> self(this);
    if (report) {
        m_bCommitting = true;
        m_Picked = key;
        element->OnCtrlValueChange(this);
        if (!self)
            return; // the element refilled the inspector
        m_bCommitting = false;
        m_Picked.clear();
        // Shows what the element holds now, which need not be the picked key if it did not take
        // it.
        RefreshFromElement(m_bReadOnly);
    }
    // The callback may have given the widget another element, and the old pointer is used only if
    // it is still the current one. This call also comes when nothing was picked or changed:
    // current key b, picked b again, sends just an accepted end.
    if (self && self->GetDataElement() == element)
        element->OnEndEditing(this, accept ? CInspectorDataElement::eEndEditAccept
                                           : CInspectorDataElement::eEndEditCancel);
}

void CQTEnumDataWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    if (m_bReadOnly) {
        // Read-only: a plain read-only field, without the drop-down arrow.
        CInspectorStyle::PaintValueField(painter, this, m_Text, true);
        return;
    }
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = false;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    if (IsPopupOpen())
        option.state |= QStyle::State_On;
    if (!underMouse())
        option.state &= ~QStyle::State_MouseOver;
    else
        option.activeSubControls = QStyle::SC_ComboBoxArrow;
    // The style works out the room for the text from the same option, so the options above must be
    // set before it is asked.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    option.currentText = fontMetrics().elidedText(CInspectorStyle::SingleLine(m_Text), Qt::ElideRight, field.width());
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
    // While the popup is open the keyboard is there and not here, so the open state also counts
    // for the edge.
    CInspectorStyle::PaintEdge(painter, rect(), palette(), hasFocus() || IsPopupOpen());
}

void CQTEnumDataWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // QWidget ignores the press, which lets it go on to the parent.
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    OpenPopup();
}

void CQTEnumDataWidget::keyPressEvent(QKeyEvent* event)
{
    // Enter on the numeric keypad carries this modifier and would otherwise not count as plain.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool plain = modifiers == Qt::NoModifier;
    const bool opens = (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter
                                  || key == Qt::Key_F4))
        || (modifiers == Qt::AltModifier && (key == Qt::Key_Down || key == Qt::Key_Up));
    if (opens) {
        event->accept();
        OpenPopup();
        return;
    }
    const QString text = event->text();
    // Shift is let through for capitals. Ctrl and Alt combinations are not typing and go on to the
    // base class.
    if (plain || modifiers == Qt::ShiftModifier) {
        if (!text.isEmpty() && text.at(0).isPrint() && text.at(0) != QLatin1Char(' ')) {
            // Typing on the closed field opens the list and starts the search there.
            event->accept();
            OpenPopup();
            // The typed character came to the field, so it is handed on or it would be lost: "s"
            // becomes the filter's text, or moves a plain list to an entry starting with s. Both
            // pointers are null if the popup did not open.
            if (m_pFilter)
                m_pFilter->setText(text);
            else if (m_pList)
                m_pList->keyboardSearch(text);
            return;
        }
    }
    // Plain arrows and the rest go on to the view (row navigation).
    QWidget::keyPressEvent(event);
}

bool CQTEnumDataWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_pPopup)
        return QWidget::eventFilter(watched, event);
    if (watched == m_pPopup && event->type() == QEvent::Hide) {
        // Closed from outside (a press elsewhere): no write.
        ClosePopup();
        return false;
    }
    if (event->type() != QEvent::KeyPress || (watched != m_pList && watched != m_pFilter))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        FinishValueEdit(true);
        return true;
    case Qt::Key_Escape:
        FinishValueEdit(false);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true; // the popup keeps the keyboard until it closes
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (watched == m_pFilter) {
            // The filter keeps the keyboard while the list moves its highlight. The sent event
            // passes this function again with the list as watched, so Alt+Down in the filter
            // reaches the test below and accepts; m_pList may be null on return.
            QCoreApplication::sendEvent(m_pList, key);
            return true;
        }
        if (key->modifiers() & Qt::AltModifier) {
            FinishValueEdit(true);
            return true;
        }
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Plain Home and End stay with the filter's text cursor; with Ctrl they move in the list.
        if (watched == m_pFilter && (key->modifiers() & Qt::ControlModifier)) {
            QCoreApplication::sendEvent(m_pList, key);
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

QSize CQTEnumDataWidget::sizeHint() const
{
    QStyleOptionComboBox option;
    option.initFrom(this);
    // Room for about fourteen letters: with an x of 7 pixels the text takes 98, to which the style
    // adds its frame and arrow. The height of the hint is replaced below by that of a field.
    const QSize text(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 14, fontMetrics().height());
    const QSize hint = style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, this);
    return QSize(hint.width(), CInspectorStyle::FieldHeight(this));
}

bool CQTEnumDataWidget::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
        update();
        break;
    case QEvent::ToolTip: {
        // A tooltip of the row's own (the values of a mixed row) shows as set.
        if (!toolTip().isEmpty())
            break;
        // The whole choice as a tooltip, only when the field has to cut it.
        QStyleOptionComboBox option;
        option.initFrom(this);
        const QRect field =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        const QString line = CInspectorStyle::SingleLine(m_Text);
        // Measured as paintEvent draws it, on one line. In a field 150 pixels wide, a text of 180
        // gets a tooltip and one of 120 does not.
        if (!line.isEmpty() && fontMetrics().horizontalAdvance(line) > field.width())
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), m_Text, this, rect());
        else
            event->ignore();
        return true;
    }
    case QEvent::Hide:
        // Also reached when a parent is hidden without a call to Hide(); the popup would otherwise
        // stay open without its field.
        ClosePopup();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
