// The History list: the undo stack's steps, which never takes a screen reader's focus from the row being edited.
#pragma once

#include <QUndoView>

class QUndoStack;

// Every edit, undo or redo moves the list's current step. A plain list view
// then tells a screen reader that its new item has the focus, even while
// the keyboard focus stays in an inspector row, and the reader follows it
// away from the row. This list tells of its current item only while it
// holds the focus itself.
class CHistoryView : public QUndoView {
    Q_OBJECT
public:
    explicit CHistoryView(QUndoStack* stack, QWidget* parent = nullptr);
    ~CHistoryView() override;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};
