// The painted text row with real events: its editor only while editing, its height, the undo keys,
// what a screen reader hears, and texts of millions of characters.
#include "cinspectortextlines.h"
#include "frameworktestdoubles.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>

namespace {

// A text row and a value row below it in a shown, active window whose Undo
// action (Ctrl+Z) counts its triggers, as a host's history would.
struct TextRowFixture {
    // Builds the window in a fixed order: the view is set and the build callback stored before
    // FillInspectorView asks for rows, and the window is shown only after that, so a test starts
    // with laid-out rows in an active window. The element passed in backs the upper row, and tests
    // read its recorded writes through m_pElement.
    explicit TextRowFixture(CTestTextElement* element, int width = 400)
        : m_pView(new CQTInspectorView(&m_Window)), m_pElement(element)
    {
        m_Controller.SetView(m_pView);
        // Both row pointers stay null until this callback runs. It captures this, so the fixture
        // has to stay where it was constructed.
        m_Controller.m_Build = [this](CInspectorView* view, CTestController* controller) {
            m_pText = new CQTSimpleTextWidget;
            AddRow(view, controller, m_pElement, m_pText, "Text");
            m_pOther = new CQTSimpleDataWidget;
            AddRow(view, controller, new CTestTextElement("other"), m_pOther, "Other");
        };
        auto* undo = new QAction(&m_Window);
        undo->setShortcut(QKeySequence::Undo);
        // A window-wide shortcut fires whichever widget in the window has the focus, unless that
        // widget claims the key first. The undo test counts on exactly this difference.
        undo->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(undo, &QAction::triggered, [this]() { ++m_Undos; });
        m_Window.addAction(undo);
        m_Window.resize(width, 300);
        m_pView->resize(width, 300);
        m_Controller.FillInspectorView();
        m_Window.show();
        m_Window.activateWindow();
        // Focus checks and window shortcuts work only in an active window, so the constructor
        // waits for it. An EXPECT is used because the ASSERT macros return from the function,
        // which a constructor cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_Window));
    }
    // Clicks near the right edge, within the first line. For a short text that is past its end,
    // and tests that type straight afterwards rely on the caret landing there. The result is null
    // when the press opened no editor, so callers check it before use.
    QTextEdit* Press()
    {
        QTest::mouseClick(m_pText, Qt::LeftButton, Qt::NoModifier, QPoint(m_pText->width() - 4, 6));
        return m_pText->GetEditor();
    }
    int LineSpacing() const { return m_pText->fontMetrics().lineSpacing(); }

    // Declared first because m_pView is constructed with its address. Members are destroyed in
    // reverse order, so the controller goes before the window.
    QWidget m_Window;
    CQTInspectorView* m_pView;
    CTestController m_Controller;
    CTestTextElement* m_pElement;
    CQTSimpleTextWidget* m_pText = nullptr;
    CQTSimpleDataWidget* m_pOther = nullptr;
    int m_Undos = 0;
};

TEST(TextRowTest, AnEditorExistsOnlyWhileTheRowIsEdited)
{
    TextRowFixture f(new CTestTextElement("clay"));
    EXPECT_TRUE(f.m_pText->findChildren<QWidget*>().isEmpty()) << "a shown text row is painted";
    QTextEdit* editor = f.Press();
    ASSERT_NE(editor, nullptr) << "a press opens the editor";
    EXPECT_EQ(QApplication::focusWidget(), editor);
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("clay"));
    QTest::keyClicks(editor, " and stone");
    // Moving the focus to the other row is what commits the edit. Comparing the whole list of
    // writes then proves there was a single write for the edit, not one for each key.
    f.m_pOther->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(f.m_pElement->m_Writes, (std::vector<std::string>{"clay and stone"}));
    EXPECT_FALSE(f.m_pText->IsEditing());
    // Deferred deletions wait for a return to the event loop, which does not happen inside a test
    // body, so they are delivered by hand before the children are counted again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.m_pText->findChildren<QWidget*>().isEmpty()) << "the editor goes with the edit";
    EXPECT_EQ(f.m_pText->GetDisplayText(), QStringLiteral("clay and stone"));
}

