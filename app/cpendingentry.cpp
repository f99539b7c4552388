// CPendingEntry: the row widgets under a root asked for an entry, committed or dropped.
#include "cpendingentry.h"

#include "cinspectordatawidget.h"
#include "iinplaceeditsink.h"

#include <QPointer>
#include <QWidget>

IInPlaceEditSink* CPendingEntry::Find(QWidget* root)
{
    if (!root)
        return nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        auto* sink = dynamic_cast<IInPlaceEditSink*>(widget);
        if (sink && sink->HasPendingEntry())
            return sink;
    }
    return nullptr;
}

bool CPendingEntry::Commit(QWidget* root, QString* reason)
{
    IInPlaceEditSink* sink = Find(root);
    if (!sink)
        return true;
    auto* row = dynamic_cast<CInspectorDataWidget*>(sink);
    QPointer<QWidget> widget = row ? row->GetQWidget() : nullptr;
    sink->FinishValueEdit(true);
    // The element may have rebuilt the rows: the entry is then taken.
    if (!widget || !sink->HasPendingEntry())
        return true;
    if (reason)
        *reason = QString::fromStdString(sink->GetEntryRefusal());
    // The entry stays where the user made it, ready to be put right.
    row->StartEditing();
    return false;
}

void CPendingEntry::Discard(QWidget* root)
{
    while (IInPlaceEditSink* sink = Find(root)) {
        sink->FinishValueEdit(false);
        if (sink->HasPendingEntry())
            return; // a refused entry that only a refresh ends
    }
}
