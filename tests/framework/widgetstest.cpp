// The painted controls with real events: check box, value field, choice popup, text field, read-only rows.
#include "cinspectorstyle.h"
#include "frameworktestdoubles.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QStyleOptionFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One row of a given kind in a shown, active window.
template <class Element, class Widget>
struct RowFixture {
    // Members are initialised in declaration order, so m_Window already exists when the view is
    // created as its child. The fixture keeps plain pointers to the element and widget so a test
    // can read them after the row is built.
    RowFixture(Element* element, Widget* widget)
        : m_pView(new CQTInspectorView(&m_Window)), m_pElement(element), m_pWidget(widget)
    {
        m_Controller.SetView(m_pView);
        // The lambda captures this and adds the same m_pElement and m_pWidget on each run, so the
        // fixture suits a single fill. A test that refills the view has to create new objects in a
        // build step of its own, as the refill test below does.
        m_Controller.m_Build = [this](CInspectorView* view, CTestController* controller) {
            AddRow(view, controller, m_pElement, m_pWidget, "Row");
            // A second row to move the focus to.
            m_pOther = new CQTSimpleDataWidget;
            AddRow(view, controller, new CTestTextElement("other"), m_pOther, "Other");
        };
        m_Window.resize(400, 200);
        // The window has no layout, so the view has to be given the window's size by hand.
        m_pView->resize(400, 200);
        m_Controller.FillInspectorView();
        m_Window.show();
        m_Window.activateWindow();
        // Qt reports a focus widget only in an active window, so the focus and key checks of the
        // tests depend on this wait. A constructor can't use the ASSERT macros, hence EXPECT.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_Window));
    }
    // Declared before m_Controller and so destroyed after it: the controller goes while its view
    // still exists, then the window deletes the view as its child.
    QWidget m_Window;
    CQTInspectorView* m_pView;
    CTestController m_Controller;
    Element* m_pElement;
    Widget* m_pWidget;
    // Null until the build step has run; the tests move the focus here to make the first row lose
    // it.
    CQTSimpleDataWidget* m_pOther = nullptr;
};

using BoolRow = RowFixture<CTestBoolElement, CQTSimpleBoolWidget>;
using DataRow = RowFixture<CTestTextElement, CQTSimpleDataWidget>;
using EnumRow = RowFixture<CTestEnumElement, CQTEnumDataWidget>;
using TextRow = RowFixture<CTestTextElement, CQTSimpleTextWidget>;

// Each pair is the value the element stores and the label the user sees: a row holding "1" shows
// "Medium". The values match the list positions, so picking item 2 writes "2".
const std::vector<std::pair<std::string, std::string>> kQuality = {
    {"0", "Low"}, {"1", "Medium"}, {"2", "High"}, {"3", "Ultra"}};

// ---------------------------------------------------------------------------
// Check box

TEST(BoolWidgetTest, AClickTogglesAndReportsEachChange)
{
    BoolRow row(new CTestBoolElement(false), new CQTSimpleBoolWidget);
    EXPECT_FALSE(row.m_pWidget->IsChecked());
    EXPECT_EQ(row.m_pWidget->GetRequiredWidth(), 20);
    // x = 10 is the middle of the 20 pixels the box asks for, so the click lands on the box
    // however wide the row is.
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton, Qt::NoModifier, QPoint(10, row.m_pWidget->height() / 2));
    EXPECT_TRUE(row.m_pWidget->IsChecked());
    // m_Writes logs the reported values in order, so comparing the whole vector catches a missing
    // report as well as a doubled one.
    EXPECT_EQ(row.m_pElement->m_Writes, (std::vector<bool>{true}));
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton, Qt::NoModifier, QPoint(10, row.m_pWidget->height() / 2));
    EXPECT_EQ(row.m_pElement->m_Writes, (std::vector<bool>{true, false}));
    // With no position given, QTest clicks the centre of the widget.
    QTest::mouseClick(row.m_pWidget, Qt::RightButton);
    EXPECT_EQ(row.m_pElement->m_Writes.size(), 2u) << "only the left button toggles";
}

