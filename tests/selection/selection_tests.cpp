// What a selection shows: the rows its items share, mixed values and override counts.
#include "selectionfixture.h"

#include "inspectorfixture.h"
#include "inspectortestsupport.h"

#include "cqtsimpleboolwidget.h"
#include "ctorvobaseelement.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using selectiontest::SelectionFixture;
using torvo::datamodel::UnspecifiedAccessor;

namespace {

// One row a selection must show. The path is what FindRow looks up, starting with the group label
// when there is one, as in "2 nodes/gain". The overrides number is compared exactly with the row
// state, while the tooltip and the element are only checked for zero or more than zero.
struct RowExpectation {
    const char* path;
    bool mixed;
    int overrides;
    const char* shown;
};

// A selection and what it must show. A null tree skips the comparison of the dump, so such a case
// checks only its listed rows; an empty tree is a real expectation, that the items share no row at
// all.
struct ShowCase {
    const char* name;
    std::vector<std::string> items;
    const char* tree;
    std::vector<RowExpectation> rows;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ShowCase. Failures then print the case name instead of the bytes of the struct.
void PrintTo(const ShowCase& showCase, std::ostream* out)
{
    *out << showCase.name;
}

class SelectionShowTest : public ::testing::TestWithParam<ShowCase> {
};

// Expected dump of the rows below the group line, which the test puts in front. The two leading
// spaces are the depth below that group, and the rows inside "list" sit one level deeper. The text
// is compared whole, so the order of the rows counts too.
const char* const kMixerRows = "  row \"gain\" torvo.kelbase.data/torvo.kelbase\n"
                               "  row \"flag\" torvo.kelbase.bool/torvo.bool\n"
                               "  row \"quality\" torvo.kelbase.enum/torvo.enumbase\n"
                               "  row \"label\" torvo.kelbase.data/torvo.text\n"
                               "  group \"list\"\n"
                               "    row \"ArraySize\" torvo.kelbase.dynarray/torvo.dynarray\n"
                               "    row \"[0]\" torvo.kelbase.data/torvo.kelbase\n"
                               "    row \"[1]\" torvo.kelbase.data/torvo.kelbase\n"
                               "  row \"asset\" qt.brantol.uid/qt.brantol.uid\n";

// How a mixed row looks depends on its widget: a value field shows the escaped placeholder text, a
// picker shows "Mixed", and a check box keeps "false" and tells the difference by its partial
// state. Mixed values and overrides are counted apart: for B and C, bias is mixed with 1 override,
// while gain is mixed with 0. A picker row whose items agree is expected by its key, as quality
// "2" for B and E.
const std::vector<ShowCase> kShowCases = {
    {"SameValues", {"A", "A2"},
     "group \"2 nodes\"\n"
     "  row \"gain\" torvo.kelbase.data/torvo.kelbase\n"
     "  row \"flag\" torvo.kelbase.bool/torvo.bool\n",
     {{"2 nodes/gain", false, 0, "0.5"}, {"2 nodes/flag", false, 0, "false"}}},
    {"MixedValues", {"A", "B", "C"}, nullptr,
     {{"3 nodes/gain", true, 0, "\xE2\x80\x94"},
      {"3 nodes/flag", true, 0, "false"},
      {"3 nodes/quality", true, 0, "Mixed"},
      {"3 nodes/label", false, 0, "mix"},
      {"3 nodes/list/ArraySize", false, 0, "2"}}},
    {"MixedOverrides", {"B", "C"}, nullptr,
     {{"2 nodes/bias", true, 1, "\xE2\x80\x94"}, {"2 nodes/gain", true, 0, "\xE2\x80\x94"}}},
    {"AcrossCompounds", {"B", "E"}, nullptr,
     {{"2 nodes/bias", true, 2, "\xE2\x80\x94"}, {"2 nodes/flag", false, 0, "true"}, {"2 nodes/quality", false, 0, "2"}}},
    {"NodesSharingNoPort", {"A", "D"}, "", {}},
    {"DictionaryEntries", {"G1", "G2"}, nullptr, {{"2 nodes/entry", true, 0, "Mixed"}}},
    {"AssetReferences", {"F", "E"}, nullptr, {{"2 nodes/preset", true, 0, "Mixed"}}},
    {"PortsOfOneType", {"A/gain", "C/gain", "E/gain"}, "row \"gain\" torvo.kelbase.data/torvo.kelbase\n",
     {{"gain", true, 0, "\xE2\x80\x94"}}},
    {"PortsOfTwoTypes", {"A/gain", "A/flag"}, "", {}},
    // O's gain is an output: an input and an output of one name and type share no row.
    {"NodesWithPortsOfTwoDirections", {"A", "O"},
     "group \"2 nodes\"\n  row \"flag\" torvo.kelbase.bool/torvo.bool\n", {{"2 nodes/flag", false, 0, "false"}}},
    {"PortsOfTwoDirections", {"A/gain", "O/gain"}, "", {}},
    {"ANodeAndAPort", {"A", "B/gain"}, "", {}},
    {"DataValuesOfOneType", {"=s1", "=s2"},
     "group \"s1\"\n  row \"a\" generic.kelbase.data/torvo.kelbase\n  row \"b\" generic.kelbase.bool/torvo.bool\n",
     {{"s1/a", true, 0, "\xE2\x80\x94"}, {"s1/b", false, 0, "false"}}},
    {"DataValuesOfTwoTypes", {"=s1", "=t"}, "", {}},
};

// Fills the inspector from the case's items, compares the dump if one is given, then checks each
// listed row in three places that must agree: the controller's row state, the element and the
// widget.
TEST_P(SelectionShowTest, TheSharedRowsShowTheirValuesOrMixed)
{
    const ShowCase& showCase = GetParam();
    SelectionFixture fixture;
    fixture.Show(showCase.items);
    if (showCase.tree) {
        EXPECT_EQ(torvotest::DumpTree(fixture.m_view), showCase.tree);
    }
    for (const RowExpectation& expected : showCase.rows) {
        SCOPED_TRACE(expected.path);
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(fixture.m_view, expected.path);
        // Fatal, because the lines below dereference the row; the dump in the message shows which
        // rows were there instead.
        ASSERT_NE(row, nullptr) << torvotest::DumpTree(fixture.m_view);
        const sSelectionRowState* state = fixture.m_controller.GetRowState(row->m_pElement);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->m_bMixed, expected.mixed);
        EXPECT_EQ(state->m_iOverrides, expected.overrides);
        // Holds because no case that lists rows repeats an item; a repeated one would be kept once
        // and make this count smaller than the list.
        EXPECT_EQ(state->m_iItems, static_cast<int>(showCase.items.size()));
        EXPECT_EQ(ShownValue(row->m_pElement), expected.shown);
        // A check box has no placeholder text for differing values, so its partial state is the
        // only sign of them in the widget.
        if (auto* box = dynamic_cast<CQTSimpleBoolWidget*>(row->m_pWidget)) {
            EXPECT_EQ(box->IsPartial(), expected.mixed);
        }
        // The tooltip names what differs and how many items override.
        const QString tip = row->m_pWidget->GetQWidget()->toolTip();
        EXPECT_EQ(tip.contains(QStringLiteral("Mixed: ")), expected.mixed) << tip.toStdString();
        EXPECT_EQ(tip.contains(QStringLiteral("Overridden on")), expected.overrides > 0) << tip.toStdString();
        // The element carries one flag for the whole selection: it is set as soon as one item
        // overrides, as for B and C, where the count is 1. Rows with another element type skip
        // this check.
        if (auto* port = dynamic_cast<CTorvoBaseElement*>(row->m_pElement)) {
            EXPECT_EQ(port->IsValueOverride(), expected.overrides > 0);
        }
    }
}

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Selections, SelectionShowTest, ::testing::ValuesIn(kShowCases),
                         [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST(SelectionShow, MixedNodesShowTheMixerRowsTheyShareAndTheTooltipListsTheValues)
{
    SelectionFixture fixture;
    fixture.Show({"A", "B", "C"});
    EXPECT_EQ(torvotest::DumpTree(fixture.m_view), std::string("group \"3 nodes\"\n") + kMixerRows)
        << "bias is not on A, so it is not shared";
    CInspectorView::sInspectorHolder* gain = torvotest::FindRow(fixture.m_view, "3 nodes/gain");
    ASSERT_NE(gain, nullptr);
    // Each differing value is listed once, not once per item: A and B both hold 0.5 and C holds
    // 0.75, so three nodes give two values.
    EXPECT_EQ(gain->m_pWidget->GetQWidget()->toolTip().toStdString(), "Mixed: 0.5, 0.75");
    CInspectorView::sInspectorHolder* quality = torvotest::FindRow(fixture.m_view, "3 nodes/quality");
    // A picker's tooltip lists the labels of the values, not the keys stored in the ports.
    EXPECT_EQ(quality->m_pWidget->GetQWidget()->toolTip().toStdString(), "Mixed: Low, High");
}

// With one item the controller must act as the plain inspector does: the target is the node
// itself, and there is neither a row state nor a tooltip about mixed values.
TEST(SelectionShow, OneItemIsExactlyTheSingleTargetInspector)
{
    SelectionFixture fixture;
    fixture.Show({"B"});
    EXPECT_FALSE(fixture.m_controller.IsMultiple());
    EXPECT_EQ(fixture.m_controller.GetTarget(), fixture.Node("B"));
    ASSERT_NE(fixture.m_controller.GetUIController(), nullptr);
    // Compares only the heading: the group line for B is exactly 10 characters long with its line
    // break.
    EXPECT_EQ(torvotest::DumpTree(fixture.m_view).substr(0, 10), "group \"B\"\n");
    CInspectorView::sInspectorHolder* gain = torvotest::FindRow(fixture.m_view, "B/gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(fixture.m_controller.GetRowState(gain->m_pElement), nullptr);
    EXPECT_TRUE(gain->m_pWidget->GetQWidget()->toolTip().isEmpty());
}

// Each item once, where it first comes; items that are not valid are left out.
TEST(SelectionShow, RepeatedItemsAreKeptOnceInTheOrderTheyFirstCome)
{
    SelectionFixture fixture;
    const struct {
        std::vector<std::string> given;
        std::vector<std::string> kept;
    } cases[] = {
        {{"B", "A", "B", "C", "A"}, {"B", "A", "C"}},
        {{"A/gain", "B/gain", "A/gain", "A"}, {"A/gain", "B/gain", "A"}},
        {{"=s2", "=s1", "=s2"}, {"=s2", "=s1"}},
        {{"C", "C"}, {"C"}},
    };
    for (const auto& c : cases) {
        std::vector<UnspecifiedAccessor> items = fixture.Items(c.given);
        // Puts an item that is not valid in second place, so {"C", "C"} is handed over as C,
        // invalid, C and must still end as one C. The insertion needs a list with at least one
        // item.
        items.insert(items.begin() + 1, UnspecifiedAccessor());
        fixture.m_controller.SetSelection(&fixture.m_manager, items, nullptr);
        const std::vector<UnspecifiedAccessor> kept = fixture.Items(c.kept);
        // Fatal, so that the loop below never asks for an index past the items that were kept.
        ASSERT_EQ(fixture.m_controller.GetItemCount(), kept.size()) << c.given.front();
        for (std::size_t index = 0; index < kept.size(); ++index)
            EXPECT_EQ(fixture.m_controller.GetItem(index), kept[index]) << c.kept[index];
    }
}

TEST(SelectionShow, SelectionLabelsNameTheKindAndTheCount)
{
    SelectionFixture fixture;
    // The count is taken after repeated items are dropped, so {"A", "A"} reads "1 node" in the
    // singular. Nodes and ports together fall back to the word "items".
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"A", "B", "C"}, "3 nodes"}, {{"A/gain", "B/gain"}, "2 ports"}, {{"=s1", "=s2", "=t"}, "3 data values"},
        {{"A", "A/gain"}, "2 items"}, {{"A", "A"}, "1 node"},
    };
    for (const auto& entry : cases) {
        // One fixture serves the whole table, so each call must fully replace the selection of the
        // case before it.
        fixture.m_controller.SetSelection(&fixture.m_manager, fixture.Items(entry.first), nullptr);
        EXPECT_EQ(fixture.m_controller.GetSelectionLabel(), entry.second);
    }
}

} // namespace

namespace {

TEST(SelectionShow, HoveringAMixedFieldOrPickerShowsTheValues)
{
    SelectionFixture fixture;
    fixture.Show({"A", "B", "C"});
    fixture.m_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.m_view));
    // One row for each widget kind that can be mixed here: a value field, a picker and a check
    // box.
    for (const char* path : {"3 nodes/gain", "3 nodes/quality", "3 nodes/flag"}) {
        SCOPED_TRACE(path);
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(fixture.m_view, path);
        ASSERT_NE(row, nullptr);
        QWidget* widget = row->m_pWidget->GetQWidget();
        const QPoint inside(widget->width() / 2, widget->height() / 2);
        // The event is sent straight to the widget, so the test depends neither on the real mouse
        // position nor on the hover delay. It carries the same point twice, in the widget's and in
        // screen coordinates.
        QHelpEvent help(QEvent::ToolTip, inside, widget->mapToGlobal(inside));
        QApplication::sendEvent(widget, &help);
        EXPECT_EQ(QToolTip::text(), widget->toolTip());
        EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Mixed: "))) << QToolTip::text().toStdString();
        QToolTip::hideText();
    }
}

} // namespace
