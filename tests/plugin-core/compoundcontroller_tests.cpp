// TorvoCompoundController: how each graph notification reaches the inspector, dirty rows, connection targets.
#include "inspectortestsupport.h"

#include "cportstaterecord.h"
#include "cqtinspectorview.h"
#include "csimpledataelement.h"
#include "ctorvorowmodel.h"
#include "ctorvoselectioncontroller.h"
#include "itorvoaccessoruibuilder.h"
#include "torvocompoundcontroller.h"
#include "torvouibuilderregistry.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace torvo::datamodel;
using torvotest::InspectorFixture;
using torvotest::MakeDocument;

namespace {

// GraphDocument uses this key twice, as the key of the FloatList type and as the type of port
// A.list. The two must stay equal, or the port names a type the document does not declare.
const char* const kListType = "5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357";

// A: the watched node; D: a node no edit touches; B feeds A.y and C.in; E is
// free to connect; G is a get-data node.
std::string GraphDocument()
{
    // The arguments are the types, the nodes and the connections. The raw strings are cut open at
    // each use of kListType because a raw literal cannot take in a constant.
    return MakeDocument(std::string(R"({"key":")") + kListType
                            + R"(","name":"FloatList","kind":4,"elementType":"float","size":2})",
                        std::string(R"(
        {"name":"A","ports":[{"name":"x","type":"float","value":1},{"name":"y","type":"float"},
                             {"name":"list","type":")") + kListType + R"("},
                             {"name":"out","type":"float","direction":"output"}]},
        {"name":"B","ports":[{"name":"out","type":"float","direction":"output"}]},
        {"name":"C","ports":[{"name":"in","type":"float"}]},
        {"name":"D","ports":[{"name":"level","type":"float"}]},
        {"name":"E","ports":[{"name":"in","type":"float"}]},
        {"name":"G","kind":"getData","ports":[{"name":"m_entry","type":"text","value":"Speed"}]})",
                        R"({"source":{"node":"B","port":"out"},"target":{"node":"A","port":"y"}},
                           {"source":{"node":"B","port":"out"},"target":{"node":"C","port":"in"}})");
}

// Observe sorts each edit into exactly one of these. RefillNow means the fill ran inside the edit
// call, QueuedRefill that it ran only once queued work was delivered.
enum class Reaction { None, RefillNow, QueuedRefill, RowsRefreshed, OtherRowsRefreshed, Cleared };

// The test compares these texts instead of the enumerators, so a failure reads as words, not as
// numbers.
const char* ToText(Reaction reaction)
{
    // There is no default branch, so a compiler can warn when an enumerator is added without its
    // text.
    switch (reaction) {
    case Reaction::None:
        return "none";
    case Reaction::RefillNow:
        return "refill at once";
    case Reaction::QueuedRefill:
        return "one queued refill";
    case Reaction::RowsRefreshed:
        return "the port's rows refreshed, no other";
    case Reaction::OtherRowsRefreshed:
        return "rows of other ports refreshed";
    case Reaction::Cleared:
        return "cleared";
    }
    return "?";
}

// Keeps only the rows whose element holds a simple value; group rows fail the cast and drop out.
// The pointers are borrowed from the controller and are good only until the rows are built anew.
std::vector<CSimpleDataElement*> ValueRows(CTorvoController& controller)
{
    std::vector<CSimpleDataElement*> rows;
    for (CInspectorController::sInspectorControllerData* row : controller.GetControllerData()) {
        if (auto* element = dynamic_cast<CSimpleDataElement*>(row->m_pElement))
            rows.push_back(element);
    }
    return rows;
}

// The name of the port a value row shows.
std::string PortName(CSimpleDataElement* row)
{
    // Gives only the last part of a port's path: for the row of port "pair/a" the result is "a".
    return PortDescriptorAccessor(CTorvoRowModel(row).GetTarget()).GetName();
}