TEST(BoolWidgetTest, SpaceToggles)
{
    // Starting from true makes the single write false, which a widget that ignored the element's
    // value and started unchecked would not produce.
    BoolRow row(new CTestBoolElement(true), new CQTSimpleBoolWidget);
    EXPECT_TRUE(row.m_pWidget->IsChecked()) << "initialised from the element";
    row.m_pWidget->setFocus();
    QTest::keyClick(row.m_pWidget, Qt::Key_Space);
    EXPECT_EQ(row.m_pElement->m_Writes, (std::vector<bool>{false}));
}

TEST(BoolWidgetTest, ASubclassThatConsumesThePressKeepsItFromTheBox)
{
    // As an override button drawn over the widget does.
    class CButtonBox : public CQTSimpleBoolWidget {
    public:
        int m_Presses = 0;

    protected:
        // A press right of x = 20 is counted and not passed on, so the base class doesn't see it.
        // The comparison is strict: x = 20 itself still belongs to the box.
        void mousePressEvent(QMouseEvent* event) override
        {
            if (event->pos().x() > 20) {
                ++m_Presses;
                return;
            }
            CQTSimpleBoolWidget::mousePressEvent(event);
        }
    };
    // Kept as CButtonBox because the fixture's m_pWidget has the base type, which has no
    // m_Presses.
    auto* widget = new CButtonBox;
    BoolRow row(new CTestBoolElement(false), widget);
    // Widened to 40 so that the click at x = 30 falls inside the widget.
    row.m_pWidget->resize(40, row.m_pWidget->height());
    // mouseClick sends a press and a release. The override keeps back just the press, so the empty
    // log also shows that a release without its press doesn't toggle the box.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 5));
    EXPECT_EQ(widget->m_Presses, 1);
    EXPECT_TRUE(row.m_pElement->m_Writes.empty());
    // The last position that reaches the base class: 20 > 20 is false, so the press is passed on
    // and gives one write.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    EXPECT_EQ(row.m_pElement->m_Writes.size(), 1u);
}

TEST(BoolWidgetTest, AMutedElementIgnoresTheClick)
{
    BoolRow row(new CTestBoolElement(false), new CQTSimpleBoolWidget);
    row.m_pElement->Mute();
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
    EXPECT_TRUE(row.m_pElement->m_Writes.empty());
    EXPECT_FALSE(row.m_pElement->GetValue());
    row.m_pElement->Unmute();
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
    // One write, not two: the click made while muted was dropped, not held back until Unmute.
    EXPECT_EQ(row.m_pElement->m_Writes.size(), 1u);
}

// ---------------------------------------------------------------------------
// Value field

TEST(DataWidgetTest, TypingAndEnterCommitsOneChange)
{
    DataRow row(new CTestTextElement("1.5"), new CQTSimpleDataWidget);
    EXPECT_EQ(row.m_pWidget->GetDisplayText(), QStringLiteral("1.5"));
    EXPECT_EQ(row.m_pWidget->GetRequiredWidth(), -1);
    EXPECT_FALSE(row.m_pWidget->IsEditing()) << "the editor exists only while editing";
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
    ASSERT_TRUE(row.m_pWidget->IsEditing());
    // Fetch the editor after the check that editing has begun, and don't use the pointer once
    // Return has closed the editor.
    QLineEdit* editor = row.m_pWidget->GetEditor();
    EXPECT_EQ(editor->text(), QStringLiteral("1.5"));
    EXPECT_EQ(editor->geometry(), row.m_pWidget->rect()) << "the editor covers the field";
    // Opening by a click selects the old text, so typing replaces it: the result is "42", not
    // "1.542".
    QTest::keyClicks(editor, "42");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(row.m_pElement->m_Writes, (std::vector<std::string>{"42"}));
    EXPECT_EQ(row.m_pElement->GetValueString(), "42");
    EXPECT_FALSE(row.m_pWidget->IsEditing());
    EXPECT_EQ(row.m_pWidget->GetDisplayText(), QStringLiteral("42"));
    EXPECT_EQ(QApplication::focusWidget(), row.m_pWidget) << "the focus comes back to the field";
}

