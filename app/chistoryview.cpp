// CHistoryView: the History list, announcing its current step only while it has the focus.
#include "chistoryview.h"

CHistoryView::CHistoryView(QUndoStack* stack, QWidget* parent)
    : QUndoView(stack, parent)
{
    setAccessibleName(tr("History"));
}

CHistoryView::~CHistoryView() = default;

void CHistoryView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (hasFocus()) {
        QUndoView::currentChanged(current, previous);
        return;
    }
    // The list view's own handler sends the focus event; the item view base
    // only scrolls and repaints.
    QAbstractItemView::currentChanged(current, previous);
}
