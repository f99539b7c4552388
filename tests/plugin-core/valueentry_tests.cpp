// Typing into value rows: refused entries show as invalid with their reason; keyboard stepping of numbers.
#include "inspectortestsupport.h"

#include "ctorvodatawidget.h"
#include "ctorvodynarraywidget.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace torvo::datamodel;
using torvotest::InspectorFixture;
using torvotest::MakeDocument;

namespace {

// Types and steps values through the inspector's fields and checks each result in up to three
// places: the text in the field, the value in the graph and the number of commands on the undo
// stack. ValueEntryTest shows the node "Mixer" on screen before each test, and two parameterized
// suites run that same setup over tables of refused entries and of step keys. An accepted entry
// reaches the port and is read back from there with Held. A refused one leaves the stack at 0,
// while the field keeps the typed text and gives the reason.
const char* const kListType = "5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357";

// The start values are part of the expectations further down: stepping begins at 0.5, 0.25, 3 and
// 7. The port "list" finds its type through kListType, so the key in the type entry and in the
// port must stay the same.
std::string EntryDocument()
{
    return MakeDocument(std::string(R"({"key":")") + kListType + R"(","name":"FloatList","kind":4,"elementType":"float","size":1})",
                        std::string(R"({"name":"Mixer","ports":[
            {"name":"gain","type":"float","value":0.5},
            {"name":"ratio","type":"double","value":0.25},
            {"name":"count","type":"int32","value":3},
            {"name":"small","type":"uint8","value":7},
            {"name":"list","type":")") + kListType + R"("}]})");
}

class ValueEntryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test types into a
        // view that was not shown.
        ASSERT_TRUE(m_fixture.ShowOnScreen(m_fixture.Node("Mixer"), 400, 400));
    }
    // Gives null both when the row is missing and when its widget is of another class, so callers
    // assert the result before use. The path is relative to the node and may go deeper, as
    // "list/ArraySize" does.
    CQTSimpleDataWidget* Field(const std::string& path)
    {
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(m_fixture.m_view, "Mixer/" + path);
        EXPECT_NE(row, nullptr) << path;
        return row ? dynamic_cast<CQTSimpleDataWidget*>(row->m_pWidget) : nullptr;
    }
    // Reads the graph and not the field, so a field that merely shows a new text does not pass for
    // a write. It takes a port name, not a nested row path.
    std::string Held(const std::string& port) { return m_fixture.Port("Mixer", port).GetValue().GetStringRepresentation(-1); }

    // GoogleTest makes a new test object for each test, so each one starts with the document's
    // values and its own undo stack; that is why counts are compared with plain 0 and 1.
    InspectorFixture m_fixture{EntryDocument()};
};