TEST(TextRowTest, KeysOnTheFocusedRowStartAnEdit)
{
    // The letter case expects the key that opens the editor to be entered as well: "clay" and S
    // give "clays". The other two keys only open it, so the loop types "!" to have a change to
    // commit.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* typed;
        const char* written;
    } cases[] = {{"a typed letter adds to the end", Qt::Key_S, Qt::NoModifier, "s", "clays"},
                 {"Enter opens the editor", Qt::Key_Return, Qt::NoModifier, "", "clay!"},
                 {"F2 opens the editor", Qt::Key_F2, Qt::NoModifier, "", "clay!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextRowFixture f(new CTestTextElement("clay"));
        // Focus is given without a mouse press, so the key alone has to open the editor.
        f.m_pText->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.m_pText, c.key, c.modifiers);
        QTextEdit* editor = f.m_pText->GetEditor();
        ASSERT_NE(editor, nullptr);
        if (!*c.typed)
            QTest::keyClicks(editor, "!");
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(f.m_pElement->m_Writes, (std::vector<std::string>{c.written})) << "Ctrl+Enter commits";
        EXPECT_EQ(QApplication::focusWidget(), f.m_pText) << "the focus stays on the row";
    }
}

TEST(TextRowTest, EscapeDropsTheEditAndReturnKeepsTyping)
{
    TextRowFixture f(new CTestTextElement("keep"));
    QTextEdit* editor = f.Press();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "more");
    EXPECT_TRUE(f.m_pText->IsEditing()) << "Return makes a new line";
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(f.m_pText->IsEditing());
    EXPECT_EQ(f.m_pText->GetText(), QStringLiteral("keep"));
    EXPECT_EQ(QApplication::focusWidget(), f.m_pText);
    // Leaving the row after Escape must not write either; this would catch a dropped edit that is
    // still committed when the focus moves.
    f.m_pOther->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(f.m_pElement->m_Writes.empty());
}

TEST(TextRowTest, TheRowGrowsWithTypedLinesAndShrinksWhenTheyGo)
{
    TextRowFixture f(new CTestTextElement("one"));
    // Taken before the edit, so the later heights are compared with the painted row, frame
    // included.
    const int oneLine = f.m_pText->height();
    QTextEdit* editor = f.Press();
    ASSERT_NE(editor, nullptr);
    // Puts the caret at the end of the text, so that Return adds a line after "one" instead of
    // splitting it.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "two");
    QCoreApplication::processEvents();
    EXPECT_EQ(f.m_pText->height(), oneLine + f.LineSpacing());
    // QRect::bottom() is top + height - 1. In a row 30 pixels high with the editor's top at 3, the
    // bottom must be 26, which leaves rows 27 to 29 free: the same 3 pixels as above.
    EXPECT_EQ(editor->geometry().bottom(), f.m_pText->height() - 1 - editor->geometry().top())
        << "the editor keeps the row's frame around it";
    QTest::keyClick(editor, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.m_pText->height(), oneLine) << "a dropped line gives its height back";
}

TEST(TextRowTest, UndoKeysPassThroughAnEditorWithNothingOfItsOwnToUndo)
{
    TextRowFixture f(new CTestTextElement("clay"));
    QTextEdit* editor = f.Press();
    ASSERT_NE(editor, nullptr);
    // Qt offers a shortcut key to the focused widget before it triggers the action. The counter
    // therefore tells who took Ctrl+Z: it rises when the editor lets the key pass and stays when
    // the editor keeps it.
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.m_Undos, 1) << "nothing typed: the window's Undo";
    QTest::keyClicks(editor, "s");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.m_Undos, 1) << "typed text is undone in the editor first";
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("clay"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QTest::keyClick(f.m_pText, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.m_Undos, 2) << "the painted row leaves the keys to the window";
}

TEST(TextRowTest, AScreenReaderHearsTheLabelTheTextAndTheState)
{
    TextRowFixture f(new CTestTextElement("first\nsecond"));
    // Qt keeps and owns the interface, so the test does not delete it.
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(f.m_pText);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::EditableText);
    EXPECT_EQ(row->text(QAccessible::Name), QStringLiteral("Text"));
    EXPECT_EQ(row->text(QAccessible::Value), QStringLiteral("first\nsecond"));
    EXPECT_TRUE(row->state().multiLine);
    EXPECT_TRUE(row->state().editable);
    QAccessibleActionInterface* actions = row->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTextEdit* editor = f.m_pText->GetEditor();
    ASSERT_NE(editor, nullptr) << "Press opens the editor";
    EXPECT_EQ(editor->accessibleName(), QStringLiteral("Text"));
    QTest::keyClicks(editor, "!");
    // Nothing has been committed yet, so the value has to come from the open editor and not from
    // the element.
    EXPECT_EQ(row->text(QAccessible::Value), QStringLiteral("first\nsecond!")) << "the value follows the typing";

    // The row and actions pointers from before the change are reused on purpose: role, state and
    // action names must follow the element at each query.
    f.m_pElement->SetReadOnly(true);
    EXPECT_EQ(row->role(), QAccessible::StaticText);
    EXPECT_FALSE(row->state().editable);
    EXPECT_FALSE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// A text of millions of characters shows its first lines, measured and