// Runs edit on a fixture showing target and tells what the inspector did;
// port: the port the edit changes (its rows are the ones to refresh).
Reaction Observe(InspectorFixture& fixture, const std::function<void(InspectorFixture&)>& edit, const char* port)
{
    // The measurement runs in a fixed order: mark the rows, apply the edit, look for a clear,
    // count immediate fills, read the marks, then deliver queued work and count again.
    CTorvoController& controller = fixture.m_controller;
    // Taken before the edit, so that the very rows shown at that time can be inspected afterwards.
    // An empty list would make every edit look like no reaction, hence the check.
    std::vector<CSimpleDataElement*> rows = ValueRows(controller);
    EXPECT_FALSE(rows.empty());
    // Marks each row with a text that no port in these documents has as its value. A refresh
    // writes the port's real value over it, so any other text later proves that the row was
    // refreshed.
    for (CSimpleDataElement* row : rows)
        row->SetValueString("stale");
    // The fixture has already filled once to show the target, so only differences from this count
    // say anything about the edit.
    const int fillsBefore = fixture.m_controller.m_Fills;

    edit(fixture);

    // A missing UI controller is the sign of a cleared inspector. It is tested first because the
    // rows are gone in that case and must not be read; target, view and row list must then all be
    // empty together.
    if (!controller.GetUIController()) {
        EXPECT_FALSE(controller.GetTarget().IsValidContext());
        EXPECT_TRUE(fixture.m_view.GetTopLevel().empty());
        EXPECT_TRUE(controller.GetControllerData().empty());
        return Reaction::Cleared;
    }
    // Counts only the fills that ran inside the edit call, since nothing queued has been delivered
    // yet.
    const int fillsNow = fixture.m_controller.m_Fills - fillsBefore;
    bool refreshed = false;
    bool others = false;
    // The saved row pointers may be read only while no refill has replaced the rows. That is also
    // why this loop stands before Deliver, which can run a queued refill.
    if (fillsNow == 0) {
        for (CSimpleDataElement* row : rows) {
            const bool fresh = row->GetValueString() != "stale";
            // With a null port no row can match, so any refreshed row of such a case counts as a
            // row of another port.
            const bool ofPort = port && PortName(row) == port;
            refreshed = refreshed || (fresh && ofPort);
            others = others || (fresh && !ofPort);
        }
    }
    InspectorFixture::Deliver();
    // Takes off both earlier counts. With 1 fill before the edit, 0 during it and a total of 2
    // now, the result is 1 queued fill.
    const int fillsQueued = fixture.m_controller.m_Fills - fillsBefore - fillsNow;
    EXPECT_LE(fillsNow, 1);
    EXPECT_LE(fillsQueued, 1) << "queued refills merge into one";
    // An edit that refilled at once must not leave a second refill in the queue.
    if (fillsNow > 0) {
        EXPECT_EQ(fillsQueued, 0);
        return Reaction::RefillNow;
    }
    // A queued refill outranks refreshed rows: if an edit caused both, the result names only the
    // refill.
    if (fillsQueued > 0)
        return Reaction::QueuedRefill;
    // One refreshed row of a foreign port is enough for this result, even when the right rows were
    // refreshed as well.
    if (others)
        return Reaction::OtherRowsRefreshed;
    return refreshed ? Reaction::RowsRefreshed : Reaction::None;
}

struct EditCase {
    // Also becomes part of the test's name, so it must be unique and made of letters and digits
    // only.
    const char* name;
    std::function<void(InspectorFixture&)> edit;
    const char* port;  // the port whose rows follow the edit; null: none
    Reaction onNodeA;  // target: node A
    Reaction onNodeD;  // target: node D (another node of the compound)
    Reaction onPortAx; // target: port x of node A
};

// Searches the main compound by node names alone and returns the first match, whatever ports it
// joins. That is enough here because GraphDocument has at most one connection between any two
// nodes. Without a match the result is a default accessor.
ConnectionAccessor FindConnection(InspectorFixture& f, const std::string& source, const std::string& target)
{
    for (ConnectionIterator it = f.Main().GetConnections(); !it.IsDone(); it.Next()) {
        if (it.Get().GetSourceNode().GetName() == source && it.Get().GetTargetNode().GetName() == target)
            return it.Get();
    }
    return ConnectionAccessor();
}

// Takes a double so that the cases can pass plain numbers, and narrows it to the float that the
// ports hold.
CSimpleValue Float(double value)
{
    CSimpleValue simple;
    simple.SetFloatValue(static_cast<float>(value));
    return simple;
}