TEST(DataWidgetTest, EnterFollowedByFocusOutCommitsOnce)
{
    DataRow row(new CTestTextElement("a"), new CQTSimpleDataWidget);
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
    QTest::keyClicks(row.m_pWidget->GetEditor(), "b");
    QTest::keyClick(row.m_pWidget->GetEditor(), Qt::Key_Enter);
    // Enter has already committed and closed the editor. Moving the focus away is a second
    // occasion to commit, and it must not add another "b" to the log.
    row.m_pOther->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(row.m_pElement->m_Writes, (std::vector<std::string>{"b"}));
}

TEST(DataWidgetTest, EscapeCancels)
{
    DataRow row(new CTestTextElement("keep"), new CQTSimpleDataWidget);
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
    QTest::keyClicks(row.m_pWidget->GetEditor(), "changed");
    QTest::keyClick(row.m_pWidget->GetEditor(), Qt::Key_Escape);
    EXPECT_FALSE(row.m_pWidget->IsEditing());
    // Leaving the field normally commits a change, so this step shows that Escape discarded
    // "changed" and didn't just postpone its commit.
    row.m_pOther->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(row.m_pElement->m_Writes.empty());
    EXPECT_EQ(row.m_pWidget->GetDisplayText(), QStringLiteral("keep"));
}

TEST(DataWidgetTest, LeavingTheFieldCommitsAChangeAndNothingElse)
{
    DataRow row(new CTestTextElement("7"), new CQTSimpleDataWidget);
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
    row.m_pOther->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(row.m_pElement->m_Writes.empty()) << "opening and leaving is not an edit";

    // A second visit to the same row: the editor opens again after an unchanged visit, and this
    // time the text differs from "7", so leaving writes it.
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
    QTest::keyClicks(row.m_pWidget->GetEditor(), "8");
    row.m_pOther->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(row.m_pElement->m_Writes, (std::vector<std::string>{"8"}));
}

TEST(DataWidgetTest, KeysOnTheClosedFieldStartEditing)
{
    // m_Press acts on the closed field and has to open the editor; m_Typed then goes into that
    // editor, and m_Written is the one value expected after Return.
    struct Case {
        const char* m_Name;
        std::function<void(QWidget*)> m_Press;
        const char* m_Typed; // then typed into the editor
        std::string m_Written;
    };
    // Enter and F2 open the editor with "old" selected, so typing 9 gives "9" and not "old9". A
    // printable key both opens the editor and becomes its first character: 5, then 1, gives "51".
    const Case cases[] = {
        {"Enter selects the value", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }, "9", "9"},
        {"F2 selects the value", [](QWidget* w) { QTest::keyClick(w, Qt::Key_F2); }, "9", "9"},
        {"typing replaces the value", [](QWidget* w) { QTest::keyClick(w, Qt::Key_5); }, "1", "51"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        // A new row for each case, so the log starts empty and the value is "old" again.
        DataRow row(new CTestTextElement("old"), new CQTSimpleDataWidget);
        // Focus is set directly because a click would open the editor before the key under test is
        // sent.
        row.m_pWidget->setFocus();
        c.m_Press(row.m_pWidget);
        ASSERT_TRUE(row.m_pWidget->IsEditing());
        QTest::keyClicks(row.m_pWidget->GetEditor(), c.m_Typed);
        QTest::keyClick(row.m_pWidget->GetEditor(), Qt::Key_Return);
        EXPECT_EQ(row.m_pElement->m_Writes, (std::vector<std::string>{c.m_Written}));
    }
}

