// CInspectorUndoPassThrough: ShortcutOverride left unaccepted when the field's own history has nothing.
#include "cinspectorundopassthrough.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// Whether field would undo (redo) something itself; unknown widgets keep their keys.
bool HasOwnStep(QObject* field, bool undo)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return !line->isReadOnly() && (undo ? line->isUndoAvailable() : line->isRedoAvailable());
    if (auto* text = qobject_cast<QTextEdit*>(field)) {
        const QTextDocument* document = text->document();
        return !text->isReadOnly() && (undo ? document->isUndoAvailable() : document->isRedoAvailable());
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        const QTextDocument* document = plain->document();
        return !plain->isReadOnly() && (undo ? document->isUndoAvailable() : document->isRedoAvailable());
    }
    return true;
}

} // namespace

CInspectorUndoPassThrough::CInspectorUndoPassThrough(QObject* parent)
    : QObject(parent)
{
}

void CInspectorUndoPassThrough::Install(QWidget* field)
{
    if (field)
        field->installEventFilter(new CInspectorUndoPassThrough(field));
}

bool CInspectorUndoPassThrough::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    const bool redo = !undo && key->matches(QKeySequence::Redo);
    if ((undo || redo) && !HasOwnStep(watched, undo)) {
        // Not accepted: the shortcut map looks for the window's action.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