// Built on the first call and then shared by the suite's range, its test names and its bodies, so
// an index means the same case in all three.
const std::vector<EditCase>& EditCases()
{
    using R = Reaction;
    // The last three entries of a case are the reactions with node A, node D and port A.x shown.
    // In PortValueSetOnA the edit writes A.out: node A has a row for it and refreshes that row, D
    // is another node, and the inspector on A.x has no row for out, so both stay still. Changes to
    // the set of ports or connections of A, by contrast, reach the inspector on A.x as well.
    static const std::vector<EditCase> cases = {
        {"PortAddedToA", [](InspectorFixture& f) { f.Modifier().AddPort(f.Node("A"), "z", "float", true, false, &f.m_manager); }, nullptr,
         R::RefillNow, R::None, R::RefillNow},
        {"PortAddedToD", [](InspectorFixture& f) { f.Modifier().AddPort(f.Node("D"), "z", "float", true, false, &f.m_manager); }, nullptr,
         R::None, R::RefillNow, R::None},
        {"PortTypeChangedOnA", [](InspectorFixture& f) { f.Modifier().SetPortType(f.Port("A", "x"), "int32", &f.m_manager); }, nullptr,
         R::RefillNow, R::None, R::RefillNow},
        {"PortOfARemoved", [](InspectorFixture& f) { f.Modifier().RemovePort(f.Port("A", "out"), &f.m_manager); }, nullptr,
         R::QueuedRefill, R::None, R::QueuedRefill},
        {"ConnectedToA", [](InspectorFixture& f) { f.Modifier().AddConnection(f.Port("B", "out"), f.Port("A", "x"), &f.m_manager); }, nullptr,
         R::QueuedRefill, R::None, R::QueuedRefill},
        {"ConnectedBetweenOthers", [](InspectorFixture& f) { f.Modifier().AddConnection(f.Port("B", "out"), f.Port("E", "in"), &f.m_manager); }, nullptr,
         R::None, R::None, R::None},
        {"DisconnectedFromA", [](InspectorFixture& f) { f.Modifier().RemoveConnection(FindConnection(f, "B", "A"), &f.m_manager); }, nullptr,
         R::QueuedRefill, R::None, R::QueuedRefill},
        {"DisconnectedBetweenOthers", [](InspectorFixture& f) { f.Modifier().RemoveConnection(FindConnection(f, "B", "C"), &f.m_manager); }, nullptr,
         R::None, R::None, R::None},
        {"OverrideAddedOnA", [](InspectorFixture& f) { f.Modifier().AddNodeOverrideValue(f.Port("A", "x"), Float(3), &f.m_manager); }, "x",
         R::RowsRefreshed, R::None, R::RowsRefreshed},
        {"PortValueSetOnA", [](InspectorFixture& f) { f.Modifier().SetPortValue(f.Port("A", "out"), Float(4), &f.m_manager); }, "out",
         R::RowsRefreshed, R::None, R::None},
        // A port's state decides whether its rows exist and take input: the
        // rows are built anew where the port is shown.
        {"PortOfALocked", [](InspectorFixture& f) { f.Modifier().SetPortState(f.Port("A", "out"), PortDescriptorAccessor::eLocked, &f.m_manager); }, "out",
         R::RefillNow, R::None, R::None},
        {"PortOfAHidden", [](InspectorFixture& f) { f.Modifier().SetPortState(f.Port("A", "out"), PortDescriptorAccessor::eHidden, &f.m_manager); }, "out",
         R::RefillNow, R::None, R::None},
        {"ShownPortLocked", [](InspectorFixture& f) { f.Modifier().SetPortState(f.Port("A", "x"), PortDescriptorAccessor::eLocked, &f.m_manager); }, "x",
         R::RefillNow, R::None, R::RefillNow},
        {"ReferenceOfAChanged", [](InspectorFixture& f) { f.Modifier().SetNodeReference(f.Node("A"), f.m_graph->FindCompound("Other"), &f.m_manager); }, nullptr,
         R::RefillNow, R::None, R::RefillNow},
        {"ArrayOfAResized", [](InspectorFixture& f) { f.Modifier().SetNodeDynamicPortSize(f.Port("A", "list"), 3, &f.m_manager); }, nullptr,
         R::QueuedRefill, R::None, R::QueuedRefill},
        {"NodeAdded", [](InspectorFixture& f) { f.Modifier().AddNode("F", NodeAccessor::eFunction, &f.m_manager); }, nullptr,
         R::None, R::None, R::None},
        {"NodeARemoved", [](InspectorFixture& f) { f.Modifier().RemoveNode(f.Node("A"), &f.m_manager); }, nullptr,
         R::Cleared, R::None, R::Cleared},
        // Removing B first breaks its connection to A.
        {"NodeFeedingARemoved", [](InspectorFixture& f) { f.Modifier().RemoveNode(f.Node("B"), &f.m_manager); }, nullptr,
         R::QueuedRefill, R::None, R::QueuedRefill},
        {"UndoOfAnOverrideOnA", [](InspectorFixture& f) {
             // The edit is made through m_manager, which leaves a step on m_stack for undo to take
             // back. The row of y has to follow although no modifier call names the port during
             // the undo.
             f.Modifier().AddNodeOverrideValue(f.Port("A", "y"), Float(5), &f.m_manager);
             f.m_stack.undo();
         },
         "y", R::RowsRefreshed, R::None, R::None},
        {"GraphDestroyed", [](InspectorFixture& f) { f.m_graph.reset(); }, nullptr, R::Cleared, R::Cleared, R::Cleared},
    };
    return cases;
}

