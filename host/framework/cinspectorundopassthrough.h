// Lets Undo and Redo keys through a text field that has nothing of its own to undo or redo.
#pragma once

#include "torvo_inspector_export.h"

#include <QObject>

class QWidget;

// A text field claims Ctrl+Z and Ctrl+Shift+Z (the platform's Undo and Redo)
// for its own history even when that is empty, so the keys never reach the
// window's actions. Installed on a QLineEdit, QTextEdit or QPlainTextEdit,
// this filter leaves the keys to the field only while it has an edit to
// undo (redo); otherwise they go on to the window's shortcuts, such as the
// graph's history. Read-only fields never keep them.
class TORVO_INSPECTOR_EXPORT CInspectorUndoPassThrough : public QObject {
    Q_OBJECT
public:
    // Installs a filter owned by field (null: nothing happens).
    static void Install(QWidget* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CInspectorUndoPassThrough(QObject* parent);
};