// painted without laying out the rest.
TEST(TextRowTest, TextsOfMillionsOfCharactersShowTheirFirstLines)
{
    // The last column is the number of lines the row's height should show, which stops at 4. "a\n"
    // counts as 2, because the break starts an empty second line.
    const struct {
        const char* name;
        QString text;
        int lines;
    } cases[] = {{"a million letters without a space", QString(1000000, QLatin1Char('x')), 4},
                 {"ten million letters without a space", QString(10000000, QLatin1Char('x')), 4},
                 {"a million short lines", QStringLiteral("a\n").repeated(1000000), 4},
                 {"two lines and ten million letters", QStringLiteral("a\nb\n") + QString(10000000, QLatin1Char('y')), 4},
                 {"a trailing line break", QStringLiteral("a\n"), 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextRowFixture f(new CTestTextElement(c.text.toStdString()));
        // Takes the size hint as the height of a one-line row, so what remains is the frame. With
        // a hint of 22 and a spacing of 16 the frame is 6, and four lines need 4 * 16 + 6 = 70.
        const int chrome = f.m_pText->sizeHint().height() - f.LineSpacing();
        EXPECT_EQ(f.m_pText->height(), c.lines * f.LineSpacing() + chrome);
        // grab() paints the row at once, so the cost of painting the long text falls here.
        const QImage painted = f.m_pText->grab().toImage();
        EXPECT_FALSE(painted.isNull());
        EXPECT_EQ(f.m_pText->GetDisplayText().size(), c.text.size()) << "the whole text is kept";
    }
}

// A QTextEdit takes a minute over a paragraph of a million characters: such
// a text opens no editor, says why, and is still replaced whole.
TEST(TextRowTest, ATextTooLongToEditOpensNoEditorAndSaysWhy)
{
    // One character over the limit, the shortest text that is refused.
    const std::string longText(CQTSimpleTextWidget::kLongestEditedText + 1, 'x');
    TextRowFixture f(new CTestTextElement(longText));
    EXPECT_EQ(f.Press(), nullptr);
    EXPECT_FALSE(f.m_pText->IsEditing());
    EXPECT_EQ(QToolTip::text(), f.m_pText->LongTextMessage());
    EXPECT_TRUE(f.m_pText->LongTextMessage().contains(QString::number(longText.size())));
    // On a shorter text a typed letter would start an edit, so the keyboard route has to be
    // refused like the press.
    QTest::keyClicks(f.m_pText, "more");
    EXPECT_FALSE(f.m_pText->IsEditing());
    EXPECT_TRUE(f.m_pElement->m_Writes.empty()) << "nothing typed reaches the value";

    // Twice the limit, to show that the limit binds the editor and not values entered whole.
    const std::string replacement(CQTSimpleTextWidget::kLongestEditedText * 2, 'y');
    EXPECT_TRUE(f.m_pText->EnterValue(replacement));
    EXPECT_EQ(f.m_pElement->m_Writes, (std::vector<std::string>{replacement})) << "one write, no editor";
    EXPECT_FALSE(f.m_pText->IsEditing());
    EXPECT_TRUE(f.m_pText->EnterValue("short"));
    EXPECT_EQ(f.m_pElement->m_Writes.back(), "short");
}

TEST(TextLinesTest, CountsWrappedLinesUpToTheMost)
{
    const QFont font = QApplication::font();
    // Widths in the wrapping cases are multiples of a letter's width, so the expected counts do
    // not depend on the font. Twenty letters at ten to a line make 2 lines; of three four-letter
    // words, two fit on the first line and the third wraps.
    const int letter = QFontMetrics(font).horizontalAdvance(QLatin1Char('m'));
    const struct {
        const char* name;
        QString text;
        int width;
        int lines;
    } cases[] = {{"empty", QString(), 100, 1},
                 {"a short word", QStringLiteral("clay"), 100, 1},
                 {"three lines", QStringLiteral("a\nb\nc"), 100, 3},
                 {"ten lines, four counted", QStringLiteral("1\n2\n3\n4\n5\n6\n7\n8\n9\n10"), 100, 4},
                 {"a word twice the width wraps anywhere", QString(20, QLatin1Char('m')), letter * 10 + 2, 2},
                 {"words wrap at their boundaries", QStringLiteral("mmmm mmmm mmmm"), letter * 10, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The last argument is the most lines to count: the text of ten lines returns 4, while an
        // empty text still returns 1.
        EXPECT_EQ(CInspectorTextLines::Count(c.text, font, c.width, 4), c.lines);
    }
}

} // namespace