// The parameter is an index into EditCases and not the case itself, because a case holds a
// function that could not be printed in a useful way.
class NotificationTest : public ::testing::TestWithParam<std::size_t> {
};

// Runs one edit three times, once for each kind of target, and compares what Observe saw with the
// matching column of the case.
TEST_P(NotificationTest, TheInspectorReactsOnlyToChangesOfItsNode)
{
    const EditCase& testCase = EditCases()[GetParam()];
    struct Target {
        const char* name;
        // A function and not a ready accessor, since the accessor has to come from the graph of
        // the fixture that is created later in the loop.
        std::function<UnspecifiedAccessor(InspectorFixture&)> make;
        Reaction expected;
    };
    const Target targets[] = {
        {"node A", [](InspectorFixture& f) { return UnspecifiedAccessor(f.Node("A")); }, testCase.onNodeA},
        {"node D", [](InspectorFixture& f) { return UnspecifiedAccessor(f.Node("D")); }, testCase.onNodeD},
        {"port A.x", [](InspectorFixture& f) { return UnspecifiedAccessor(f.Port("A", "x")); }, testCase.onPortAx},
    };
    for (const Target& target : targets) {
        SCOPED_TRACE(target.name);
        // Each target gets a fixture of its own, because the edits alter the graph and one of them
        // destroys it.
        InspectorFixture fixture(GraphDocument());
        fixture.Show(target.make(fixture));
        // Observe takes a missing UI controller for a cleared inspector. Without this check, a
        // target that was never shown would pass as Cleared.
        ASSERT_NE(fixture.m_controller.GetUIController(), nullptr);
        EXPECT_STREQ(ToText(Observe(fixture, testCase.edit, testCase.port)), ToText(target.expected));
    }
}

// The range leaves out its end, so the indices run from 0 to the size less one, and a new case in
// the table joins the suite without a change here.
INSTANTIATE_TEST_SUITE_P(Edits, NotificationTest, ::testing::Range<std::size_t>(0, EditCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return std::string(EditCases()[info.param].name);
                         });

// The counterpart of PortTypeChangedOnA, where the same kind of edit refills at once: on a node of
// kind getData the type change must cause no fill.
TEST(CompoundController, APortTypeChangeOnAWatchedGetDataNodeDoesNotRefill)
{
    InspectorFixture fixture(GraphDocument());
    fixture.Show(fixture.Node("G"));
    const int fills = fixture.m_controller.m_Fills;
    ASSERT_TRUE(fixture.Modifier().SetPortType(fixture.Port("G", "m_entry"), "int32", &fixture.m_manager));
    // Delivered before counting, so that a refill that was merely queued would be noticed too.
    InspectorFixture::Deliver();
    EXPECT_EQ(fixture.m_controller.m_Fills, fills);
}

TEST(CompoundController, AnInvalidatedDefinitionEmptiesTheInspectorWhateverIsWatched)
{
    InspectorFixture fixture(GraphDocument());
    // D has no connections and the notification names the compound, not D, so the clearing cannot
    // come from a match with the watched node.
    fixture.Show(fixture.Node("D"));
    // The handler belongs to the concrete controller class, so the cast is needed to call it
    // directly.
    auto* ui = dynamic_cast<TorvoCompoundController*>(fixture.m_controller.GetUIController());
    ASSERT_NE(ui, nullptr);
    // The data model has no edit that replaces a definition: deliver the
    // notification as the compound would.
    ui->OnInvalidateDefinition(fixture.Main());
    // The controller has let go of its UI controller during the call above, so ui must not be used
    // from here on.
    EXPECT_EQ(fixture.m_controller.GetUIController(), nullptr);
    EXPECT_TRUE(fixture.m_view.GetTopLevel().empty());
}

