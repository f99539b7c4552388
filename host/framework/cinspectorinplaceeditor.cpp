// CInspectorInPlaceEditor: the shared lifecycle of a painted row's in-place editor.
#include "cinspectorinplaceeditor.h"

#include "cinspectordatawidget.h"
#include "cinspectoreditblocker.h"
#include "cinspectorundopassthrough.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Shift is left out on purpose of the test, so capitals and shifted symbols still count as plain
// typing.
bool IsPlain(const QKeyEvent* event)
{
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

bool CInspectorInPlaceEditor::IsOpeningKey(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
    case Qt::Key_Space:
        return IsPlain(event);
    default:
        return false;
    }
}

bool CInspectorInPlaceEditor::IsTypingKey(const QKeyEvent* event)
{
    if (!IsPlain(event))
        return false;
    const QString text = event->text();
    // Keys such as Escape and Backspace can carry a control character as text, which isPrint
    // rejects. Space is left to IsOpeningKey.
    return !text.isEmpty() && text.at(0).isPrint() && text.at(0) != QLatin1Char(' ');
}

bool CInspectorInPlaceEditor::MayOpen(const QWidget* row, CInspectorDataElement* element, bool readOnly) const
{
    // The finishing test keeps a key or call that arrives while the element is being told from
    // opening a second editor.
    return !readOnly && !m_bFinishing && row->isEnabled() && !(element && element->IsReadOnly());
}

void CInspectorInPlaceEditor::Attach(QWidget* row, QWidget* editor)
{
    editor->installEventFilter(row);
    CInspectorUndoPassThrough::Install(editor);
}

void CInspectorInPlaceEditor::Show(QWidget* editor)
{
    // Reset for each edit, since the last one may have ended by focus out.
    m_EndCause = CInspectorDataElement::eEndEditAccept;
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
}

bool CInspectorInPlaceEditor::EndsByFocusOut(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return false;
    m_EndCause = CInspectorDataElement::eEndEditFocusOut;
    return true;
}

bool CInspectorInPlaceEditor::BeginFinish(QWidget* row, QWidget* editor)
{
    if (m_bFinishing || !editor)
        return false;
    m_bFinishing = true;
    // Without the filter, the focus-out that Close causes no longer reaches the row as another end
    // of the edit.
    editor->removeEventFilter(row);
    return true;
}

void CInspectorInPlaceEditor::Close(QWidget* row, QWidget* editor)
{
    if (editor->hasFocus())
        row->setFocus(Qt::OtherFocusReason);
    editor->hide();
    // Deletion waits for the event loop, as the edit may be ending inside one of the editor's own
    // events.
    editor->deleteLater();
}

bool CInspectorInPlaceEditor::Reports(bool accept, bool readOnly, const QString& entered, const QString& shown)
{
    return accept && !CInspectorEditBlocker::IsBlocking() && !readOnly && entered != shown;
}

bool CInspectorInPlaceEditor::Tell(QWidget* row, CInspectorDataWidget* widget, CInspectorDataElement* element,
                                   bool report, bool accept)
{
    // Copied to a local because the calls below may delete the row, and this object with it.
    const CInspectorDataElement::eEndEditCause cause = accept ? m_EndCause : CInspectorDataElement::eEndEditCancel;
    if (!element) {
        m_bFinishing = false;
        return true;
    }
    QPointer<QWidget> self(row);
    if (report)
        element->OnCtrlValueChange(widget);
    // The change may have bound the row to another element, or deleted the old one; the pointer is
    // compared, not followed, before the call.
    if (self && widget->GetDataElement() == element)
        element->OnEndEditing(widget, cause);
    // No member may be touched before this test. The committed text and the finishing flag stay
    // set until both calls are over, so the element can still read the entry.
    if (!self)
        return false;
    m_Committing.clear();
    m_bFinishing = false;
    return true;
}

void CInspectorInPlaceEditor::BeginDirect()
{
    // There is no editor to pass through BeginFinish, so the flag is set here; Tell or EndFinish
    // must clear it.
    m_bFinishing = true;
    m_EndCause = CInspectorDataElement::eEndEditAccept;
}
