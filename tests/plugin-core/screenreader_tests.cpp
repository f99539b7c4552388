// What a screen reader reads and hears of the rows: text and value interfaces, typing and setting values through them, and the events of changes, focus and folding.
#include "inspectortestsupport.h"

#include "cenumpopuplist.h"
#include "cinspectoraccessible.h"
#include "cqtenumdatawidget.h"
#include "cqtsimpledatawidget.h"
#include "cqtsimpletextwidget.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

using torvotest::InspectorFixture;

namespace {

// A node with a number of each bound (float, int32, uint8, double), an overridden
// enumeration, a text, a locked number, a dynamic array and a group.
std::string ReaderDocument()
{
    // In gain and quality the override differs from the value (0.5 against 0.75, 2 against 0), so
    // the text a row reads tells which of the two it shows. The locked channel is an int32 like
    // voices, which lets the tests compare a number that can be edited with one that cannot.
    return torvotest::MakeDocument(torvotest::QualityAndListTypes(2),
                                   std::string(R"({"name":"Mixer","ports":[
            {"name":"gain","type":"float","value":0.75,"override":0.5},
            {"name":"voices","type":"int32","value":4},
            {"name":"level","type":"uint8","value":200},
            {"name":"quality","type":")") + torvotest::kQualityType + R"(","value":0,"override":2},
            {"name":"label","type":"text","value":"a"},
            {"name":"channel","type":"int32","value":2,"state":"locked"},
            {"name":"ratio","type":"double","value":1.5},
            {"name":"list","type":")" + torvotest::kFloatListType + R"("}]})");
}

// What the test's client heard.
struct Heard {
    // The data is copied out while the event is being delivered, because the event object is not
    // valid after the listener returns.
    QAccessible::Event type;
    // Kept for comparing with a known object. It is null for an event that names an interface
    // without a QObject, such as that of a group header.
    QObject* object;
    QString name;      // of the interface the event names, when it has one
    // The child index the event gives; for the enumeration's popup it is the row of the current
    // choice.
    int child;
    QString inserted;  // text events
    // Says which states changed, not what they changed to: folding and unfolding both set expanded
    // here.
    QAccessible::State changed;
};
// Global because the listener is a plain function and has no way to reach the fixture. It outlives
// each test, so SetUp has to empty it.
std::vector<Heard> g_Heard;

void Listen(QAccessibleEvent* event)
{
    Heard heard{event->type(), event->object(), QString(), event->child(), QString(), QAccessible::State()};
    // The name is read now, since the interface may be gone or renamed by the time a test looks at
    // the record.
    if (QAccessibleInterface* iface = event->accessibleInterface())
        heard.name = iface->text(QAccessible::Name);
    // The event type decides the cast: Qt reports TextUpdated through the text update event and
    // StateChanged through the state change event. For other types the two fields keep their
    // defaults.
    if (event->type() == QAccessible::TextUpdated)
        heard.inserted = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    if (event->type() == QAccessible::StateChanged)
        heard.changed = static_cast<QAccessibleStateChangeEvent*>(event)->changedStates();
    g_Heard.push_back(heard);
}

// Tests act on a row through its accessibility interface or the keyboard, call Deliver so that the
// change reaches the rows, and then look at the rows and at what Listen recorded in g_Heard. Rows
// are fetched by path with Row, and Of gives the interface for a widget.
class ScreenReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_Heard.clear();
        // Installed before the fill and the show; what those two cause is thrown away at the end
        // of SetUp.
        CInspectorAccessible::SetListener(&Listen);
        m_fixture.Show(m_fixture.Node("Mixer"));
        m_fixture.m_view.resize(480, 600);
        m_fixture.m_view.show();
        m_fixture.m_view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_fixture.m_view));
        // Being exposed is not enough here: QApplication::focusWidget and the focus events depend
        // on the window being active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_fixture.m_view));
        // Lets events still queued from showing and activating the window arrive before the list
        // is cleared, so that a test starts from an empty record.
        QCoreApplication::processEvents();
        g_Heard.clear();
    }
    // GoogleTest calls this even when SetUp failed, so the listener does not stay installed for
    // tests of other fixtures.
    void TearDown() override { CInspectorAccessible::SetListener(nullptr); }

    QWidget* Row(const std::string& path)
    {
        // Looked up anew on each call. After a delivery the tests mostly ask again instead of
        // relying on an older pointer.
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(m_fixture.m_view, "Mixer/" + path);
        EXPECT_NE(row, nullptr) << path;
        return row ? row->m_pWidget->GetQWidget() : nullptr;
    }
    static QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    static std::vector<Heard> HeardOf(QAccessible::Event type)
    {
        // Copies the matches in the order heard, so back() is the latest, and events that arrive
        // afterwards do not alter the result.
        std::vector<Heard> found;
        for (const Heard& heard : g_Heard) {
            if (heard.type == type)
                found.push_back(heard);
        }
        return found;
    }

    InspectorFixture m_fixture{ReaderDocument()};
};