TEST(CompoundController, CommandsChangeNothing)
{
    InspectorFixture fixture(GraphDocument());
    fixture.Show(fixture.Node("A"));
    // A text picture of the whole tree, compared at the end to catch any change of the rows that
    // neither a fill nor a dirty record would show.
    const std::string before = torvotest::DumpTree(fixture.m_view);
    fixture.m_controller.CallCommand("Frame", 3ul);
    // A null command name must be accepted as quietly as an unknown one.
    fixture.m_controller.CallCommand(nullptr, 0ul);
    EXPECT_FALSE(CInspectorController::HasPendingDirtyRecords());
    // The single fill is the one made by Show.
    EXPECT_EQ(fixture.m_controller.m_Fills, 1);
    EXPECT_EQ(torvotest::DumpTree(fixture.m_view), before);
}

// Tells two ways of updating apart: a change of port state brings every kind of field to the new
// state, while a dirty row does so only for the plain value field.
TEST(CompoundController, ADirtyRowEnablesOnlyValueFieldsByTheirPortState)
{
    InspectorFixture fixture(MakeDocument(
        R"({"key":"8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15","name":"Quality","kind":1,"contentType":"enum",
            "enum":[{"value":0,"name":"Low"},{"value":2,"name":"High"}]})",
        R"({"name":"H","ports":[{"name":"value","type":"float"},{"name":"flag","type":"bool"},
                                {"name":"label","type":"text"},
                                {"name":"quality","type":"8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15"}]})"));
    fixture.Show(fixture.Node("H"));
    CompoundModifierAccessor modifier = fixture.Modifier();
    // Looks the widget up anew on each call, because a state change rebuilds the rows and a
    // pointer kept from before would belong to an old one.
    auto widgetOf = [&fixture](const char* label) {
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(fixture.m_view, std::string("H/") + label);
        return row ? dynamic_cast<QWidget*>(row->m_pWidget) : nullptr;
    };
    auto enabled = [&widgetOf](const char* label) {
        QWidget* widget = widgetOf(label);
        // With a null ancestor Qt takes disabled parents into account too, so a field inside a
        // disabled row counts as disabled. A label without a row or widget also gives false.
        return widget && widget->isEnabledTo(nullptr);
    };
    const char* const labels[] = {"value", "flag", "label", "quality"};
    for (const char* port : labels)
        ASSERT_TRUE(modifier.SetPortState(fixture.Port("H", port), PortDescriptorAccessor::eLocked, &fixture.m_manager));
    // Nothing is delivered in between, so the fields must already be disabled when the modifier
    // call returns.
    for (const char* label : labels)
        EXPECT_FALSE(enabled(label)) << label << ": a lock is shown at once";

    // Dirty rows: only a value field is brought to its port's state.
    auto dirtyAll = [&fixture] {
        // Marks every row dirty by hand and delivers. The count of fills must stay the same, or a
        // refill would have set the fields and the test would say nothing about dirty rows.
        const int fills = fixture.m_controller.m_Fills;
        for (CInspectorController::sInspectorControllerData* row : fixture.m_controller.GetControllerData())
            fixture.m_controller.DirtifyItem(row->m_pElement, nullptr);
        InspectorFixture::Deliver();
        EXPECT_EQ(fixture.m_controller.m_Fills, fills) << "dirty rows are brought up to date without a refill";
    };
    // Enables the widgets behind the controller's back while all four ports are still locked.
    // Widget and port now disagree, and whichever field ends up disabled was corrected by the
    // dirty pass.
    for (const char* label : labels)
        widgetOf(label)->setEnabled(true);
    dirtyAll();
    // Only the float field is returned to its locked look; the bool, text and enum fields keep the
    // state that was forced on them.
    EXPECT_FALSE(enabled("value"));
    EXPECT_TRUE(enabled("flag"));
    EXPECT_TRUE(enabled("label"));
    EXPECT_TRUE(enabled("quality"));

    ASSERT_TRUE(modifier.SetPortState(fixture.Port("H", "value"), PortDescriptorAccessor::eNormal, &fixture.m_manager));
    EXPECT_TRUE(enabled("value")) << "a freed port is editable at once";
    // The same check in the other direction: the port is free, the widget is disabled by hand, and
    // the dirty pass has to enable it again.
    widgetOf("value")->setEnabled(false);
    dirtyAll();
    EXPECT_TRUE(enabled("value"));
}

