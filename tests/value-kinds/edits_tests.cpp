// Check-box and choice-list edits made with real events: what reaches the graph and the undo stack.
#include "inspectorfixture.h"

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "cqtenumdatawidget.h"

#include <QListWidget>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

using namespace torvo::datamodel;

namespace {

// Sends a real mouse click to the row's widget at x 8, halfway down its height, so the edit goes
// through the widget's own mouse handling. The row must have been found, because its widget is
// used without a check.
void ClickCheckBox(const ViewItem& row)
{
    // The check box is the leftmost 20 pixels; further right is the override mark.
    QWidget* widget = row.widget->GetQWidget();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(8, widget->height() / 2));
}

// The port is read through two getters: GetValue gives the value with the node's override applied,
// GetOwnValue the one stored on the port. The flag starts true, so after one toggle they must
// differ, false against true.
TEST(BoolEdit, PortToggleBecomesNodeOverride)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Shapes"));
    // The accessor is fetched once and read again after each edit and undo, so the expectations
    // rely on it reading the graph's current state.
    const PortDescriptorAccessor port = fixture.Port("Shapes", "m_flag");

    // The port is found by its name m_flag, its row by the label path, where the prefix is gone.
    // Row() searches the view again on each use, so no row pointer is held across an edit.
    ClickCheckBox(fixture.Row("Shapes/flag"));
    EXPECT_FALSE(port.GetValue().GetBoolValue());
    EXPECT_TRUE(port.GetOwnValue().GetBoolValue()) << "the port's own value is not written";
    EXPECT_TRUE(port.HasNodeOverrideValue(false));
    EXPECT_EQ(fixture.stack.count(), 1);
    EXPECT_EQ(ShownValue(fixture.Row("Shapes/flag").element), "false");

    // The second toggle restores the earlier value, and is written all the same.
    ClickCheckBox(fixture.Row("Shapes/flag"));
    EXPECT_TRUE(port.GetValue().GetBoolValue());
    EXPECT_TRUE(port.HasNodeOverrideValue(false));
    // Two commands also mean that the clicks were not merged into one, which is why two undos
    // follow.
    EXPECT_EQ(fixture.stack.count(), 2);

    fixture.stack.undo();
    fixture.stack.undo();
    // Undoing both must remove the override itself, not leave one that holds true. The value true
    // then comes from the port again.
    EXPECT_FALSE(port.HasNodeOverrideValue(false));
    EXPECT_TRUE(port.GetValue().GetBoolValue());
    // The row has to follow the undo with no new call to Show.
    EXPECT_EQ(ShownValue(fixture.Row("Shapes/flag").element), "true");
}

TEST(BoolEdit, DataValueToggleWritesTheValue)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    // A data value has no node above it to hold an override: the toggle changes the value itself,
    // and its row path is the bare label.
    const DataAccessor value = fixture.Value("m_toggle");
    fixture.Show(value);

    ClickCheckBox(fixture.Row("toggle"));
    EXPECT_FALSE(value.GetValue().GetBoolValue());
    EXPECT_EQ(fixture.stack.count(), 1);
    EXPECT_EQ(ShownValue(fixture.Row("toggle").element), "false");

    fixture.stack.undo();
    EXPECT_TRUE(value.GetValue().GetBoolValue());
}

struct PickCase {
    const char* name;
    bool port;        // a port of node Shapes (written as a node override), else a data value
    const char* item; // port or value name
    const char* path;
    const char* label; // the choice picked
    int picked;        // the integer it stands for
    // The integer held before the pick and expected again after undo; for a port it is also the
    // own value that must survive the pick.
    int before;
};

// Test output names the case, not its bytes.
void PrintTo(const PickCase& value, std::ostream* out)
{
    *out << value.name;
}

class EnumPickTest : public ::testing::TestWithParam<PickCase> {
};

// Reads the graph, not the inspector, so the stored integer is checked apart from the text a row
// shows. For a port this is the value with any node override applied.
CSimpleValue ReadValue(const InspectorFixture& fixture, const PickCase& pick)
{
    return pick.port ? fixture.Port("Shapes", pick.item).GetValue() : fixture.Value(pick.item).GetValue();
}

