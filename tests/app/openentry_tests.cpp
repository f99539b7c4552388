// An entry still being typed, with real events through the window: save, quit, selection, undo and refusals.
#include "appwindowfixture.h"

#include "citempath.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoView>

#include <functional>
#include <memory>

using torvo::datamodel::PortDescriptorAccessor;

namespace {

// Drives the application window with real mouse and key events while a value editor is still open,
// then compares three things: the value in the live graph, the value in the file on disk, and what
// the window shows. SetUp points the document at a temporary copy and selects Scene/Mixer, so that
// rows such as Mixer/signal can be reached. A test opens an entry with TypeWithoutEnter, performs
// one action, calls FlushPendingWork and only then checks. Where a question is expected,
// AnswerNextQuestion has to be armed before Quit, because the question is modal and the test
// cannot click it afterwards.
class OpenEntry : public AppWindow {
protected:
    void SetUp() override
    {
        // The base part comes first because everything below works on its m_window.
        AppWindow::SetUp();
        // Saves go to a copy, never to the sample.
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("graph.json"));
        // Besides writing the copy, this makes it the document's own path, so a later Ctrl+S lands
        // in the file SavedValue reads. It also leaves the document unmodified at the start of
        // each test.
        ASSERT_TRUE(m_window.SaveTo(m_path));
        Select(QStringLiteral("Scene/Mixer"));
    }

    // A click on the field and text typed over its value, without Enter: the open editor.
    QLineEdit* TypeWithoutEnter(const QString& row, const QString& text)
    {
        // ASSERT macros need a function returning void, so a missing row or editor is recorded
        // with EXPECT and reported to the caller as null. Callers assert on the result.
        CQTSimpleDataWidget* field = Field(row);
        EXPECT_NE(field, nullptr) << row.toStdString();
        if (!field)
            return nullptr;
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(8, field->height() / 2));
        QLineEdit* editor = field->GetEditor();
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        // Selecting all makes the typed text replace the value. Without it, typing 12 into a field
        // that shows 4 could give a mix of both.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        return editor;
    }

    // The port's value in the file as saved.
    QString SavedValue(const QString& path)
    {
        QString error;
        // The file is read into a fresh graph, so an edit that lives only in the window cannot
        // show up here.
        std::unique_ptr<torvo::datamodel::CGraph> graph = CGraphDocument::Read(m_path, &error);
        // The error text is returned as if it were the value. It matches no expected value, so the
        // comparison fails and prints the reason.
        if (!graph)
            return QStringLiteral("<unreadable: %1>").arg(error);
        const PortDescriptorAccessor port(CItemPath::Resolve(*graph, path, &error));
        return QString::fromStdString(port.GetValue().GetStringRepresentation(-1));
    }

    // Answers the next modal question with button, once it shows.
    void AnswerNextQuestion(QMessageBox::StandardButton button)
    {
        // Cleared on each call, so a second question in the same test is not passed by the first
        // one's answer.
        m_asked = false;
        // The window owns the timer, so it goes away with the window if no question ever shows.
        auto* timer = new QTimer(&m_window);
        timer->setInterval(5);
        // The question appears after this function has returned, so button and timer are captured
        // by value. The timer keeps firing while a modal dialog runs its event loop, which is how
        // the click gets in.
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, button]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // No message box yet, or one without the wanted button: keep polling. If none ever
            // comes, m_asked stays false and the test's check fails.
            if (!box || !box->button(button))
                return;
            m_asked = true;
            // Stopped before the click, so it cannot fire again while the answer is being handled.
            // It is deleted later because this code runs inside the timer's own signal.
            timer->stop();
            timer->deleteLater();
            box->button(button)->click();
        });
        timer->start();
    }

    // Ctrl+Q as the user presses it, where the focus is.
    void Quit()
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : static_cast<QWidget*>(&m_window), Qt::Key_Q, Qt::ControlModifier);
        m_window.FlushPendingWork();
    }

    // Removes the directory and the saved copy when the fixture is destroyed; each test gets its
    // own.
    QTemporaryDir m_dir;
    QString m_path;
    // Set by the timer in AnswerNextQuestion just before it clicks.
    bool m_asked = false;
};

} // namespace

TEST_F(OpenEntry, SaveCommitsTheEntryFirst)
{
    QLineEdit* editor = TypeWithoutEnter(QStringLiteral("Mixer/signal"), QStringLiteral("7.5"));
    ASSERT_NE(editor, nullptr);
    // The key goes to the editor, not the window, so this also shows that the shortcut works while
    // a field has the focus.
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    m_window.FlushPendingWork();
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/signal")), QStringLiteral("7.5"));
    EXPECT_EQ(SavedValue(QStringLiteral("Scene/Mixer/signal")), QStringLiteral("7.5"));
    // The commit changes the graph, so the document is clean only if the save came after it.
    EXPECT_FALSE(m_window.GetDocument().IsModified());
    EXPECT_FALSE(m_window.isWindowModified());
    EXPECT_TRUE(m_window.statusBar()->currentMessage().startsWith(QStringLiteral("Saved")));
}