struct ReadCase {
    const char* path;
    const char* text;        // through the text interface
    // When false, the value interface must be absent and the four numbers below are not looked at.
    bool number;             // has a value interface
    double value, minimum, maximum, step;
    bool bounded;            // minimum and maximum given
    // Expected to be false for the enumeration, which is picked and not typed, and for the locked
    // row.
    bool editable;           // has the editable text interface
};

TEST_F(ScreenReaderTest, EveryRowReadsItsShownTextAndNumbersTheirValueBoundsAndStep)
{
    // The bounds are those of the type: 0 to 255 for the uint8, the full int32 range for voices,
    // and plus or minus the largest finite value for float and double. The array size has limits
    // of its own, 0 to 100000. The step is 0.1 for floating-point rows and 1 for whole numbers.
    // The locked channel is a number but must offer no value interface.
    const ReadCase cases[] = {
        {"gain", "0.5", true, 0.5, -FLT_MAX, FLT_MAX, 0.1, true, true},
        {"ratio", "1.5", true, 1.5, -DBL_MAX, DBL_MAX, 0.1, true, true},
        {"voices", "4", true, 4, -2147483648.0, 2147483647.0, 1, true, true},
        {"level", "200", true, 200, 0, 255, 1, true, true},
        {"quality", "High", false, 0, 0, 0, 0, false, false},
        {"label", "a", false, 0, 0, 0, 0, false, true},
        {"channel", "2", false, 0, 0, 0, 0, false, false},
        {"list/ArraySize", "2", true, 2, 0, 100000, 1, true, true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.path);
        QAccessibleInterface* iface = Of(Row(c.path));
        ASSERT_NE(iface, nullptr);
        QAccessibleTextInterface* text = iface->textInterface();
        // Fatal, because the next line uses the pointer; it ends the whole test and not just this
        // case.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), c.text);
        EXPECT_EQ(iface->editableTextInterface() != nullptr, c.editable);
        QAccessibleValueInterface* value = iface->valueInterface();
        // Checks both directions: a number without a value interface fails, and so does a text or
        // a locked row that has one.
        ASSERT_EQ(value != nullptr, c.number);
        if (!value)
            continue;
        EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), c.value);
        EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), c.step);
        EXPECT_EQ(value->minimumValue().isValid(), c.bounded);
        if (c.bounded) {
            EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), c.minimum);
            EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), c.maximum);
        }
    }
}