struct RefusalCase {
    const char* name;
    const char* row;
    const char* entry;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RefusalCase. Failures then show the case name instead of raw bytes.
void PrintTo(const RefusalCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class RefusedEntryTest : public ValueEntryTest, public ::testing::WithParamInterface<RefusalCase> {
};

TEST_P(RefusedEntryTest, ARefusedEntryShowsAsInvalidWithItsReasonUntilEscape)
{
    const RefusalCase& refusal = GetParam();
    CQTSimpleDataWidget* field = Field(refusal.row);
    ASSERT_NE(field, nullptr);
    // "list/ArraySize" is cut to "list". "gain" has no slash, so find gives npos and substr keeps
    // the whole name.
    const std::string port = std::string(refusal.row).substr(0, std::string(refusal.row).find('/'));
    const std::string before = field->GetDisplayText().toStdString();
    // Grabbed before typing, as the picture the invalid look must differ from.
    const QImage plain = field->grab().toImage();

    ASSERT_TRUE(torvotest::TypeInto(field, refusal.entry));
    EXPECT_EQ(m_fixture.m_stack.count(), 0) << "nothing is written";
    EXPECT_TRUE(field->IsEntryRefused());
    EXPECT_EQ(field->GetDisplayText().toStdString(), refusal.entry) << "the entry stays for correcting";
    // Both markers are filled in one call, so a percent sign inside an entry could not be taken
    // for the second marker.
    const QString expected = QString("\"%1\" was not taken: %2").arg(refusal.entry, refusal.reason);
    EXPECT_EQ(field->GetRefusalText(), expected);
    EXPECT_EQ(field->accessibleDescription(), expected);
    EXPECT_NE(field->grab().toImage(), plain) << "the field looks invalid";

    // Leaving the field keeps the state; Escape restores the graph's value.
    field->clearFocus();
    EXPECT_TRUE(field->IsEntryRefused());
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(field->IsEntryRefused());
    EXPECT_EQ(field->GetDisplayText().toStdString(), before);
    EXPECT_TRUE(field->accessibleDescription().isEmpty());
    // The row under "list" shows the array's size, which is not the text of the port's own value,
    // so only the plain number ports are compared with the graph.
    if (port != "list") {
        EXPECT_EQ(Held(port), before);
    }
}

// The reason depends on what fails: 2.5 lies within int32 but is not whole, while -1 is whole but
// below uint8's 0. 3000000000 is past 2147483647 and gets the range text.
const RefusalCase kRefusals[] = {
    {"LettersInAFloat", "gain", "abc", "not a number"},
    {"FloatOverflow", "gain", "1e400", "out of range for float (0 or a magnitude from 1.4e-45 to 3.4028235e38)"},
    {"DoubleOverflow", "ratio", "1e400",
     "out of range for double (0 or a magnitude from 4.9e-324 to 1.7976931348623157e308)"},
    {"Int32Overflow", "count", "3000000000", "out of range for int32 (-2147483648 to 2147483647)"},
    {"FractionInAnInt", "count", "2.5", "not a whole number"},
    {"NegativeUInt8", "small", "-1", "out of range for uint8 (0 to 255)"},
    {"NegativeArraySize", "list/ArraySize", "-2", "a size is not negative"},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Entries, RefusedEntryTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(ValueEntryTest, ARefusedStateEndsWithACorrectionOrARefresh)
{
    CQTSimpleDataWidget* field = Field("gain");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(torvotest::TypeInto(field, "abc"));
    ASSERT_TRUE(field->IsEntryRefused());
    // Escape inside the reopened editor also restores the graph's value.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
    ASSERT_NE(field->GetEditor(), nullptr);
    QTest::keyClick(field->GetEditor(), Qt::Key_Escape);
    EXPECT_FALSE(field->IsEntryRefused());
    EXPECT_EQ(field->GetDisplayText().toStdString(), "0.5");

    // A correction is taken and ends the state.
    ASSERT_TRUE(torvotest::TypeInto(field, "abc"));
    ASSERT_TRUE(torvotest::TypeInto(field, "0.75"));
    EXPECT_FALSE(field->IsEntryRefused());
    EXPECT_EQ(Held("gain"), "0.75");

    // So does a refresh from elsewhere, which shows the graph's value.
    ASSERT_TRUE(torvotest::TypeInto(field, "1e400"));
    // Makes sure there is a refused state to end; without it the check after the write could pass
    // for nothing.
    ASSERT_TRUE(field->IsEntryRefused());
    CSimpleValue value;
    value.SetFloatValue(2.0f);
    // Written through the modifier and not through the field, so the field has to learn of the new
    // value from the graph's side. 2.0f is then shown as "2".
    ASSERT_TRUE(m_fixture.Modifier().SetPortValue(m_fixture.Port("Mixer", "gain"), value, &m_fixture.m_manager));
    EXPECT_FALSE(field->IsEntryRefused());
    EXPECT_EQ(field->GetDisplayText().toStdString(), "2");
}

// Covers a value that belongs to the graph and not to a node, so it builds its own document and
// finds the row by the bare name "Rate".
TEST(RefusedDataValueEntry, APlainDataValueShowsItsRefusalToo)
{
    InspectorFixture fixture(MakeDocument(
        "", "", "", "", R"({"id":"C5A1E7F3-2D9B-4C60-8E4A-1B3F5D7C9E02","name":"Rate","type":"int32","value":7})"));
    fixture.Show(fixture.m_graph->FindValue("Rate"));
    CInspectorView::sInspectorHolder* row = torvotest::FindRow(fixture.m_view, "Rate");
    ASSERT_NE(row, nullptr);
    auto* field = dynamic_cast<CQTSimpleDataWidget*>(row->m_pWidget);
    ASSERT_TRUE(torvotest::TypeInto(field, "1e400"));
    EXPECT_TRUE(field->IsEntryRefused());
    EXPECT_EQ(field->GetRefusalText(),
              QString("\"1e400\" was not taken: out of range for int32 (-2147483648 to 2147483647)"));
    EXPECT_EQ(fixture.m_stack.count(), 0);
    ASSERT_TRUE(torvotest::TypeInto(field, "8"));
    EXPECT_FALSE(field->IsEntryRefused());
    EXPECT_EQ(fixture.m_graph->FindValue("Rate").GetValue().GetStringRepresentation(-1), "8");
}

struct StepKeysCase {
    const char* name;
    const char* row;
    std::vector<Qt::Key> keys;
    const char* shown;
};

void PrintTo(const StepKeysCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class StepKeysTest : public ValueEntryTest, public ::testing::WithParamInterface<StepKeysCase> {
};

TEST_P(StepKeysTest, ArrowsInAnOpenNumberEditorStepAndEnterCommitsOnce)
{
    const StepKeysCase& step = GetParam();
    CQTSimpleDataWidget* field = Field(step.row);
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
    QLineEdit* editor = field->GetEditor();
    ASSERT_NE(editor, nullptr);
    for (Qt::Key key : step.keys)
        QTest::keyClick(editor, key);
    // The same pointer is expected, not just some editor: the lines below go on using it.
    EXPECT_EQ(field->GetEditor(), editor) << "the editor stays open";
    EXPECT_EQ(editor->text().toStdString(), step.shown);
    EXPECT_EQ(m_fixture.m_stack.count(), 0) << "stepping alone writes nothing";

    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(Held(step.row), step.shown);
    EXPECT_EQ(m_fixture.m_stack.count(), 1) << "one undo step however many steps";
    m_fixture.m_stack.undo();
    // Works only if a case ends away from its start value. "UInt8UpAndDown" goes 7, 8, 9, 8 and so
    // still differs from 7 after the undo.
    EXPECT_NE(Held(step.row), step.shown);
}

// An arrow moves 0.5 by 0.1 and 3 by 1; a page key moves 0.25 by 0.1 and 3 by 10. The texts are
// compared exactly, so three steps up from 0.5 must read "0.8" with no rounding remainder.
const StepKeysCase kStepKeys[] = {
    {"FloatUpThrice", "gain", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, "0.8"},
    {"FloatDown", "gain", {Qt::Key_Down}, "0.4"},
    {"DoublePageDown", "ratio", {Qt::Key_PageDown}, "0.15"},
    {"IntPageUp", "count", {Qt::Key_PageUp}, "13"},
    {"IntDownTwice", "count", {Qt::Key_Down, Qt::Key_Down}, "1"},
    {"UInt8UpAndDown", "small", {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down}, "8"},
};

INSTANTIATE_TEST_SUITE_P(Keys, StepKeysTest, ::testing::ValuesIn(kStepKeys),
                         [](const ::testing::TestParamInfo<StepKeysCase>& info) { return std::string(info.param.name); });

TEST_F(ValueEntryTest, LeavingASteppedEditorCommitsOnceAndWithoutAnEditorArrowsMoveBetweenRows)
{
    CQTSimpleDataWidget* count = Field("count");
    CQTSimpleDataWidget* small = Field("small");
    ASSERT_NE(count, nullptr);
    ASSERT_NE(small, nullptr);
    QTest::mouseClick(count, Qt::LeftButton, Qt::NoModifier, QPoint(4, count->height() / 2));
    ASSERT_NE(count->GetEditor(), nullptr);
    QTest::keyClick(count->GetEditor(), Qt::Key_Up);
    QTest::keyClick(count->GetEditor(), Qt::Key_Up);
    // Tab leaves the editor and commits both steps together: 3 goes to 5 with one command.
    QTest::keyClick(count->GetEditor(), Qt::Key_Tab);
    EXPECT_EQ(Held("count"), "5");
    EXPECT_EQ(m_fixture.m_stack.count(), 1);

    // The focused field without an editor: Up moves to the row above, writes nothing.
    small->setFocus();
    ASSERT_TRUE(small->hasFocus());
    // With an editor open, Up would step the number, so the move between rows is tested only once
    // this holds.
    ASSERT_FALSE(small->IsEditing());
    QTest::keyClick(small, Qt::Key_Up);
    EXPECT_TRUE(count->hasFocus());
    EXPECT_FALSE(count->IsEditing());
    EXPECT_EQ(m_fixture.m_stack.count(), 1);
}

} // namespace