// The title's unsaved mark shows while an entry is being typed, in a value
// field or a text row, and goes again when Escape drops the entry; Enter
// makes it a step of the graph, which keeps the mark, or a refused entry,
// which keeps it too.
TEST_F(OpenEntry, TheTitleSaysModifiedWhileAnEntryIsTypedAndEscapeTakesTheMarkAway)
{
    // The cases share one window and run in order, so each must leave it unmodified for the next.
    // Typing 4 over voices, which is already 4, is the case where typing sets no mark.
    const struct {
        const char* row;
        const char* typed;
        bool pending;   // the text differs from the value
        Qt::Key end;
        bool modified;  // after the end key
    } cases[] = {
        { "Mixer/voices", "12", true, Qt::Key_Escape, false },
        { "Mixer/voices", "4", false, Qt::Key_Escape, false },
        { "Mixer/label", "Bus", true, Qt::Key_Escape, false },
        { "Mixer/voices", "12", true, Qt::Key_Return, true },
        { "Mixer/voices", "abc", true, Qt::Key_Return, true }, // refused: the entry stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.typed);
        ASSERT_FALSE(m_window.isWindowModified());
        // Mixer/label is a text row and not a value field, so the row is looked up as a plain
        // widget and its editor is found through the focus.
        QWidget* row = RowWidget(QString::fromLatin1(c.row));
        ASSERT_NE(row, nullptr);
        QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(8, row->height() / 2));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(row->isAncestorOf(editor)) << "a click opens the row's editor";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QString::fromLatin1(c.typed));
        m_window.FlushPendingWork();
        EXPECT_EQ(m_window.isWindowModified(), c.pending);

        QTest::keyClick(editor, c.end);
        m_window.FlushPendingWork();
        EXPECT_EQ(m_window.isWindowModified(), c.modified);
        // Only the accepted 12 leaves a step to undo, and undoing it returns to the saved state.
        // The refused abc leaves none, so it takes the other branch.
        if (Stack()->canUndo()) {
            Stack()->undo();
            m_window.FlushPendingWork();
        } else if (c.modified) {
            // Escape drops a refused entry too.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            m_window.FlushPendingWork();
        }
    }
    EXPECT_FALSE(m_window.isWindowModified());
}

TEST_F(OpenEntry, ARefusedEntryKeepsItsEditorAndNothingIsSaved)
{
    QLineEdit* editor = TypeWithoutEnter(QStringLiteral("Mixer/voices"), QStringLiteral("abc"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    m_window.FlushPendingWork();
    // Looked up again because the refusal may have replaced the editor that was typed into.
    CQTSimpleDataWidget* field = Field(QStringLiteral("Mixer/voices"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->GetEditor(), nullptr) << "the editor is open again with the entry";
    EXPECT_EQ(field->GetEditor()->text(), QStringLiteral("abc"));
    const QString message = m_window.statusBar()->currentMessage();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Not saved: \"abc\" was not taken"))) << message.toStdString();
    // The 4 is what SetUp wrote: a refused entry stops the whole save, and no step reaches the
    // undo stack.
    EXPECT_EQ(SavedValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("4"));
    EXPECT_EQ(Stack()->count(), 0);
}