// Only whole-number types round a value set through the value interface.
TEST_F(ScreenReaderTest, SettingAValueRoundsOnlyForWholeNumberTypes)
{
    // The inputs round in both directions: 6.6 goes up to 7, while 254.4 and 3.2 go down to 254
    // and 3. The value 254.4 lies within the limit of 255, so rounding and not clamping decides
    // the result. For float and double, 0.25 and 2.125 must come through unchanged.
    const struct {
        const char* path;
        double value;
        const char* shown;
    } cases[] = {
        {"gain", 0.25, "0.25"},
        {"ratio", 2.125, "2.125"},
        {"voices", 6.6, "7"},
        {"level", 254.4, "254"},
        {"list/ArraySize", 3.2, "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        QAccessibleValueInterface* value = Of(Row(c.path))->valueInterface();
        ASSERT_NE(value, nullptr);
        value->setCurrentValue(c.value);
        // The row is read after the delivery and looked up again, so the check does not depend on
        // the old widget still being there.
        InspectorFixture::Deliver();
        EXPECT_EQ(Of(Row(c.path))->text(QAccessible::Value).toStdString(), c.shown);
    }
}

TEST_F(ScreenReaderTest, TypingAndSettingAValueThroughTheInterfacesAreOneStepEachAndAreHeard)
{
    QAccessibleInterface* gain = Of(Row("gain"));
    // An end of -1 stands for the end of the text, so the whole "0.5" is replaced; the result
    // "0.8" below confirms it.
    gain->editableTextInterface()->replaceText(0, -1, QStringLiteral("0.8"));
    InspectorFixture::Deliver();
    // The stack's count is the measure of "one step": it must go up by exactly one for each of the
    // three edits.
    EXPECT_EQ(m_fixture.m_stack.count(), 1);
    EXPECT_EQ(Of(Row("gain"))->text(QAccessible::Value).toStdString(), "0.8");
    ASSERT_FALSE(HeardOf(QAccessible::ValueChanged).empty());
    ASSERT_FALSE(HeardOf(QAccessible::TextUpdated).empty());
    EXPECT_EQ(HeardOf(QAccessible::TextUpdated).back().inserted.toStdString(), "0.8");

    Of(Row("voices"))->valueInterface()->setCurrentValue(12.4);
    InspectorFixture::Deliver();
    EXPECT_EQ(m_fixture.m_stack.count(), 2);
    EXPECT_EQ(Of(Row("voices"))->text(QAccessible::Value).toStdString(), "12") << "a whole number for an integer";

    // Offset 1 lies behind the "a", which gives "ab".
    Of(Row("label"))->editableTextInterface()->insertText(1, QStringLiteral("b"));
    InspectorFixture::Deliver();
    EXPECT_EQ(m_fixture.m_stack.count(), 3);
    EXPECT_EQ(Of(Row("label"))->text(QAccessible::Value).toStdString(), "ab") << "a text row takes typing too";
    // Takes back the typing in label. The undo after it then concerns voices, which returns from
    // 12 to 4.
    m_fixture.m_stack.undo();
    InspectorFixture::Deliver();

    // An undo is a change made elsewhere: the old value is heard again.
    g_Heard.clear();
    m_fixture.m_stack.undo();
    InspectorFixture::Deliver();
    ASSERT_FALSE(HeardOf(QAccessible::TextUpdated).empty());
    EXPECT_EQ(HeardOf(QAccessible::TextUpdated).back().inserted.toStdString(), "4");

    // The locked row takes nothing.
    const int steps = m_fixture.m_stack.count();
    CInspectorAccessible::EnterText(Row("channel"), QStringLiteral("7"));
    InspectorFixture::Deliver();
    // QUndoStack::count includes undone commands, so it is still 3 after two undos. A new command
    // would drop the two undone ones and make it 2, which this comparison notices.
    EXPECT_EQ(m_fixture.m_stack.count(), steps);
}

// A committed expression is heard as the value it wrote, never as the typed text.
TEST_F(ScreenReaderTest, ACommittedExpressionIsHeardAsItsResultOnly)
{
    auto* voices = dynamic_cast<CQTSimpleDataWidget*>(Row("voices"));
    ASSERT_NE(voices, nullptr);
    // The steps of TypeInto written out, because the record has to be cleared between the typing
    // and the Enter key.
    QTest::mouseClick(voices, Qt::LeftButton, Qt::NoModifier, QPoint(4, voices->height() / 2));
    QLineEdit* editor = voices->GetEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("2*(3+4)"));
    // From here on just the commit is recorded; the text updates caused by the typing itself are
    // not under test.
    g_Heard.clear();
    QTest::keyClick(editor, Qt::Key_Return);
    InspectorFixture::Deliver();

    std::vector<std::string> inserted;
    for (const Heard& heard : HeardOf(QAccessible::TextUpdated)) {
        // The open editor is an object of its own, so its events are left out and those of the row
        // remain.
        if (heard.object == voices)
            inserted.push_back(heard.inserted.toStdString());
    }
    // Comparing the whole list demands one single announcement: 2*(3+4) must be heard as "14", and
    // hearing the expression as well, or the result twice, would fail.
    EXPECT_EQ(inserted, std::vector<std::string>{"14"});
    EXPECT_EQ(Of(voices)->text(QAccessible::Value).toStdString(), "14");
}

struct DescribeCase {
    const char* path;
    const char* description;
    // Whether the row's actions include "Remove override"; true for the two rows that have an
    // override.
    bool removesOverride;
    bool readOnly;
};

