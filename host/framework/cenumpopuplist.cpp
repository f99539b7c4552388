// CEnumPopupList: the highlighted choice told to screen readers, and a choice picked by an accessible action.
#include "cenumpopuplist.h"

#include "cinspectoraccessible.h"

#include <QAccessible>
#include <QItemSelectionModel>

CEnumPopupList::CEnumPopupList(QWidget* parent)
    : QListWidget(parent)
{
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this]() {
        // The keys and the pointer move the highlight together with the
        // selection, and only once both are done is it clear which moved.
        // A queued call to a list that is gone by then is dropped by Qt.
        QMetaObject::invokeMethod(this, [this]() { CheckPicked(); }, Qt::QueuedConnection);
    });
}

CEnumPopupList::~CEnumPopupList() = default;

void CEnumPopupList::SetOnPicked(std::function<void(QListWidgetItem*)> onPicked)
{
    m_OnPicked = std::move(onPicked);
}

void CEnumPopupList::AnnounceCurrent()
{
    QListWidgetItem* item = currentItem();
    if (!item || !isVisible() || !CInspectorAccessible::IsListening())
        return;
    // The item by its row among all items: the list's accessible children
    // are all its items, shown or hidden by the filter.
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(row(item));
    CInspectorAccessible::Notify(&event);
}

void CEnumPopupList::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Past the plain list's own handler, which names the item by its place among the shown ones.
    QAbstractItemView::currentChanged(current, previous);
    AnnounceCurrent();
}

void CEnumPopupList::AnnounceCurrentLater()
{
    QMetaObject::invokeMethod(this, [this]() { AnnounceCurrent(); }, Qt::QueuedConnection);
}

void CEnumPopupList::CheckPicked()
{
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.size() != 1 || selected.front() == currentItem() || !m_OnPicked)
        return;
    QListWidgetItem* item = selected.front();
    if (item->isHidden() || !(item->flags() & Qt::ItemIsEnabled))
        return;
    m_OnPicked(item);
}
