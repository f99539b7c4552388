// The entry a row of the inspector holds and the graph has not taken yet.
#pragma once

#include <QString>

class IInPlaceEditSink;
class QWidget;

// An entry is pending while a row's editor holds text that differs from its
// value, or while a row shows an entry its element refused
// (IInPlaceEditSink::HasPendingEntry). The window commits it before anything
// that would lose it or write past it: a save, an undo or redo, a new
// selection, quitting.
class CPendingEntry {
public:
    // The row under root (nested inspectors included) that holds a pending
    // entry; null when none does.
    static IInPlaceEditSink* Find(QWidget* root);
    // Commits the pending entry under root. True when there was none or the
    // element took it. Otherwise the row's editor is open again with the
    // entry, and reason (if given) says why it was refused.
    static bool Commit(QWidget* root, QString* reason);
    // Drops the pending entry under root: the row shows its value again.
    static void Discard(QWidget* root);
};
