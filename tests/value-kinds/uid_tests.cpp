// UID pickers: picks written into the byte array as one "Set UID" command, undo, reconnecting.
#include "inspectorfixture.h"

#include "cenumdataelement.h"
#include "cqtenumdatawidget.h"
#include "dbobjectid.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace torvo::datamodel;

namespace {

// Upper-case text, as the rows show it; the shown value is compared character by character. kOther
// is what port asset holds at the start, kThird what the data value target holds.
const char* const kNull = "00000000-0000-0000-0000-000000000000";
const char* const kMain = "091E09D5-046D-4C5B-A3C3-77499B2F0C53";
const char* const kOther = "03843330-7726-411D-BFDE-7D7B4F1C35C4";
const char* const kThird = "34FD9134-A479-4BBF-9A8F-E124F5554A33";

// Follows the named sub-ports down to the array and reads one child port per byte. The bytes are
// widened to int so that a failed comparison prints numbers instead of characters.
std::vector<int> PortBytes(const InspectorFixture& fixture, const char* port)
{
    std::vector<int> bytes;
    const PortDescriptorAccessor array = fixture.SubPort(fixture.Port("Shapes", port), "m_objectId/m_bytes");
    for (PortDescriptorIterator it = array.GetChildPorts(); !it.IsDone(); it.Next())
        bytes.push_back(it.Get().GetValue().GetUInt8Value());
    return bytes;
}

// The data value counterpart of PortBytes goes by position: first member, then its first member.
// It depends on the byte array staying first at both levels.
std::vector<int> ValueBytes(const DataAccessor& value)
{
    std::vector<int> bytes;
    const DataAccessor array = value.GetMemberAt(0).GetMemberAt(0);
    for (int index = 0; index < array.GetNbMembers(); ++index)
        bytes.push_back(array.GetMemberAt(index).GetValue().GetUInt8Value());
    return bytes;
}

// Expected bytes come from parsing the text with DbObjectId. A count of 12 gives the first twelve
// bytes, and one above kSize is cut to kSize.
std::vector<int> IdBytes(const char* uid, int count)
{
    const kel4::DbObjectId id{std::string(uid)};
    std::vector<int> bytes;
    for (int index = 0; index < count && index < kel4::DbObjectId::kSize; ++index)
        bytes.push_back(id.GetByte(index));
    return bytes;
}

// The upper end is left out: Range(16, 20) is 16, 17, 18, 19.
std::vector<int> Range(int from, int to)
{
    std::vector<int> bytes;
    for (int value = from; value < to; ++value)
        bytes.push_back(value);
    return bytes;
}

struct UIDPickCase {
    const char* name;
    const char* port;
    const char* label;
    // Checked before the pick as a precondition, and again after undo.
    std::vector<int> before;
    std::vector<int> after;
    // The text covers the whole array, so it is shorter or longer than a normal identifier when
    // the array is.
    std::string shownAfter;
};

// Test output names the case, not its bytes.
void PrintTo(const UIDPickCase& value, std::ostream* out)
{
    *out << value.name;
}

class UIDPickTest : public ::testing::TestWithParam<UIDPickCase> {
};

TEST_P(UIDPickTest, PickIsOneSetUIDCommandAndUndoRestoresEveryByte)
{
    const UIDPickCase& pick = GetParam();
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Shapes"));
    const std::string path = std::string("Shapes/") + pick.port;
    // Stops here if the loaded graph starts from other bytes, as the later comparisons would then
    // say nothing about the pick.
    ASSERT_EQ(PortBytes(fixture, pick.port), pick.before);

    // A missing row or a widget of another kind casts to null, which PickChoice answers with
    // false.
    ASSERT_TRUE(PickChoice(dynamic_cast<CQTEnumDataWidget*>(fixture.Row(path).widget), pick.label));
    EXPECT_EQ(PortBytes(fixture, pick.port), pick.after);
    // Many bytes change, but they must form one step on the stack; otherwise the single undo below
    // would restore only part of the array.
    ASSERT_EQ(fixture.stack.count(), 1);
    EXPECT_EQ(fixture.stack.text(0), QString("Set UID"));
    EXPECT_EQ(ShownValue(fixture.Row(path).element), pick.shownAfter);

    fixture.stack.undo();
    EXPECT_EQ(PortBytes(fixture, pick.port), pick.before);
    // Redo must write the full set of bytes again without help from the picker.
    fixture.stack.redo();
    EXPECT_EQ(PortBytes(fixture, pick.port), pick.after);
}

// head is taken by value, so the caller's vector stays as it was while the copy grows.
std::vector<int> Concat(std::vector<int> head, const std::vector<int>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// The shown text follows the array's length. Twelve bytes make 24 hexadecimal digits, so the text
// ends at "7749"; with twenty bytes the kept 16 to 19 are added behind the identifier as
// "10111213".
INSTANTIATE_TEST_SUITE_P(
    Picks, UIDPickTest,
    ::testing::Values(UIDPickCase{"ItemOverItem", "asset", "Third", IdBytes(kOther, 16), IdBytes(kThird, 16), kThird},
                      UIDPickCase{"None", "asset", "None", IdBytes(kOther, 16), IdBytes(kNull, 16), kNull},
                      // Twelve bytes take the first twelve of the identifier, nothing past the array's end.
                      UIDPickCase{"TwelveByteArray", "short", "Main", std::vector<int>(12, 171), IdBytes(kMain, 12),
                                  "091E09D5-046D-4C5B-A3C3-7749"},
                      // Twenty bytes take the sixteen of the identifier; the last four stay.
                      UIDPickCase{"TwentyByteArray", "long", "Main", Range(0, 20),
                                  Concat(IdBytes(kMain, 16), Range(16, 20)),
                                  std::string(kMain) + "10111213"}),
    [](const ::testing::TestParamInfo<UIDPickCase>& info) { return info.param.name; });

TEST(UIDEdit, DataValuePickWritesItsBytesAsOneCommand)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    const DataAccessor value = fixture.Value("target");
    fixture.Show(value);

    // The row path is just "target", since a data value is shown without a node above it.
    ASSERT_TRUE(PickChoice(dynamic_cast<CQTEnumDataWidget*>(fixture.Row("target").widget), "Main"));
    EXPECT_EQ(ValueBytes(value), IdBytes(kMain, 16));
    ASSERT_EQ(fixture.stack.count(), 1);
    EXPECT_EQ(fixture.stack.text(0), QString("Set UID"));
    EXPECT_EQ(ShownValue(fixture.Row("target").element), kMain);

    fixture.stack.undo();
    EXPECT_EQ(ValueBytes(value), IdBytes(kThird, 16));
}

// Lower-case "thi" must find the choice Third, so the filter ignores case. Return then takes the
// match with no arrow key pressed.
TEST(UIDEdit, TypingInTheFilterAndReturnPicks)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Shapes"));
    ASSERT_TRUE(PickChoiceByKeys(dynamic_cast<CQTEnumDataWidget*>(fixture.Row("Shapes/asset").widget), "thi"));
    EXPECT_EQ(PortBytes(fixture, "asset"), IdBytes(kThird, 16));
    ASSERT_EQ(fixture.stack.count(), 1);
    EXPECT_EQ(fixture.stack.text(0), QString("Set UID"));
}

