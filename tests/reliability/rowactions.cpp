// Row actions: presses, typing, pasting and choice picks sent as real Qt events.
#include "rowactions.h"

#include "cinspectorcontroller.h"
#include "cqtenumdatawidget.h"
#include "cqtsimpleboolwidget.h"
#include "cqtsimpledatawidget.h"
#include "cqtsimpletextwidget.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

namespace {

// Longer texts are pasted: typing ten thousand characters one key at a time
// says nothing more than pasting them.
const int kLongestTypedText = 200;

// One key per character; characters outside printable ASCII arrive as a key
// without a key code, carrying the character as its text (as an input method
// delivers them).
void TypeCharacters(QWidget* editor, const QString& text)
{
    // Goes by UTF-16 unit, so a character outside the basic plane arrives as two key events, one
    // per surrogate. A newline (0x0A) lies below 0x20 and takes the second branch.
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(editor, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

void EnterText(QWidget* editor, const QString& text)
{
    // Selecting everything first makes whatever is typed or pasted replace the old text instead of
    // adding to it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        // Typing nothing would leave the selected old text in place, so an empty text needs a key
        // of its own.
        QTest::keyClick(editor, Qt::Key_Delete);
    } else if (text.size() > kLongestTypedText) {
        // 200 characters are still typed, 201 are pasted. The clipboard's former content is
        // overwritten and not put back.
        QApplication::clipboard()->setText(text);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else {
        TypeCharacters(editor, text);
    }
}

} // namespace

sTypedEntry TypeIntoField(CQTSimpleDataWidget* field, const QString& text)
{
    sTypedEntry entry;
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(10, field->height() / 2));
    QLineEdit* editor = field->GetEditor();
    if (!editor)
        return entry;
    entry.opened = true;
    EnterText(editor, text);
    // Read before Enter, because the commit may close the editor. It can differ from text when the
    // editor refuses or changes characters, so compare the row with this.
    entry.entered = editor->text();
    QTest::keyClick(editor, Qt::Key_Return);
    return entry;
}

sTypedEntry TypeIntoTextField(CQTSimpleTextWidget* field, const QString& text)
{
    sTypedEntry entry;
    // Checked before the press, so a field that can't be edited gets no mouse event and the entry
    // comes back with opened false.
    if (field->IsReadOnly() || !field->isEnabled())
        return entry;
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTextEdit* editor = field->GetEditor();
    if (!editor)
        return entry;
    entry.opened = true;
    EnterText(editor, text);
    entry.entered = editor->toPlainText();
    // Plain Enter in a QTextEdit starts a new line, hence the Ctrl.
    QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
    return entry;
}

void ClickCheckBox(CQTSimpleBoolWidget* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(10, box->height() / 2));
}

bool PickChoiceAt(CQTEnumDataWidget* picker, int index)
{
    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, QPoint(10, picker->height() / 2));
    QListWidget* list = picker->GetPopupList();
    // Also covers a press that opened nothing. A popup that did open is closed without committing,
    // so it can't swallow the events of the next action.
    if (!picker->IsPopupOpen() || !list || index < 0 || index >= list->count()) {
        if (picker->IsPopupOpen())
            picker->FinishValueEdit(false);
        return false;
    }
    QListWidgetItem* item = list->item(index);
    // Has to come before the click: visualItemRect is relative to the viewport, and for a choice
    // scrolled out of view its centre would lie outside it.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
    return true;
}

void PressOverrideMark(QWidget* widget, bool isCheckBox)
{
    const int x = isCheckBox ? 30 : widget->width() - 10;
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, 10));
}

void SettleEvents()
{
    // Delivering records can queue new events, so each delivery is followed by another round. The
    // limit of ten keeps records that go on raising others from hanging the test; after it the
    // function returns even if some are pending.
    for (int round = 0; round < 10; ++round) {
        QApplication::processEvents();
        // processEvents alone can leave deferred deletes waiting for an outer event loop, so they
        // are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!CInspectorController::HasPendingDirtyRecords())
            return;
        CInspectorController::DeliverDirtyRecords();
    }
}