TEST(DataWidgetTest, TheElementReadsTheCommittedTextFromTheWidget)
{
    // The element asks the widget for its text while the commit runs.
    class CAskingElement : public CTestTextElement {
    public:
        std::string m_Seen;
        // Reads the widget before the base class handles the change, so m_Seen holds what the
        // widget answers at the moment it reports. The new text must therefore be readable before
        // this call is made.
        void OnCtrlValueChange(CInspectorDataWidget* widget) override
        {
            // The cast needs a widget that implements ISimpleDataProvider, so this element can't
            // be paired with just any row widget.
            m_Seen = dynamic_cast<ISimpleDataProvider*>(widget)->GetDataAsString();
            CTestTextElement::OnCtrlValueChange(widget);
        }
    };
    // m_Seen starts empty, so finding "typed" in it proves that the callback ran and got the new
    // text.
    auto* element = new CAskingElement;
    DataRow row(element, new CQTSimpleDataWidget);
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
    QTest::keyClicks(row.m_pWidget->GetEditor(), "typed");
    QTest::keyClick(row.m_pWidget->GetEditor(), Qt::Key_Return);
    EXPECT_EQ(element->m_Seen, "typed");
}

TEST(DataWidgetTest, AnElementThatRefillsTheInspectorOnCommitIsSafe)
{
    // The commit deletes the very widget that reports it.
    class CRefillingElement : public CTestTextElement {
    public:
        CTestController* m_pOwner = nullptr;

    protected:
        // The base class handles the change first. The refill stays last because it tears down the
        // row that is still reporting the change.
        void InternalValueChanged() override
        {
            CTestTextElement::InternalValueChanged();
            m_pOwner->FillInspectorView();
        }
    };
    QWidget window;
    auto* view = new CQTInspectorView(&window);
    CTestController controller;
    controller.SetView(view);
    CQTSimpleDataWidget* widget = nullptr;
    // Makes a new element and widget on each fill. Since widget is captured by reference, it names
    // the replacement after the refill and no longer the widget that was clicked.
    controller.m_Build = [&](CInspectorView* v, CTestController* c) {
        auto* element = new CRefillingElement;
        element->m_pOwner = c;
        widget = new CQTSimpleDataWidget;
        AddRow(v, c, element, widget, "x");
    };
    controller.FillInspectorView();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A QPointer becomes null when its object is destroyed. It is taken before the commit because
    // the refill overwrites widget.
    QPointer<CQTSimpleDataWidget> first(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
    QTest::keyClicks(widget->GetEditor(), "1");
    // The key is handled inside the editor while the refill deletes the field around it, so the
    // code that returns from the commit must not touch the old widget.
    QTest::keyClick(widget->GetEditor(), Qt::Key_Return);
    // Checked before the processEvents below, so the old widget has to be gone by the time the key
    // click returns.
    EXPECT_TRUE(first.isNull());
    // One row and not two: the refill replaced the old row instead of adding to it.
    EXPECT_EQ(controller.GetRows().size(), 1u);
    // Delivers events still queued after the deletion, so that a late use of the old widget would
    // surface inside this test.
    QApplication::processEvents();
}

// ---------------------------------------------------------------------------
// Choice field and its popup

QListWidget* OpenPopup(EnumRow& row)
{
    // The helper expects but doesn't assert, so it returns whatever GetPopupList gives even if the
    // popup failed to open. A test that goes on to use the list should check it first.
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
    EXPECT_TRUE(row.m_pWidget->IsPopupOpen());
    return row.m_pWidget->GetPopupList();
}

TEST(EnumWidgetTest, ShowsTheLabelOfTheCurrentChoiceOrTheValueItself)
{
    EnumRow known(new CTestEnumElement(kQuality, "1"), new CQTEnumDataWidget);
    EXPECT_EQ(known.m_pWidget->GetDisplayText(), QStringLiteral("Medium"));
    EXPECT_EQ(known.m_pWidget->GetPopupMode(), CQTEnumDataWidget::ePopupList);
    // "17" matches no value in kQuality, so there is no label to show and the field falls back to
    // the raw value.
    EnumRow unknown(new CTestEnumElement(kQuality, "17"), new CQTEnumDataWidget);
    EXPECT_EQ(unknown.m_pWidget->GetDisplayText(), QStringLiteral("17"));
    EXPECT_FALSE(unknown.m_pWidget->IsPopupOpen()) << "the popup exists only on demand";
    EXPECT_EQ(unknown.m_pWidget->GetPopup(), nullptr);
}

TEST(EnumWidgetTest, AClickedChoiceReachesTheElement)
{
    EnumRow row(new CTestEnumElement(kQuality, "1"), new CQTEnumDataWidget);
    QListWidget* list = OpenPopup(row);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->currentRow(), 1) << "the current choice is highlighted";
    // visualItemRect gives viewport coordinates, which is why the click goes to the viewport and
    // not to the list itself.
    const QRect low = list->visualItemRect(list->item(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, low.center());
    EXPECT_FALSE(row.m_pWidget->IsPopupOpen());
    // The element gets the value "0", while the field shows its label "Low".
    EXPECT_EQ(row.m_pElement->m_Writes, (std::vector<std::string>{"0"}));
    EXPECT_EQ(row.m_pWidget->GetDisplayText(), QStringLiteral("Low"));
}

TEST(EnumWidgetTest, KeysPickAChoice)
{
    struct Case {
        const char* m_Name;
        std::function<void(QWidget* list)> m_Keys;
        std::vector<std::string> m_Written;
    };
    // All cases start at "1", Medium. Down moves to "2", End to "3", Home to "0", and the letter u
    // finds Ultra, "3". Enter on the unchanged choice writes nothing, and Escape drops the
    // highlight that Down had moved.
    const Case cases[] = {
        {"Down then Enter", [](QWidget* l) { QTest::keyClick(l, Qt::Key_Down); QTest::keyClick(l, Qt::Key_Return); }, {"2"}},
        {"End then Enter", [](QWidget* l) { QTest::keyClick(l, Qt::Key_End); QTest::keyClick(l, Qt::Key_Enter); }, {"3"}},
        {"Home then Enter", [](QWidget* l) { QTest::keyClick(l, Qt::Key_Home); QTest::keyClick(l, Qt::Key_Return); }, {"0"}},
        {"first letter", [](QWidget* l) { QTest::keyClicks(l, "u"); QTest::keyClick(l, Qt::Key_Return); }, {"3"}},
        {"Enter on the current choice", [](QWidget* l) { QTest::keyClick(l, Qt::Key_Return); }, {}},
        {"Escape", [](QWidget* l) { QTest::keyClick(l, Qt::Key_Down); QTest::keyClick(l, Qt::Key_Escape); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_Name);
        EnumRow row(new CTestEnumElement(kQuality, "1"), new CQTEnumDataWidget);
        row.m_pWidget->setFocus();
        QTest::keyClick(row.m_pWidget, Qt::Key_Space);
        ASSERT_TRUE(row.m_pWidget->IsPopupOpen());
        // The list pointer is passed once and used for all keys of the case, so the popup must
        // stay open until the last key, which closes it.
        c.m_Keys(row.m_pWidget->GetPopupList());
        EXPECT_FALSE(row.m_pWidget->IsPopupOpen());
        EXPECT_EQ(row.m_pElement->m_Writes, c.m_Written);
    }
}

TEST(EnumWidgetTest, OtherKeysOpenThePopup)
{
    // Each lambda has a type of its own; wrapping them in std::function gives the braced list the
    // single element type that the loop needs.
    for (auto press : {std::function<void(QWidget*)>([](QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }),
                       std::function<void(QWidget*)>([](QWidget* w) { QTest::keyClick(w, Qt::Key_Down, Qt::AltModifier); }),
                       std::function<void(QWidget*)>([](QWidget* w) { QTest::keyClick(w, Qt::Key_F4); })}) {
        EnumRow row(new CTestEnumElement(kQuality, "1"), new CQTEnumDataWidget);
        row.m_pWidget->setFocus();
        press(row.m_pWidget);
        EXPECT_TRUE(row.m_pWidget->IsPopupOpen());
        // Closes the popup before its row is destroyed and the next case opens a new window.
        QTest::keyClick(row.m_pWidget->GetPopupList(), Qt::Key_Escape);
    }
}

TEST(EnumWidgetTest, ClosingThePopupFromOutsideWritesNothing)
{
    EnumRow row(new CTestEnumElement(kQuality, "1"), new CQTEnumDataWidget);
    QListWidget* list = OpenPopup(row);
    // Moves the highlight from "1" to "2" first, so that a commit made on closing would show up as
    // a write.
    QTest::keyClick(list, Qt::Key_Down);
    row.m_pWidget->GetPopup()->close(); // what a press outside a popup does
    QApplication::processEvents();
    EXPECT_FALSE(row.m_pWidget->IsPopupOpen());
    EXPECT_TRUE(row.m_pElement->m_Writes.empty());
    // Compares addresses without reading through list, which may be gone by now.
    EXPECT_NE(row.m_pWidget->GetPopupList(), list);
}

TEST(EnumWidgetTest, TheSearchableModeFiltersTheChoices)
{
    EnumRow row(new CTestEnumElement(kQuality, "0"), new CQTEnumDataWidget);
    // Has to come after the fixture has filled the row and before the popup opens, since
    // initialising from the element puts the mode back to the plain list.
    row.m_pWidget->SetPopupMode(CQTEnumDataWidget::ePopupSearchable);
    OpenPopup(row);
    QLineEdit* filter = row.m_pWidget->GetPopupFilter();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), filter);
    // Matching ignores case and looks inside the label: of Low, Medium, High and Ultra, "IG" is
    // found in High alone.
    QTest::keyClicks(filter, "IG");
    // Filtering hides items and doesn't remove them, so the loop has to count the ones that are
    // not hidden.
    QListWidget* list = row.m_pWidget->GetPopupList();
    int shown = 0;
    for (int i = 0; i < list->count(); ++i)
        shown += list->item(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shown, 1);
    // The highlight has moved from the hidden "Low" to the match, so Return in the filter picks
    // "High" and writes its value, "2".
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("High"));
    QTest::keyClick(filter, Qt::Key_Return);
    EXPECT_EQ(row.m_pElement->m_Writes, (std::vector<std::string>{"2"}));
}