// PortAuto, traced: the port starts at -1 and On is clicked; the graph must read 3, the element
// "3" and the widget "On", while the port's own value stays -1. Undo brings -1 back.
TEST_P(EnumPickTest, PickWritesTheKeyAsOneUndoableCommand)
{
    const PickCase& pick = GetParam();
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    if (pick.port)
        fixture.Show(fixture.Node("Shapes"));
    else
        fixture.Show(fixture.Value(pick.item));

    // The cast gives null both for a missing row and for a widget of another kind, so the next
    // assertion covers both.
    auto* widget = dynamic_cast<CQTEnumDataWidget*>(fixture.Row(pick.path).widget);
    ASSERT_NE(widget, nullptr);
    // True says only that the click was sent; whether anything was written is left to the checks
    // below.
    ASSERT_TRUE(PickChoice(widget, pick.label));

    EXPECT_EQ(ReadValue(fixture, pick).GetInt32Value(), pick.picked);
    EXPECT_EQ(fixture.stack.count(), 1);
    EXPECT_EQ(ShownValue(fixture.Row(pick.path).element), std::to_string(pick.picked));
    EXPECT_EQ(widget->GetDisplayText(), QString::fromUtf8(pick.label));
    if (pick.port) {
        const PortDescriptorAccessor port = fixture.Port("Shapes", pick.item);
        EXPECT_TRUE(port.HasNodeOverrideValue(false));
        EXPECT_EQ(port.GetOwnValue().GetInt32Value(), pick.before) << "the port's own value is not written";
    }

    fixture.stack.undo();
    EXPECT_EQ(ReadValue(fixture, pick).GetInt32Value(), pick.before);
    if (pick.port) {
        EXPECT_EQ(ShownValue(fixture.Row(pick.path).element), std::to_string(pick.before));
    }
}

// Each case name becomes part of a test name, so it must be unique and hold only letters, digits
// and underscores. PortLowestKey picks key 0, which must be written like any other key and not be
// taken for no choice.
INSTANTIATE_TEST_SUITE_P(Picks, EnumPickTest,
                         ::testing::Values(PickCase{"PortHigh", true, "quality", "Shapes/quality", "High", 2, 1},
                                           PickCase{"PortLowestKey", true, "quality", "Shapes/quality", "Low", 0, 1},
                                           PickCase{"PortAuto", true, "mode", "Shapes/mode", "On", 3, -1},
                                           PickCase{"PortStrayValue", true, "stray", "Shapes/stray", "Medium", 1, 7},
                                           PickCase{"DataValueHigh", false, "quality", "quality", "High", 2, 1}),
                         [](const ::testing::TestParamInfo<PickCase>& info) { return info.param.name; });

TEST(EnumEdit, ArrowKeysMoveFromTheCurrentChoice)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Shapes"));
    auto* widget = dynamic_cast<CQTEnumDataWidget*>(fixture.Row("Shapes/quality").widget);
    ASSERT_NE(widget, nullptr);

    // Medium is current; one row down is High.
    ASSERT_TRUE(PickChoiceByArrows(widget, 1));
    // Key 1 plus one row gives key 2. Had the popup opened with its first row current, the same
    // key press would have picked 1.
    EXPECT_EQ(fixture.Port("Shapes", "quality").GetValue().GetInt32Value(), 2);
    EXPECT_EQ(fixture.stack.count(), 1);
    EXPECT_EQ(widget->GetDisplayText(), QString("High"));
}

TEST(EnumEdit, EscapeWritesNothing)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Shapes"));
    auto* widget = dynamic_cast<CQTEnumDataWidget*>(fixture.Row("Shapes/quality").widget);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(10, widget->height() / 2));
    // Without this check the test would also pass with a popup that never opened, since nothing
    // would be written then either.
    ASSERT_TRUE(widget->IsPopupOpen());
    // Moving off the current choice first makes Escape discard a changed selection, not just close
    // an untouched list.
    QTest::keyClick(widget->GetPopupList(), Qt::Key_Down);
    QTest::keyClick(widget->GetPopupList(), Qt::Key_Escape);
    EXPECT_FALSE(widget->IsPopupOpen());
    EXPECT_EQ(fixture.stack.count(), 0);
    EXPECT_FALSE(fixture.Port("Shapes", "quality").HasNodeOverrideValue(false));
}

TEST(EnumEdit, ChoicesStayOnUpdateAndReconnect)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Shapes"));
    CInspectorDataElement* element = fixture.Row("Shapes/quality").element;

    element->UpdateData();
    element->Disconnect();
    element->Connect();
    // The second Connect has no Disconnect before it. If connecting appended without clearing, the
    // list would hold six entries instead of three.
    element->Connect();
    EXPECT_EQ(ShownChoices(element), (std::vector<std::string>{"0=Low", "1=Medium", "2=High"}));
}

} // namespace