// The record answers whether a notified port's state differs from the one it
// holds, and then holds the new one: ports looked up afresh, and a port whose
// node was removed (its state then reads as normal).
TEST(CompoundController, ThePortStateRecordTellsEachChangeOnce)
{
    InspectorFixture fixture(MakeDocument(
        "", R"({"name":"H","ports":[{"name":"value","type":"float","state":"locked"},{"name":"flag","type":"bool"}]},
               {"name":"K","ports":[{"name":"value","type":"float"}]})"));
    CPortStateRecord record;
    // Recording a second node adds to the record and does not replace the first; the steps below
    // ask about ports of both.
    record.Record(fixture.Node("H"));
    record.Record(fixture.Node("K"));
    // The steps build on each other: each one is judged against the state the record took over in
    // the step before. For H.value the record goes from locked to normal at "freed", so the
    // repeated question gives false, and "locked again" gives true.
    const struct {
        const char* step;
        const char* node;
        const char* port;
        int state;  // written first, unless negative
        bool changed;
    } steps[] = {
        {"as recorded", "H", "value", -1, false},
        {"normal as recorded", "H", "flag", -1, false},
        {"freed", "H", "value", PortDescriptorAccessor::eNormal, true},
        {"freed, asked again", "H", "value", -1, false},
        {"hidden", "H", "flag", PortDescriptorAccessor::eHidden, true},
        {"hidden, asked again", "H", "flag", -1, false},
        {"other node locked", "K", "value", PortDescriptorAccessor::eLocked, true},
        {"locked again", "H", "value", PortDescriptorAccessor::eLocked, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        const PortDescriptorAccessor port = fixture.Port(step.node, step.port);
        ASSERT_TRUE(port.IsValid());
        // A negative state means the step only asks. It must not write, as the point is that a
        // second question about the same state gives false.
        if (step.state >= 0) {
            ASSERT_TRUE(fixture.Modifier().SetPortState(port, step.state, &fixture.m_manager));
        }
        // The port is looked up again instead of reusing the accessor above, so the record has to
        // recognise a port by what it refers to and not by the accessor object.
        EXPECT_EQ(record.Changed(fixture.Port(step.node, step.port)), step.changed);
    }
    // The node goes: its locked port now reads as normal, once.
    const PortDescriptorAccessor value = fixture.Port("H", "value");
    // The accessor was taken before the removal because the port cannot be found by name
    // afterwards. The record still holds locked from the last step, so the port's normal reading
    // counts as one change.
    ASSERT_TRUE(fixture.Modifier().RemoveNode(fixture.Node("H"), &fixture.m_manager));
    EXPECT_TRUE(record.Changed(value));
    EXPECT_FALSE(record.Changed(value));
    // K.value was locked in an earlier step and is still held as locked. Removing H must not have
    // dropped or reset that entry.
    EXPECT_FALSE(record.Changed(fixture.Port("K", "value"))) << "the other node's record stays";
}

// A port locked, hidden or shown again elsewhere: the rows are at once those
// of a fresh inspector on the node, with one target and with a selection.
TEST(CompoundController, PortStatesChangedElsewhereShowAtOnce)
{
    const std::string document = MakeDocument(
        "", R"({"name":"H","ports":[{"name":"value","type":"float"},{"name":"flag","type":"bool"}]},
               {"name":"K","ports":[{"name":"value","type":"float"},{"name":"flag","type":"bool"}]})");
    struct Change {
        const char* port;
        int state;
        const char* name;
    };
    // The changes pile up on one live inspector: after the second one value is locked and flag
    // hidden at the same time, and the last two undo them one by one. The order therefore matters.
    const Change changes[] = {{"value", PortDescriptorAccessor::eLocked, "lock value"},
                              {"flag", PortDescriptorAccessor::eHidden, "hide flag"},
                              {"value", PortDescriptorAccessor::eNormal, "free value"},
                              {"flag", PortDescriptorAccessor::eNormal, "show flag"}};
    for (bool selection : {false, true}) {
        InspectorFixture fixture(document);
        // Used for the live and the fresh inspector alike, so both get the same targets in the
        // same order and can differ only by their history.
        auto show = [&fixture, selection](CTorvoSelectionController& controller) {
            std::vector<UnspecifiedAccessor> items{fixture.Node("H")};
            // Only H is edited later. In the selection its state then differs from that of K, so
            // the shared rows must cope with ports that disagree.
            if (selection)
                items.push_back(fixture.Node("K"));
            controller.SetSelection(&fixture.m_manager, items, nullptr);
            controller.FillInspectorView();
        };
        // This inspector stays open through all the changes and learns of them only by
        // notifications.
        CQTInspectorView liveView;
        CTorvoSelectionController live;
        // View and controller each need to know the other, so both links are set before anything
        // is shown.
        live.SetView(&liveView);
        liveView.SetController(&live);
        show(live);
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(selection ? "selection: " : "one node: ") + change.name);
            ASSERT_TRUE(fixture.Modifier().SetPortState(fixture.Port("H", change.port), change.state,
                                                        &fixture.m_manager));
            InspectorFixture::Deliver();
            // Built after the change, so it reads the port states from the graph and serves as the
            // expected result without any table of rows.
            CQTInspectorView freshView;
            CTorvoSelectionController fresh;
            fresh.SetView(&freshView);
            freshView.SetController(&fresh);
            show(fresh);
            EXPECT_EQ(torvotest::DumpTree(liveView), torvotest::DumpTree(freshView));
            for (const std::string label : {"value", "flag"}) {
                // The top row bears the node's name for one target and the number of nodes for a
                // selection, which gives "H/flag" or "2 nodes/flag".
                const std::string path = (selection ? "2 nodes/" : "H/") + label;
                CInspectorView::sInspectorHolder* liveRow = torvotest::FindRow(liveView, path);
                CInspectorView::sInspectorHolder* freshRow = torvotest::FindRow(freshView, path);
                // A hidden port may have no row at all. Then both lookups must fail together, and
                // there is no widget left to compare.
                ASSERT_EQ(liveRow == nullptr, freshRow == nullptr) << path;
                if (liveRow) {
                    EXPECT_EQ(dynamic_cast<QWidget*>(liveRow->m_pWidget)->isEnabledTo(nullptr),
                              dynamic_cast<QWidget*>(freshRow->m_pWidget)->isEnabledTo(nullptr))
                        << path;
                }
            }
        }
    }
}