TEST(EnumWidgetTest, InitFromElementResetsThePopupMode)
{
    EnumRow row(new CTestEnumElement(kQuality, "0"), new CQTEnumDataWidget);
    row.m_pWidget->SetPopupMode(CQTEnumDataWidget::ePopupSearchable);
    // A caller that wants the searchable popup must set the mode again after each InitFromElement.
    row.m_pWidget->InitFromElement();
    EXPECT_EQ(row.m_pWidget->GetPopupMode(), CQTEnumDataWidget::ePopupList);
}

TEST(EnumWidgetTest, ALongListScrollsInACappedPopup)
{
    std::vector<std::pair<std::string, std::string>> many;
    for (int i = 0; i < 50; ++i)
        many.emplace_back(std::to_string(i), "Choice " + std::to_string(i));
    // Value "40" lies far below the first screenful, so the list has to scroll for the current
    // choice to be seen.
    EnumRow row(new CTestEnumElement(many, "40"), new CQTEnumDataWidget);
    QListWidget* list = OpenPopup(row);
    const int rowHeight = list->sizeHintForRow(0);
    // The popup shows between 8 and 12 rows, with 2 pixels to spare. If a row were 20 pixels high,
    // that would be 160 to 242 pixels, against 1000 for all fifty choices.
    EXPECT_LE(list->viewport()->height(), rowHeight * 12 + 2);
    EXPECT_GE(list->viewport()->height(), rowHeight * 8);
    EXPECT_TRUE(list->viewport()->rect().intersects(list->visualItemRect(list->currentItem())))
        << "the current choice is scrolled into view";
    QTest::keyClick(list, Qt::Key_PageDown);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(row.m_pElement->m_Writes.size(), 1u);
    // How far PageDown goes depends on the height of the popup, so the test asks for a value
    // beyond 40 and not for an exact one.
    EXPECT_GT(std::stoi(row.m_pElement->m_Writes[0]), 40);
}

