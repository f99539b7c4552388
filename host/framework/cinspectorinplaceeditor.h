// The lifecycle an in-place editor shares across the painted rows that open one while editing.
#pragma once

#include "cinspectordataelement.h"

#include <QString>

class CInspectorDataWidget;
class QEvent;
class QKeyEvent;
class QWidget;

// Held by a painted row (CQTSimpleDataWidget, CQTSimpleTextWidget) for the
// editor it creates over itself while editing: how the edit is to end, the
// text being committed, and the rules both rows follow to open the editor,
// end on focus out, close it and tell the element. The row keeps the editor
// itself; this holds no widget.
class CInspectorInPlaceEditor {
public:
    // Plain Return, Enter, F2 or Space on the row: opens its editor.
    static bool IsOpeningKey(const QKeyEvent* event);
    // A printable character typed with no Ctrl, Alt or Meta (Space aside):
    // starts an edit with it.
    static bool IsTypingKey(const QKeyEvent* event);
    // Whether the row may open an editor now: it is enabled, neither it nor
    // its element is read-only, and no edit is being finished.
    bool MayOpen(const QWidget* row, CInspectorDataElement* element, bool readOnly) const;
    // An editor just created: the row filters its events, and Ctrl+Z with
    // nothing typed goes on to the graph's history.
    static void Attach(QWidget* row, QWidget* editor);
    // Shows the editor and gives it the focus; the edit ends accepted unless told otherwise.
    void Show(QWidget* editor);

    // How an accepted edit ends: Enter and Tab accept, leaving is a focus out.
    void EndByAccept() { m_EndCause = CInspectorDataElement::eEndEditAccept; }
    // The editor's event: true for a focus out that ends the edit (the cause
    // set to focus out). A context menu or a switch to another window leaves
    // the edit open.
    bool EndsByFocusOut(const QEvent* event);

    // Starts finishing an open edit: false when none is open (editor null)
    // or one is already finishing (the editor's own focus out).
    bool BeginFinish(QWidget* row, QWidget* editor);
    // Takes the editor away. Focus comes back to the row before the editor
    // goes, so that hiding the editor does not send the focus on to another row.
    static void Close(QWidget* row, QWidget* editor);
    bool IsFinishing() const { return m_bFinishing; }
    // Only a real change is reported: opening a field and leaving it is not an edit.
    static bool Reports(bool accept, bool readOnly, const QString& entered, const QString& shown);
    // The entry being committed (what the row gives while finishing).
    void SetCommitting(const QString& entered) { m_Committing = entered; }
    const QString& Committing() const { return m_Committing; }
    // Ends the finish: the element (the row's when finishing began) hears of
    // the change (when report), then of the end of the edit. False when the row went meanwhile (the element may
    // refill the inspector and so delete it, and this with it).
    bool Tell(QWidget* row, CInspectorDataWidget* widget, CInspectorDataElement* element, bool report, bool accept);
    // Finishing is done, with no element to tell.
    void EndFinish() { m_bFinishing = false; }
    // An entry taken without an editor (too long to edit): finishing, accepted.
    void BeginDirect();

private:
    CInspectorDataElement::eEndEditCause m_EndCause = CInspectorDataElement::eEndEditAccept;
    QString m_Committing;
    bool m_bFinishing = false;
};