// A builder of another plug-in that shows connections with the plug-in's UI controller.
class ConnectionBuilder : public ITorvoAccessorUIBuilder {
public:
    // Accepts nothing but connections, so the nodes and ports of other targets stay with their own
    // builders.
    bool CanBuildUI(const UnspecifiedAccessor& target) override { return ConnectionAccessor(target).IsValid(); }
    // Adds no rows: the test needs only the UI controller and its reaction to notifications.
    void BuildUI(const UnspecifiedAccessor&, CInspectorView*, CInspectorController*,
                 CInspectorView::sInspectorElement*, CInspectorView::sRequestSize*) override
    {
    }
    ITorvoAccessorUIController* CreateUIController(const UnspecifiedAccessor&) override
    {
        return new TorvoCompoundController;
    }
};

TEST(CompoundController, AConnectionTargetIsClearedWhenThatConnectionBreaks)
{
    auto* builder = new ConnectionBuilder;
    // Registered before the fixture exists and taken out after the inner block has destroyed it,
    // so the builder outlives each inspector that may use it. It is deleted only once the registry
    // no longer lists it.
    TorvoUIBuilderRegistry::GetRegistry().RegisterAccessorUIBuilder(builder);
    {
        InspectorFixture fixture(GraphDocument());
        const ConnectionAccessor feedsC = FindConnection(fixture, "B", "C");
        fixture.Show(feedsC);
        ASSERT_NE(fixture.m_controller.GetUIController(), nullptr);
        EXPECT_TRUE(fixture.m_controller.GetModifier().IsValid()) << "a compound modifier over the connection";

        // Another connection of the same end nodes does not concern it.
        ASSERT_TRUE(fixture.Modifier().RemoveConnection(FindConnection(fixture, "B", "A"), &fixture.m_manager));
        InspectorFixture::Deliver();
        ASSERT_NE(fixture.m_controller.GetUIController(), nullptr);
        // Still the one fill made by Show, even after delivery, although the removed connection
        // started at the same port of B.
        EXPECT_EQ(fixture.m_controller.m_Fills, 1);

        ASSERT_TRUE(fixture.Modifier().RemoveConnection(feedsC, &fixture.m_manager));
        // Checked without a delivery: the target must be dropped during the removal itself, with
        // no dirty record left behind for it.
        EXPECT_EQ(fixture.m_controller.GetUIController(), nullptr);
        EXPECT_FALSE(CInspectorController::HasPendingDirtyRecords());
    }
    TorvoUIBuilderRegistry::GetRegistry().UnregisterAccessorUIBuilder(builder);
    delete builder;
}