// ---------------------------------------------------------------------------
// Text field

TEST(TextWidgetTest, LeavingTheFieldCommitsAChange)
{
    TextRow row(new CTestTextElement("first line"), new CQTSimpleTextWidget);
    EXPECT_LT(row.m_pWidget->GetRequiredHeight(200), row.m_pWidget->fontMetrics().lineSpacing() * 2)
        << "one line of text asks for one line";
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton, Qt::NoModifier, QPoint(row.m_pWidget->width() - 4, 6));
    // These two checks stop the test here if the editor is missing, because the key clicks below
    // go straight to it.
    ASSERT_NE(row.m_pWidget->GetEditor(), nullptr) << "a click opens the editor";
    ASSERT_EQ(QApplication::focusWidget(), row.m_pWidget->GetEditor()) << "a click gives the editor the focus";
    // Ctrl+End puts the cursor behind the last character wherever the click left it, so the new
    // line comes after "first line".
    QTest::keyClick(row.m_pWidget->GetEditor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(row.m_pWidget->GetEditor(), Qt::Key_Return);
    QTest::keyClicks(row.m_pWidget->GetEditor(), "second");
    EXPECT_TRUE(row.m_pElement->m_Writes.empty()) << "Return makes a new line, no commit";
    row.m_pOther->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(row.m_pElement->m_Writes, (std::vector<std::string>{"first line\nsecond"}));
    // A second visit without typing: the text equals what was committed before, so the log stays
    // at one entry.
    row.m_pWidget->setFocus(Qt::MouseFocusReason);
    row.m_pOther->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(row.m_pElement->m_Writes.size(), 1u) << "no change, no commit";
}