TEST_F(OpenEntry, EnterOnARefusedEntrySaysWhyInTheStatusBar)
{
    QLineEdit* editor = TypeWithoutEnter(QStringLiteral("Mixer/voices"), QStringLiteral("3.7"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    m_window.FlushPendingWork();
    const QString message = m_window.statusBar()->currentMessage();
    // Here the message begins with the entry itself; the same kind of refusal during a save is
    // prefixed with "Not saved: ". 3.7 is refused rather than rounded, so the value stays 4.
    EXPECT_TRUE(message.startsWith(QStringLiteral("\"3.7\" was not taken"))) << message.toStdString();
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("4"));
}

TEST_F(OpenEntry, QuitAsksForAnEntryBeingTypedAndCancelKeepsIt)
{
    QLineEdit* editor = TypeWithoutEnter(QStringLiteral("Mixer/signal"), QStringLiteral("7.5"));
    ASSERT_NE(editor, nullptr);
    // The graph was saved in SetUp and has not changed since, so the typed text alone must bring
    // up the question.
    AnswerNextQuestion(QMessageBox::Cancel);
    Quit();
    EXPECT_TRUE(m_asked);
    EXPECT_TRUE(m_window.isVisible());
    CQTSimpleDataWidget* field = Field(QStringLiteral("Mixer/signal"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->GetEditor(), nullptr);
    EXPECT_EQ(field->GetEditor()->text(), QStringLiteral("7.5"));
    EXPECT_EQ(SavedValue(QStringLiteral("Scene/Mixer/signal")), QStringLiteral("0"));

    // Save writes the entry and lets the window close.
    m_window.activateWindow();
    // The closed question may have left the window inactive, and Quit sends its key to whatever
    // has the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    AnswerNextQuestion(QMessageBox::Save);
    Quit();
    EXPECT_TRUE(m_asked);
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_EQ(SavedValue(QStringLiteral("Scene/Mixer/signal")), QStringLiteral("7.5"));
}

TEST_F(OpenEntry, DiscardDropsTheEntryAndCloses)
{
    ASSERT_NE(TypeWithoutEnter(QStringLiteral("Mixer/signal"), QStringLiteral("7.5")), nullptr);
    AnswerNextQuestion(QMessageBox::Discard);
    Quit();
    EXPECT_TRUE(m_asked);
    EXPECT_FALSE(m_window.isVisible());
    // The 0 is the value from SetUp: the entry reached neither the graph's file nor a later save.
    EXPECT_EQ(SavedValue(QStringLiteral("Scene/Mixer/signal")), QStringLiteral("0"));
}

TEST_F(OpenEntry, ASelectionChangeCommitsTheEntryOrKeepsARefusedOne)
{
    ASSERT_NE(TypeWithoutEnter(QStringLiteral("Mixer/signal"), QStringLiteral("7.5")), nullptr);
    QString error;
    ASSERT_TRUE(m_window.SelectPath(QStringLiteral("Scene/Oscillator"), &error)) << error.toStdString();
    m_window.FlushPendingWork();
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/signal")), QStringLiteral("7.5"));
    // The entry became exactly one step. The refused entry below adds none, so the count is still
    // 1 at the end.
    EXPECT_EQ(Stack()->count(), 1);

    // A click on another item of the tree with a refused entry: the entry,
    // its row and the selection stay.
    Select(QStringLiteral("Scene/Mixer"));
    ASSERT_NE(TypeWithoutEnter(QStringLiteral("Mixer/voices"), QStringLiteral("abc")), nullptr);
    QTreeWidgetItem* other = TreeItem(QStringLiteral("Scene/Oscillator"));
    ASSERT_NE(other, nullptr);
    // Item views take mouse events on their viewport, and visualItemRect is in viewport
    // coordinates.
    QWidget* viewport = m_window.GetTree()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, m_window.GetTree()->visualItemRect(other).center());
    m_window.FlushPendingWork();
    EXPECT_EQ(m_window.GetSelectedPath(), QStringLiteral("Scene/Mixer"));
    CQTSimpleDataWidget* field = Field(QStringLiteral("Mixer/voices"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->GetEditor(), nullptr);
    EXPECT_EQ(field->GetEditor()->text(), QStringLiteral("abc"));
    EXPECT_TRUE(m_window.statusBar()->currentMessage().startsWith(QStringLiteral("Selection not changed: ")));
    EXPECT_EQ(Stack()->count(), 1);
}

// Ctrl+Z in an editor with typing of its own undoes the typing; with none,
// it undoes the graph and the open editor follows, so Enter writes nothing
// stale and the redo stays.
TEST_F(OpenEntry, UndoInAnOpenEditorNeverWritesAStaleValueBack)
{
    // Gives the graph a step of its own, 4 to 9, for the second Ctrl+Z to undo.
    Type(QStringLiteral("Mixer/voices"), QStringLiteral("9"));
    ASSERT_EQ(Stack()->count(), 1);
    QLineEdit* editor = TypeWithoutEnter(QStringLiteral("Mixer/voices"), QStringLiteral("12"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier); // the typing
    m_window.FlushPendingWork();
    EXPECT_EQ(editor->text(), QStringLiteral("9"));
    // Only the text went from 12 back to 9; the graph's step is untouched.
    EXPECT_EQ(Stack()->index(), 1);

    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier); // the graph
    m_window.FlushPendingWork();
    EXPECT_EQ(Stack()->index(), 0);
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("4"));
    CQTSimpleDataWidget* field = Field(QStringLiteral("Mixer/voices"));
    ASSERT_NE(field, nullptr);
    // The editor may close or stay open after the undo. If it stays, it must show 4, not the 9 it
    // held before.
    if (field->GetEditor()) {
        EXPECT_EQ(field->GetEditor()->text(), QStringLiteral("4"));
    }
    // Had the editor kept 9, Enter would push a new step, and a push onto a QUndoStack drops the
    // steps that could be redone. That is why canRedo is checked below.
    QTest::keyClick(field->GetEditor() ? static_cast<QWidget*>(field->GetEditor()) : field, Qt::Key_Return);
    m_window.FlushPendingWork();
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("4"));
    EXPECT_TRUE(Stack()->canRedo()) << "the redo is not lost";

    // Ctrl+Y redoes, as Ctrl+Shift+Z does.
    PressKeys(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("9"));
}