TEST(CompoundController, APlainDataValueIsNeitherModifiedThroughACompoundNorObserved)
{
    InspectorFixture fixture(MakeDocument("", "", "", "",
                                          R"({"id":"C5A1E7F3-2D9B-4C60-8E4A-1B3F5D7C9E02","name":"Rate","type":"float"})"));
    fixture.Show(fixture.m_graph->FindValue("Rate"));
    ASSERT_NE(fixture.m_controller.GetUIController(), nullptr);
    // The value is shown by a UI controller like any other target, but it lies in no compound, so
    // the modifier must have no context.
    EXPECT_FALSE(fixture.m_controller.GetModifier().IsValidContext());
}

} // namespace

TEST(CompoundController, AnEditOnALargeNodeRefreshesOnlyTheRowsOfTheChangedPort)
{
    // Many value ports, a composite port shown as a group of its parts, and
    // an asset reference, whose one row shows every byte below it.
    const int kPorts = 2000;
    std::string ports;
    // Every entry ends with a comma, so the list is complete only once the two special ports are
    // appended below.
    for (int i = 0; i < kPorts; ++i)
        ports += R"({"name":"p)" + std::to_string(i) + R"(","type":"float","value":1},)";
    ports += R"({"name":"pair","type":"8E1F4C2A-3B5D-4E6F-9A7B-0C1D2E3F4A5B"},{"name":"ref","type":"assetReference"})";
    InspectorFixture fixture(MakeDocument(
        R"({"key":"8E1F4C2A-3B5D-4E6F-9A7B-0C1D2E3F4A5B","name":"Pair","kind":2,"members":[{"name":"a","type":"float"},{"name":"b","type":"float"}]})",
        R"({"name":"Big","ports":[)" + ports + "]}"));
    fixture.Show(fixture.Node("Big"));
    // A node this big makes its rows as they are needed: every row is made here.
    fixture.m_view.BuildAllDeferredRows();
    const std::vector<CSimpleDataElement*> rows = ValueRows(fixture.m_controller);
    // The 3 extra rows are the parts a and b of pair and the single row of ref. The group row of
    // pair holds no simple value and is not counted: 2000 + 2 + 1 = 2003.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kPorts + 3));

    const struct {
        const char* name;
        std::function<PortDescriptorAccessor(InspectorFixture&)> port; // the leaf port written
        const char* row;                                               // the one row that follows
    } cases[] = {
        { "a value port", [](InspectorFixture& f) { return f.Port("Big", "p1000"); }, "p1000" },
        { "a part of a composite", [](InspectorFixture& f) { return f.Port("Big", "pair/a"); }, "a" },
        { "a byte of an asset reference",
          [](InspectorFixture& f) {
              PortDescriptorAccessor port = f.Port("Big", "ref");
              // Steps down to the first child until a port has none. The write thus hits a leaf
              // that has no row of its own, and the change must find its way up to the row of ref.
              for (PortDescriptorIterator parts = port.GetChildPorts(); !parts.IsDone(); parts = port.GetChildPorts())
                  port = parts.Get();
              return port;
          },
          "ref" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows are marked again for each case, since the case before has left a real value in
        // one of them. The same pointers serve throughout, as these edits must not rebuild the
        // rows.
        for (CSimpleDataElement* row : rows)
            row->SetValueString("stale");
        const PortDescriptorAccessor port = c.port(fixture);
        ASSERT_TRUE(port.IsValid());
        // Starting from the port's own value keeps its type, so the text "7" is read as a float
        // for the first two cases and as the type of the leaf for the last.
        CSimpleValue value = port.GetValue();
        value.SetFromStringRepresentation("7", value.GetType());
        ASSERT_TRUE(fixture.Modifier().AddNodeOverrideValue(port, value, &fixture.m_manager));
        // Collected with no delivery in between, so the refresh has to happen during the edit.
        std::vector<std::string> fresh;
        for (CSimpleDataElement* row : rows) {
            if (row->GetValueString() != "stale")
                fresh.push_back(PortName(row));
        }
        // Comparing the whole list catches both failures: a changed port whose row was left alone
        // gives an empty list, and a refresh that reaches too far gives extra names.
        EXPECT_EQ(fresh, std::vector<std::string>{ c.row });
    }
}