TEST(TextWidgetTest, EscapeReverts)
{
    TextRow row(new CTestTextElement("keep"), new CQTSimpleTextWidget);
    row.m_pWidget->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(row.m_pWidget, "xyz");
    QTest::keyClick(row.m_pWidget, Qt::Key_Escape);
    EXPECT_EQ(row.m_pWidget->GetText(), QStringLiteral("keep"));
    // Leaving would commit a changed text, so the empty log shows that after Escape the field
    // counts as unchanged.
    row.m_pOther->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(row.m_pElement->m_Writes.empty());
}

// ---------------------------------------------------------------------------
// Read-only rows

TEST(ReadOnlyTest, EveryKindRefusesEdits)
{
    {
        auto* element = new CTestBoolElement(false);
        // Set before the row is built, so the widget meets a read-only element from its first
        // initialisation on.
        element->SetReadOnly(true);
        BoolRow row(element, new CQTSimpleBoolWidget);
        QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
        row.m_pWidget->setFocus();
        QTest::keyClick(row.m_pWidget, Qt::Key_Space);
        EXPECT_FALSE(row.m_pWidget->IsChecked());
        EXPECT_TRUE(element->m_Writes.empty());
    }
    {
        auto* element = new CTestTextElement("fixed");
        element->SetReadOnly(true);
        DataRow row(element, new CQTSimpleDataWidget);
        // The click, Return and a digit are the ways that open the editor on an editable field;
        // here each of them must leave it closed.
        QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
        QTest::keyClick(row.m_pWidget, Qt::Key_Return);
        QTest::keyClick(row.m_pWidget, Qt::Key_7);
        EXPECT_FALSE(row.m_pWidget->IsEditing());
        EXPECT_TRUE(element->m_Writes.empty());
    }
    {
        auto* element = new CTestEnumElement(kQuality, "1");
        element->SetReadOnly(true);
        EnumRow row(element, new CQTEnumDataWidget);
        QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
        QTest::keyClick(row.m_pWidget, Qt::Key_Space);
        EXPECT_FALSE(row.m_pWidget->IsPopupOpen());
        EXPECT_TRUE(element->m_Writes.empty());
    }
    {
        auto* element = new CTestTextElement("fixed");
        element->SetReadOnly(true);
        TextRow row(element, new CQTSimpleTextWidget);
        EXPECT_TRUE(row.m_pWidget->IsReadOnly());
        row.m_pWidget->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(row.m_pWidget, "more");
        // Leaving the field is what commits a text row, so the log is checked after the focus has
        // moved.
        row.m_pOther->setFocus(Qt::MouseFocusReason);
        EXPECT_EQ(row.m_pWidget->GetText(), QStringLiteral("fixed"));
        EXPECT_TRUE(element->m_Writes.empty());
    }
}