// Goes past the widget by setting the pending text and reporting the change directly, since the
// popup offers no such key. The text has to be rejected before a command is pushed, leaving the
// stack empty and the bytes at kOther.
TEST(UIDEdit, KeyThatIsNoUIDWritesNothing)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Shapes"));
    auto* element = dynamic_cast<CSimpleDataElement*>(fixture.Row("Shapes/asset").element);
    ASSERT_NE(element, nullptr);

    element->SetPendingString("not-a-uid");
    element->OnCtrlValueChange();
    EXPECT_EQ(fixture.stack.count(), 0);
    EXPECT_EQ(PortBytes(fixture, "asset"), IdBytes(kOther, 16));
}

TEST(UIDEdit, ReconnectingListsEachItemOnce)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Shapes"));
    CInspectorDataElement* element = fixture.Row("Shapes/asset").element;
    const std::vector<std::string> choices = ShownChoices(element);
    // None and three items. The exact number matters because the later comparisons only show that
    // the list is the same as this one.
    ASSERT_EQ(choices.size(), 4u);

    element->Disconnect();
    // Disconnecting has to drop the choices, not just stop updates.
    EXPECT_TRUE(ShownChoices(element).empty());
    element->Connect();
    EXPECT_EQ(ShownChoices(element), choices);
    // Connecting twice in a row must rebuild the list; appending would give eight choices.
    element->Connect();
    EXPECT_EQ(ShownChoices(element), choices);
}

TEST(UIDEdit, PickersUseTheSearchablePopup)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Shapes"));
    auto* widget = dynamic_cast<CQTEnumDataWidget*>(fixture.Row("Shapes/asset").widget);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetPopupMode(), CQTEnumDataWidget::ePopupSearchable);
    // Forces the plain list so that InitFromElement has something to change back. This shows that
    // the mode is set from the element on each initialization, not just once when the widget is
    // made.
    widget->SetPopupMode(CQTEnumDataWidget::ePopupList);
    widget->InitFromElement();
    EXPECT_EQ(widget->GetPopupMode(), CQTEnumDataWidget::ePopupSearchable);
}

} // namespace