TEST_F(OpenEntry, UndoCommitsAnEntryFirstSoThatItIsTheStepUndone)
{
    Type(QStringLiteral("Mixer/voices"), QStringLiteral("9"));
    QLineEdit* editor = TypeWithoutEnter(QStringLiteral("Mixer/signal"), QStringLiteral("7.5"));
    ASSERT_NE(editor, nullptr);
    // The action is triggered directly, since Ctrl+Z in the editor would undo the typing instead.
    m_window.GetUndoAction()->trigger();
    m_window.FlushPendingWork();
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/signal")), QStringLiteral("0"));
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("9"));
    // Step 0 sets voices to 9 and step 1, the entry, sets signal to 7.5. Undoing one of the two
    // leaves index 1. Without the commit first, voices would have gone back to 4.
    EXPECT_EQ(Stack()->index(), 1);
    ASSERT_EQ(Stack()->count(), 2);
    EXPECT_EQ(Stack()->text(1), QStringLiteral("Set Mixer.signal to 7.5"));
}

TEST_F(OpenEntry, AFailedSaveOffersSaveAsAndKeepsTheUnsavedState)
{
    Type(QStringLiteral("Mixer/voices"), QStringLiteral("9"));
    ASSERT_TRUE(m_window.GetDocument().IsModified());
    // The directory "missing" was never created, so the file cannot be written.
    EXPECT_FALSE(m_window.SaveTo(m_dir.filePath(QStringLiteral("missing/graph.json"))));
    EXPECT_TRUE(m_window.GetDocument().IsModified());
    EXPECT_TRUE(m_window.isWindowModified());
    // The failed target is not taken over as the document's path, so a later save still goes to
    // the earlier file.
    EXPECT_EQ(m_window.GetDocument().GetPath(), QFileInfo(m_path).absoluteFilePath());
    // The box is still open after SaveTo has returned, so it can be inspected directly without
    // AnswerNextQuestion.
    QMessageBox* box = OpenMessageBox();
    ASSERT_NE(box, nullptr);
    bool offersSaveAs = false;
    for (QAbstractButton* button : box->buttons())
        offersSaveAs = offersSaveAs || button->text() == QStringLiteral("Save As...");
    EXPECT_TRUE(offersSaveAs);
    box->close();
}

TEST_F(OpenEntry, APickInTheHistoryCommitsTheEntryFirstOrKeepsARefusedOne)
{
    Type(QStringLiteral("Mixer/voices"), QStringLiteral("9"));
    ASSERT_NE(TypeWithoutEnter(QStringLiteral("Mixer/signal"), QStringLiteral("abc")), nullptr);
    QUndoView* history = m_window.GetHistoryView();
    // Row 0 of a QUndoView stands for the state before the first step, so a click there asks for
    // index 0.
    const QRect opened = history->visualRect(history->model()->index(0, 0));
    QTest::mouseClick(history->viewport(), Qt::LeftButton, Qt::NoModifier, opened.center());
    m_window.FlushPendingWork();
    EXPECT_EQ(Stack()->index(), 1) << "nothing is undone past a refused entry";
    CQTSimpleDataWidget* field = Field(QStringLiteral("Mixer/signal"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->GetEditor(), nullptr);
    EXPECT_EQ(field->GetEditor()->text(), QStringLiteral("abc"));
    EXPECT_TRUE(m_window.statusBar()->currentMessage().startsWith(QStringLiteral("History not moved: ")));

    // A good entry is committed, then the pick goes back to the start.
    QTest::keyClick(field->GetEditor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field->GetEditor(), QStringLiteral("2"));
    QTest::mouseClick(history->viewport(), Qt::LeftButton, Qt::NoModifier, opened.center());
    m_window.FlushPendingWork();
    // Committing 2 moves the index from 1 to 2, then the pick undoes both steps. Signal is back at
    // 0 and voices at 4.
    EXPECT_EQ(Stack()->index(), 0);
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/signal")), QStringLiteral("0"));
    EXPECT_EQ(PortValue(QStringLiteral("Scene/Mixer/voices")), QStringLiteral("4"));
}