TEST(ReadOnlyTest, TurningReadOnlyWhileEditingDropsTheEdit)
{
    DataRow row(new CTestTextElement("v"), new CQTSimpleDataWidget);
    QTest::mouseClick(row.m_pWidget, Qt::LeftButton);
    QTest::keyClicks(row.m_pWidget->GetEditor(), "w");
    // The change arrives through the element while "w" is still uncommitted. The open editor has
    // to close at once and without a commit; the checks follow with no event processing in
    // between.
    row.m_pElement->SetReadOnly(true);
    EXPECT_FALSE(row.m_pWidget->IsEditing());
    EXPECT_TRUE(row.m_pElement->m_Writes.empty());
}

// ---------------------------------------------------------------------------
// Frames drawn from the pixmap cache

// The element drawn by the style itself, and through the cache twice (the
// second time from the cached pixmap).
struct sFrameCase {
    const char* m_Name;
    QStyle::PrimitiveElement m_Element;
    // The complete state to draw with: DrawFrame puts it in place of the widget's own state.
    QStyle::State m_State;
};

// Draws one frame into an image of its own, through the cache or directly by the style. Everything
// else is identical on both paths, so any difference between two images comes from the cache.
QImage DrawFrame(const QWidget& widget, const sFrameCase& frame, bool cached)
{
    QImage image(QSize(120, 24), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. Without this fill, two images could differ in
    // places where nothing was drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionFrame option;
    // initFrom also sets the rect and the state from the widget, so it has to run before the lines
    // that override them.
    option.initFrom(&widget);
    // Leaves 10 pixels free at the sides and 2 above and below, so a cached frame drawn at the
    // wrong offset or beyond its rect changes the image.
    option.rect = QRect(10, 2, 100, 20);
    option.lineWidth = 1;
    option.state = frame.m_State;
    if (cached)
        CInspectorStyle::DrawPrimitiveCached(painter, frame.m_Element, option, &widget);
    else
        widget.style()->drawPrimitive(frame.m_Element, &option, &painter, &widget);
    painter.end();
    return image;
}

TEST(FrameCacheTest, ACachedFrameIsTheStylesOwnForEveryState)
{
    QWidget widget;
    widget.resize(120, 24);
    // Several cases differ in a single state flag, such as the plain and the read-only field. A
    // cache that didn't tell such states apart could hand one of them the pixmap of another.
    const sFrameCase cases[] = {
        {"field", QStyle::PE_PanelLineEdit, QStyle::State_Enabled | QStyle::State_Sunken},
        {"read-only field", QStyle::PE_PanelLineEdit, QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_ReadOnly},
        {"focused field", QStyle::PE_PanelLineEdit, QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_HasFocus},
        {"disabled field", QStyle::PE_PanelLineEdit, QStyle::State_Sunken},
        {"box off", QStyle::PE_IndicatorCheckBox, QStyle::State_Enabled | QStyle::State_Off},
        {"box on", QStyle::PE_IndicatorCheckBox, QStyle::State_Enabled | QStyle::State_On},
    };
    for (const sFrameCase& frame : cases) {
        SCOPED_TRACE(frame.m_Name);
        // The style's own drawing is the reference, taken anew for each case, so the test holds
        // for whatever style is in use.
        const QImage direct = DrawFrame(widget, frame, false);
        EXPECT_EQ(DrawFrame(widget, frame, true), direct);
        EXPECT_EQ(DrawFrame(widget, frame, true), direct) << "from the cache";
    }
}

} // namespace