TEST_F(ScreenReaderTest, DescriptionsTellOverridesLocksAndCountsAndOnlyRemovableOverridesAreActions)
{
    // The array size is no port, so its description names its role and says nothing of overrides.
    const DescribeCase cases[] = {
        {"gain", "float, overridden", true, false},
        {"quality", "Quality, overridden", true, false},
        {"voices", "int32, not overridden", false, false},
        {"channel", "int32, not overridden, locked", false, true},
        {"list/ArraySize", "number of elements", false, false},
    };
    for (const DescribeCase& c : cases) {
        SCOPED_TRACE(c.path);
        QAccessibleInterface* iface = Of(Row(c.path));
        EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), c.description);
        EXPECT_EQ(iface->actionInterface()->actionNames().contains(QStringLiteral("Remove override")), c.removesOverride);
        EXPECT_EQ(static_cast<bool>(iface->state().readOnly), c.readOnly);
        // A combo box is never expected to be editable, even when it is not read-only: quality
        // gives false where voices gives true.
        EXPECT_EQ(static_cast<bool>(iface->state().editable), !c.readOnly && iface->role() != QAccessible::ComboBox);
    }
    // The enumeration's override goes by its action; the reader hears the description change.
    g_Heard.clear();
    // Remembered so that the comparison further down can show that the row kept its widget, which
    // means removing the override updated the row without building a new one.
    QWidget* before = Row("quality");
    Of(Row("quality"))->actionInterface()->doAction(QStringLiteral("Remove override"));
    InspectorFixture::Deliver();
    // Asks the graph itself, so a row that merely changed its text would not pass.
    EXPECT_FALSE(m_fixture.Port("Mixer", "quality").HasNodeOverrideValue(false));
    EXPECT_EQ(Of(Row("quality"))->text(QAccessible::Description).toStdString(), "Quality, not overridden");
    bool described = false;
    // Other rows may report a changed description as well; one event for this row is enough.
    for (const Heard& heard : HeardOf(QAccessible::DescriptionChanged))
        described = described || heard.object == Row("quality");
    EXPECT_EQ(before, Row("quality"));
    EXPECT_TRUE(described);

    // Preview: read-only rows say so and offer no removal.
    for (const char* path : {"gain", "quality"}) {
        // Set on the data element directly, with no delivery in between, so description, actions
        // and value interface must follow the current state when asked.
        dynamic_cast<CInspectorDataWidget*>(Row(path))->GetDataElement()->SetReadOnly(true);
        QAccessibleInterface* iface = Of(Row(path));
        EXPECT_TRUE(iface->text(QAccessible::Description).endsWith(QStringLiteral("read-only"))) << path;
        EXPECT_FALSE(iface->actionInterface()->actionNames().contains(QStringLiteral("Remove override"))) << path;
        // Tells something new for gain alone; the enumeration has no value interface in the first
        // place.
        EXPECT_EQ(iface->valueInterface(), nullptr) << "no stepping of a read-only number";
    }
}

TEST_F(ScreenReaderTest, TheKeyboardOntoAHeaderIsHeardAsTheHeaderAndFoldingAsItsExpandedState)
{
    QWidget* gain = Row("gain");
    // The first row below the header, so a single Up leads to the header.
    gain->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // Drops the focus event of gain, which would otherwise be among those checked.
    g_Heard.clear();
    QTest::keyClick(gain, Qt::Key_Up);
    QCoreApplication::processEvents();
    std::vector<Heard> focus = HeardOf(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().name.toStdString(), "Mixer");
    EXPECT_EQ(focus.back().object, nullptr) << "the header's own interface, not the view";

    g_Heard.clear();
    // Sent to the view and not to a row, since the header has no widget of its own and the view
    // holds the focus for it.
    QTest::keyClick(&m_fixture.m_view, Qt::Key_Left);
    std::vector<Heard> states = HeardOf(QAccessible::StateChanged);
    ASSERT_EQ(states.size(), 1u);
    // Shows that the expanded state changed, not that the group is open now; Left has just folded
    // it.
    EXPECT_TRUE(states.front().changed.expanded);
    EXPECT_EQ(states.front().name.toStdString(), "Mixer");

    QTest::keyClick(&m_fixture.m_view, Qt::Key_Right);
    states = HeardOf(QAccessible::StateChanged);
    // The record was not cleared after folding, so the unfolding makes it two.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_TRUE(states.back().changed.expanded);
    // Down from the header: Qt tells of the row's focus itself.
    QTest::keyClick(&m_fixture.m_view, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), gain);
}

TEST_F(ScreenReaderTest, UpAndDownLeaveATextRowAtItsFirstAndLastLine)
{
    // The painted text row's editor, open with two lines.
    auto* label = dynamic_cast<CQTSimpleTextWidget*>(Row("label"));
    ASSERT_NE(label, nullptr);
    // Opens the editor directly, since this test is about leaving it and not about the click that
    // opens it.
    label->StartEditing();
    QTextEdit* editor = label->GetEditor();
    ASSERT_NE(editor, nullptr);
    editor->setPlainText(QStringLiteral("one\ntwo"));
    // Starts on the second line, so the first Up stays in the text and the second one has nowhere
    // left to go in it.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), editor) << "from the second line to the first";
    QTest::keyClick(editor, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), Row("quality")) << "from the first line to the row above";
    // Leaving the editor ended the edit, so both the row and its editor are fetched again.
    label = dynamic_cast<CQTSimpleTextWidget*>(Row("label"));
    ASSERT_NE(label, nullptr);
    label->StartEditing();
    editor = label->GetEditor();
    ASSERT_NE(editor, nullptr);
    // On the last line a single Down must leave the row. The check asks just that the focus is
    // outside it, not which widget received it.
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Down);
    EXPECT_FALSE(label->isAncestorOf(QApplication::focusWidget())) << "from the last line to what follows";
}

TEST_F(ScreenReaderTest, APickByAccessibleActionsAloneIsOneStepAndTheFocusComesBackToTheRow)
{
    QAccessibleInterface* quality = Of(Row("quality"));
    // Opens the popup as a screen reader would, without mouse or keyboard.
    quality->actionInterface()->doAction(quality->actionInterface()->showMenuAction());
    auto* field = dynamic_cast<CQTEnumDataWidget*>(Row("quality"));
    ASSERT_TRUE(field->IsPopupOpen());
    // Gives queued focus events the chance to arrive before they are looked for.
    QCoreApplication::processEvents();
    EXPECT_EQ(quality->childCount(), 1) << "the open popup is the row's child";
    std::vector<Heard> focus = HeardOf(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().object, field->GetPopupList());
    // The choice is High at this point, from the override, so the index heard must be that of High
    // and not simply the first.
    EXPECT_EQ(focus.back().child, field->GetPopupList()->currentRow()) << "the current choice is heard";

    // The item's own action (a selection) picks it.
    QAccessibleInterface* list = Of(field->GetPopupList());
    // The list follows the order of the enumeration, so child 0 is Low, a choice that differs from
    // the current one.
    QAccessibleInterface* low = list->child(0);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->text(QAccessible::Name).toStdString(), "Low");
    low->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // Runs what the pick may have queued before the delivery brings the result to the row.
    QCoreApplication::processEvents();
    InspectorFixture::Deliver();
    EXPECT_FALSE(field->IsPopupOpen());
    // Opening the popup and picking from it must together leave one undo step.
    EXPECT_EQ(m_fixture.m_stack.count(), 1);
    EXPECT_EQ(field->GetDisplayText().toStdString(), "Low");
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(ScreenReaderTest, FilteringAPopupIsHeardAsItsHighlightedItem)
{
    auto* field = dynamic_cast<CQTEnumDataWidget*>(Row("quality"));
    // The mode has to be set before editing starts, because the popup opens then, and just the
    // searchable one is expected to have a filter field.
    field->SetPopupMode(CQTEnumDataWidget::ePopupSearchable);
    field->StartEditing();
    ASSERT_NE(field->GetPopupFilter(), nullptr);
    // Opening the popup announces the current choice; clearing leaves what the typing causes.
    g_Heard.clear();
    // The filter hides the current choice (High): the highlight moves to Low,
    // the second of the shown items but the first of the list.
    QTest::keyClicks(field->GetPopupFilter(), QStringLiteral("lo"));
    std::vector<Heard> focus = HeardOf(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.back().name.toStdString(), "Low") << "the item by its row, not by its place among the shown";
    // Ends the edit the test began, so that the fixture is not destroyed with the popup open.
    field->FinishValueEdit(false);
}

TEST_F(ScreenReaderTest, ARefillIsHeardOnceAsTheViewsChildrenChanging)
{
    g_Heard.clear();
    // Fills again for the same target, so the labels are unchanged and there is no new name to
    // announce.
    m_fixture.m_controller.FillInspectorView();
    // Events may arrive at once or from the queue; after this both kinds are in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(HeardOf(QAccessible::ObjectReorder).size(), 1u);
    EXPECT_TRUE(HeardOf(QAccessible::NameChanged).empty()) << "no name change per row";
}

} // namespace
