// CompoundModifierAccessor: every change is one command that undo reverts exactly; checks and the guard.
#include "graphfixture.h"

#include "applicationcomplexcommandmaker.h"
#include "ccommandmergescope.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>

namespace torvo {
namespace datamodel {
namespace test {
namespace {

// Float, Int, Text and Bool each fill a fresh value through one typed setter, so the helper chosen
// fixes the type of the value and not just its number. The refusal tests depend on that: Int(1)
// offered to the float port "gain" must be turned down, although Float(1) would fit.
CSimpleValue Float(float number)
{
    CSimpleValue value;
    value.SetFloatValue(number);
    return value;
}

CSimpleValue Int(int number)
{
    CSimpleValue value;
    value.SetInt32Value(number);
    return value;
}

CSimpleValue Text(const std::string& text)
{
    CSimpleValue value;
    value.SetStringValue(text);
    return value;
}

CSimpleValue Bool(bool flag)
{
    CSimpleValue value;
    value.SetBoolValue(flag);
    return value;
}

// One named edit. The lambda gets the fixture, a modifier and a manager, looks up its ports only
// when called, and returns whether the modifier accepted the edit. It holds no state from an
// earlier run, so the same case can be played on many fresh graphs, and a null manager plays it
// without recording.
struct ChangeCase {
    const char* name;
    std::function<bool(GraphWithUndo&, CompoundModifierAccessor&, pkf::fwk::ICommandManager*)> change;
};

// Every kind of change, each valid on a fresh small graph.
std::vector<ChangeCase> ValidChanges()
{
    using F = GraphWithUndo;
    using M = CompoundModifierAccessor;
    using C = pkf::fwk::ICommandManager;
    // Three tests run this table: undo and redo, changes without a manager, and the refusing
    // guard. A new entry must therefore succeed on an untouched small graph and also alter its
    // JSON, since the undo test rejects a change that leaves the text the same. Entries may not
    // depend on each other, because every one gets its own fixture.
    return {
        {"set the override value of an overridden port",
         [](F& f, M& m, C* c) { return m.SetPortValue(f.Port("Mixer", "gain"), Float(2), c); }},
        {"set text", [](F& f, M& m, C* c) { return m.SetPortValue(f.Port("Mixer", "label"), Text("new"), c); }},
        {"set sub-port value",
         [](F& f, M& m, C* c) { return m.SetPortValue(f.Port("Mixer", "offset/m_x"), Float(-1), c); }},
        {"add override",
         [](F& f, M& m, C* c) { return m.AddNodeOverrideValue(f.Port("Mixer", "enabled"), Bool(false), c); }},
        {"replace override",
         [](F& f, M& m, C* c) { return m.AddNodeOverrideValue(f.Port("Mixer", "gain"), Float(0.75f), c); }},
        {"remove override", [](F& f, M& m, C* c) { return m.RemoveNodeOverrideValue(f.Port("Mixer", "gain"), c); }},
        {"lock port", [](F& f, M& m, C* c) { return m.SetPortState(f.Port("Mixer", "gain"), 1, c); }},
        {"unhide sub-port", [](F& f, M& m, C* c) { return m.SetPortState(f.Port("Mixer", "pair/m_inner"), 0, c); }},
        {"grow array",
         [](F& f, M& m, C* c) { return m.SetNodeDynamicPortSize(f.Port("Mixer", "samples"), 5, c); }},
        {"shrink array",
         [](F& f, M& m, C* c) { return m.SetNodeDynamicPortSize(f.Port("Mixer", "samples"), 1, c); }},
        {"empty array",
         [](F& f, M& m, C* c) { return m.SetNodeDynamicPortSize(f.Port("Mixer", "samples"), 0, c); }},
        {"add node", [](F&, M& m, C* c) { return m.AddNode("Added", NodeAccessor::eSetData, c).IsValid(); }},
        {"remove connected node", [](F& f, M& m, C* c) { return m.RemoveNode(f.Node("Mixer"), c); }},
        {"remove first node", [](F& f, M& m, C* c) { return m.RemoveNode(f.Node("Source"), c); }},
        {"add port",
         [](F& f, M& m, C* c) { return m.AddPort(f.Node("Source"), "extra", "vector3", true, false, c).IsValid(); }},
        {"add alternate port",
         [](F& f, M& m, C* c) {
             return m.AddPort(f.Node("Mixer"), "compact", kQualityKey, true, true, c).IsValid();
         }},
        {"remove connected port", [](F& f, M& m, C* c) { return m.RemovePort(f.Port("Mixer", "level"), c); }},
        {"remove alternate port", [](F& f, M& m, C* c) { return m.RemovePort(f.Port("Mixer", "amount"), c); }},
        {"connect structures",
         [](F& f, M& m, C* c) {
             return m.AddConnection(f.Port("Source", "position"), f.Port("Mixer", "offset"), c).IsValid();
         }},
        {"connect to a sub-port",
         [](F& f, M& m, C* c) {
             return m.AddConnection(f.Port("Source", "level"), f.Port("Mixer", "samples/[1]"), c).IsValid();
         }},
        {"disconnect",
         [](F& f, M& m, C* c) { return m.RemoveConnection(f.Main().GetConnections().Get(), c); }},
        {"change type of a connected port",
         [](F& f, M& m, C* c) { return m.SetPortType(f.Port("Mixer", "level"), "vector3", c); }},
        {"change structure to simple",
         [](F& f, M& m, C* c) { return m.SetPortType(f.Port("Mixer", "pair"), "int32", c); }},
        {"set reference",
         [](F& f, M& m, C* c) { return m.SetNodeReference(f.Node("Mixer"), f.graph->FindCompound("Other"), c); }},
    };
}

// Takes the JSON before and after the change, then walks undo, redo, undo and compares the whole
// text at each stop. The second undo shows that a redone command can still be taken back exactly,
// which a single undo would not show.
TEST(ModifierUndo, EveryChangeIsOneCommandThatUndoRevertsExactly)
{
    for (const ChangeCase& testCase : ValidChanges()) {
        SCOPED_TRACE(testCase.name);
        GraphWithUndo fixture;
        CompoundModifierAccessor modifier = fixture.Modifier();
        ASSERT_TRUE(modifier.Initialize());
        const std::string before = fixture.Json();
        ASSERT_TRUE(testCase.change(fixture, modifier, &fixture.manager));
        // One request must give one command even where it touches several things, as when a
        // connected node is removed. With two commands on the stack, a single undo would leave the
        // graph half restored.
        EXPECT_EQ(fixture.stack.count(), 1);
        const std::string after = fixture.Json();
        // Without this check a change that returned true and did nothing would pass, since undo
        // and redo would then compare equal texts.
        EXPECT_NE(after, before);
        fixture.stack.undo();
        EXPECT_EQ(fixture.Json(), before);
        fixture.stack.redo();
        EXPECT_EQ(fixture.Json(), after);
        fixture.stack.undo();
        EXPECT_EQ(fixture.Json(), before);
    }
}

// Random changes, undos and redos on one graph: after every step the graph
// equals the snapshot taken at that point of the history.
class RandomEditor {
public:
    // The seed alone decides the walk, so a failure traced to a seed and step can be repeated with
    // the same build.
    explicit RandomEditor(unsigned seed)
        : m_random(seed)
    {
    }
    // Both counters grow only for steps that took effect: a refused change, or an undo with
    // nothing to undo, is not counted. The test reads them to see that the walk did real work.
    int changes = 0;
    int replays = 0;

    // Records the starting graph as snapshot 0 before any step, so that the snapshot number and
    // the undo stack's index mean the same point in history from the start.
    void Run(int steps)
    {
        m_history.push_back(m_fixture.Json());
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            // Of the ten outcomes, 0 and 1 undo, 2 redoes and 3 to 9 change the graph, so about 70
            // percent of the steps are edits. The mix lets new edits often land after an undo,
            // where the redo steps have to be dropped.
            int choice = Pick(10);
            if (choice < 2)
                Replay(true);
            else if (choice == 2)
                Replay(false);
            else
                Change();
            // A failed ASSERT in Replay or Change only returns from that method. The loop has to
            // look for the failure itself, or it would go on with a graph and history that no
            // longer agree.
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

private:
    // Gives 0 to count - 1. The count must be above zero, since the remainder by zero is
    // undefined; PickFrom tests for an empty list before it calls this.
    int Pick(int count) { return static_cast<int>(m_random() % static_cast<unsigned>(count)); }

    // Moves one step through the stack if it can and returns quietly if it cannot, which is normal
    // at either end of the history.
    void Replay(bool undo)
    {
        if (undo ? !m_fixture.stack.canUndo() : !m_fixture.stack.canRedo())
            return;
        undo ? m_fixture.stack.undo() : m_fixture.stack.redo();
        ++replays;
        // The stack's index is the number of commands now applied, and it picks the snapshot.
        // After three changes and one undo the index is 2, so the graph must equal m_history[2].
        ASSERT_EQ(m_fixture.Json(), m_history[static_cast<std::size_t>(m_fixture.stack.index())]);
    }

    // Adds the port first and then descends into its children, all into the caller's one list, so
    // nested members at every depth can be picked as well.
    void Collect(const PortDescriptorAccessor& port, std::vector<PortDescriptorAccessor>& ports)
    {
        ports.push_back(port);
        for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next())
            Collect(it.Get(), ports);
    }

    // Walks the live graph on each call instead of keeping a list, because any edit, undo or redo
    // may have added or removed ports since the last one. Ports of the alternate list are included
    // in both modes.
    std::vector<PortDescriptorAccessor> Ports(bool topLevelOnly)
    {
        std::vector<PortDescriptorAccessor> ports;
        for (NodeIterator nodes = m_fixture.Main().GetNodes(); !nodes.IsDone(); nodes.Next()) {
            // The loop variable is a copy on purpose: elements of a braced list are const, and
            // Next() has to advance the iterator.
            for (PortDescriptorIterator it : {nodes.Get().GetPorts(), nodes.Get().GetAlternatePorts()}) {
                for (; !it.IsDone(); it.Next()) {
                    if (topLevelOnly)
                        ports.push_back(it.Get());
                    else
                        Collect(it.Get(), ports);
                }
            }
        }
        return ports;
    }

    // An empty list yields a default accessor, which is passed on to the modifier as a request it
    // must refuse. That happens in the walk when, for example, no connections are left, and Change
    // then checks that nothing moved.
    template <class A>
    A PickFrom(const std::vector<A>& items)
    {
        return items.empty() ? A() : items[static_cast<std::size_t>(Pick(static_cast<int>(items.size())))];
    }

    std::vector<NodeAccessor> Nodes()
    {
        std::vector<NodeAccessor> nodes;
        for (NodeIterator it = m_fixture.Main().GetNodes(); !it.IsDone(); it.Next())
            nodes.push_back(it.Get());
        return nodes;
    }

    // Makes a value of the type asked for, so that a write is not turned down merely for a wrong
    // type. Types without a case of their own are parsed from the text "0", "1" or "2".
    CSimpleValue RandomValue(int valueType)
    {
        CSimpleValue value;
        switch (valueType) {
        case CSimpleValue::eBool:
            value.SetBoolValue(Pick(2) == 1);
            break;
        case CSimpleValue::eFloat:
            // Pick(2000) - 1000 runs from -1000 to 999, which gives -125 to 124.875 in steps of
            // 0.125. Eighths are exact in binary floating point, so no rounding enters the value
            // here.
            value.SetFloatValue(static_cast<float>(Pick(2000) - 1000) / 8.0f);
            break;
        case CSimpleValue::eString:
            value.SetStringValue("text " + std::to_string(Pick(100)));
            break;
        default:
            value.SetFromStringRepresentation(std::to_string(Pick(3)), valueType);
            break;
        }
        return value;
    }

    // Tries one of twelve kinds of change with random arguments and passes on the modifier's
    // answer. Many requests are meant to be unfit, such as a connection between two unrelated
    // ports, so false is an ordinary result and not a test failure.
    bool TryChange()
    {
        GraphWithUndo& f = m_fixture;
        CompoundModifierAccessor m = f.Modifier();
        pkf::fwk::ICommandManager* c = &f.manager;
        const char* types[] = {"float", "vector3", "bool", kFloatListKey, kQualityAliasKey, kPairKey};
        // Half of the picks are limited to top-level ports. RemovePort and SetPortType refuse
        // sub-ports, so drawing from the full list alone would make those two kinds of change
        // succeed less often.
        PortDescriptorAccessor port = PickFrom(Ports(Pick(2) == 0));
        switch (Pick(12)) {
        case 0:
            return m.SetPortValue(port, RandomValue(port.GetValue().GetType()), c);
        case 1:
            return m.AddNodeOverrideValue(port, RandomValue(port.GetValue().GetType()), c);
        case 2:
            return m.RemoveNodeOverrideValue(port, c);
        case 3:
            return m.SetPortState(port, Pick(3), c);
        case 4:
            // Sizes 0 to 5 cover emptying, shrinking and growing an array. A port that is not an
            // array makes the request a refusal.
            return m.SetNodeDynamicPortSize(port, static_cast<std::uint64_t>(Pick(6)), c);
        case 5:
            // The counter goes up even when the request is refused or later undone, so a generated
            // name is not offered twice and a duplicate name does not become a cause of refusal.
            return m.AddNode("node" + std::to_string(m_names++), Pick(3), c).IsValid();
        case 6:
            return m.RemoveNode(PickFrom(Nodes()), c);
        case 7:
            return m.AddPort(PickFrom(Nodes()), "port" + std::to_string(m_names++), types[Pick(6)], Pick(2) == 0,
                             Pick(4) == 0, c)
                .IsValid();
        case 8:
            return m.RemovePort(port, c);
        case 9:
            return m.AddConnection(PickFrom(Ports(false)), port, c).IsValid();
        // Two kinds of change share this case and each gets half of its picks: removing a random
        // connection, or setting a node's reference. The reference is either "Other" or an empty
        // accessor, which clears it.
        case 10: {
            std::vector<ConnectionAccessor> connections;
            for (ConnectionIterator it = f.Main().GetConnections(); !it.IsDone(); it.Next())
                connections.push_back(it.Get());
            if (Pick(2) == 0)
                return m.RemoveConnection(PickFrom(connections), c);
            return m.SetNodeReference(PickFrom(Nodes()), Pick(2) ? f.graph->FindCompound("Other") : CompoundAccessor(), c);
        }
        default:
            return m.SetPortType(port, types[Pick(6)], c);
        }
    }

    // Runs one attempt and checks both outcomes. A refusal must leave the command count and the
    // JSON as they were; a success must move the stack by exactly one and gets a new snapshot.
    void Change()
    {
        const std::string before = m_fixture.Json();
        const int count = m_fixture.stack.count();
        const int index = m_fixture.stack.index();
        if (!TryChange()) {
            ASSERT_EQ(m_fixture.stack.count(), count);
            ASSERT_EQ(m_fixture.Json(), before);
            return;
        }
        // The index is compared and not the count, because a change made after undos drops the
        // redo steps. With 5 commands and index 2, the new command brings the index to 3 and the
        // count down to 3.
        ASSERT_EQ(m_fixture.stack.index(), index + 1);
        ++changes;
        // Drops the snapshots of the redo steps that the new command replaced. At index 2, entries
        // 0 to 2 stay and the new state becomes entry 3, matching the stack's new index.
        m_history.resize(static_cast<std::size_t>(index) + 1);
        m_history.push_back(m_fixture.Json());
    }

    GraphWithUndo m_fixture;
    std::mt19937 m_random;
    // Entry i is the JSON with i commands applied, so the list is one longer than the stack's
    // command count. Replay reads it by index, and Change must keep the two in step.
    std::vector<std::string> m_history;
    int m_names = 0;
};

// Each seed runs 400 steps, of which about 280 try a change and 120 an undo or redo. The limits of
// 100 and 20 sit well below that, leaving room for refused changes and for replays at the ends of
// the stack.
TEST(ModifierUndo, RandomChangesUndosAndRedosAlwaysMatchTheHistory)
{
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RandomEditor editor(seed);
        editor.Run(400);
        // The walk must really edit and replay, or it proves nothing.
        EXPECT_GT(editor.changes, 100);
        EXPECT_GT(editor.replays, 20);
    }
}

// Plays each case on two separate fixtures, once with the manager and once with null, and expects
// the same JSON. This holds the direct path and the recorded path to one result; the direct one
// must also leave the stack empty.
TEST(ModifierUndo, WithoutAManagerChangesApplyAtOnceWithoutHistory)
{
    for (const ChangeCase& testCase : ValidChanges()) {
        SCOPED_TRACE(testCase.name);
        GraphWithUndo recorded;
        CompoundModifierAccessor recordedModifier = recorded.Modifier();
        ASSERT_TRUE(testCase.change(recorded, recordedModifier, &recorded.manager));
        GraphWithUndo direct;
        CompoundModifierAccessor directModifier = direct.Modifier();
        ASSERT_TRUE(testCase.change(direct, directModifier, nullptr));
        EXPECT_EQ(direct.Json(), recorded.Json());
        EXPECT_EQ(direct.stack.count(), 0);
    }
}

TEST(ModifierUndo, AComplexCommandUndoesAllItsWritesAtOnce)
{
    GraphWithUndo fixture;
    const std::string before = fixture.Json();
    CompoundModifierAccessor modifier = fixture.Modifier();
    {
        // The group collects the commands made while it lives and closes at the end of the inner
        // block, so the stack can be checked only after that brace. The single command carries the
        // group's name and not the names of the two writes.
        pkf::fwk::ApplicationComplexCommandMaker group(&fixture.manager, "Set UID");
        ASSERT_TRUE(modifier.SetPortValue(fixture.Port("Mixer", "samples/[0]"), Float(10), &fixture.manager));
        ASSERT_TRUE(modifier.SetPortValue(fixture.Port("Mixer", "samples/[1]"), Float(20), &fixture.manager));
    }
    EXPECT_EQ(fixture.stack.count(), 1);
    EXPECT_EQ(fixture.stack.text(0).toStdString(), "Set UID");
    fixture.stack.undo();
    EXPECT_EQ(fixture.Json(), before);
}

// The slashes of a port path become dots after the node's name, and an array element keeps its
// brackets. Set and override commands end with the value, a resize does not. Writing to the
// overridden "gain" is still named "Set", not "Override".
TEST(ModifierUndo, CommandsNameThePortTheyChange)
{
    GraphWithUndo fixture;
    CompoundModifierAccessor modifier = fixture.Modifier();
    ASSERT_TRUE(modifier.SetPortValue(fixture.Port("Mixer", "gain"), Float(2), &fixture.manager));
    ASSERT_TRUE(modifier.AddNodeOverrideValue(fixture.Port("Mixer", "samples/[1]"), Float(3), &fixture.manager));
    ASSERT_TRUE(modifier.SetNodeDynamicPortSize(fixture.Port("Mixer", "samples"), 4, &fixture.manager));
    ASSERT_EQ(fixture.stack.count(), 3);
    EXPECT_EQ(fixture.stack.text(0).toStdString(), "Set Mixer.gain to 2");
    EXPECT_EQ(fixture.stack.text(1).toStdString(), "Override Mixer.samples.[1] to 3");
    EXPECT_EQ(fixture.stack.text(2).toStdString(), "Resize Mixer.samples");
}

// A port of the bundled sample's compound by node and a path of names.
PortDescriptorAccessor SamplePort(const CompoundAccessor& scene, const std::string& node, const std::string& path)
{
    return PortAtPath(scene.FindNode(node), path);
}

// Command names show labels and not raw member names: the path "material/m_roughness" appears as
// "material.roughness", and "m_entry" as "entry". Text values are quoted and numbers are not.
TEST(ModifierUndo, CommandNamesUseTheRowLabels)
{
    std::ifstream file(SamplePath(), std::ios::binary);
    // The extra parentheses around the first argument are needed. Without them the line would
    // declare a function named json instead of reading the file.
    const std::string json((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    GraphWithUndo fixture(json);
    ASSERT_TRUE(fixture.graph);
    const CompoundAccessor scene = fixture.graph->FindCompound("Scene");
    CompoundModifierAccessor modifier(scene);
    CSimpleValue text;
    text.SetStringValue("Volume");

    struct NameCase {
        const char* expected;
        std::function<bool()> edit;
    };
    // The edits run in this order on one shared fixture, each on the graph the earlier ones left.
    // The lambdas capture by reference, so the fixture, scene, modifier and text must outlive the
    // table.
    const NameCase cases[] = {
        {"Set Write tempo.entry to \"Volume\"",
         [&] { return modifier.SetPortValue(SamplePort(scene, "Write tempo", "m_entry"), text, &fixture.manager); }},
        {"Remove override of Mixer.material.roughness",
         [&] {
             return modifier.RemoveNodeOverrideValue(SamplePort(scene, "Mixer", "material/m_roughness"),
                                                     &fixture.manager);
         }},
        {"Override Mixer.offset.x to 3",
         [&] { return modifier.AddNodeOverrideValue(SamplePort(scene, "Mixer", "m_offset/m_x"), Float(3), &fixture.manager); }},
        {"Set Mixer.material.tint.red to 1",
         [&] { return modifier.SetPortValue(SamplePort(scene, "Mixer", "material/m_tint/m_red"), Float(1), &fixture.manager); }},
        {"Set Mixer.gain to 1", [&] { return modifier.SetPortValue(SamplePort(scene, "Mixer", "gain"), Float(1), &fixture.manager); }},
        {"Set UID",
         [&] {
             // The result is computed before the group is destroyed, and the group closes as the
             // lambda returns. The caller therefore already sees the finished command when it
             // counts the stack.
             pkf::fwk::ApplicationComplexCommandMaker group(&fixture.manager, "Set UID");
             CSimpleValue byte;
             byte.SetUInt8Value(1);
             return modifier.SetChildPortValues(SamplePort(scene, "Mixer", "preset/m_objectId/m_bytes"), {byte},
                                                &fixture.manager);
         }},
        {"Set Default material.tint.red to 0.5",
         [&] {
             // This value belongs to the graph and not to a node's port, so it is written through
             // the accessor's own modifier. Members are reached by position: the third one, then
             // its first, which ties the case to the member order in the sample.
             const DataAccessor red = fixture.graph->FindValue("Default material").GetMemberAt(2).GetMemberAt(0);
             // The caller owns the returned modifier, hence the unique_ptr. A null one makes the
             // edit return false and fail the assertion instead of being dereferenced.
             std::unique_ptr<IModifier> writer(red.GetModifier());
             return writer && writer->WriteValue(Float(0.5), &fixture.manager);
         }},
    };
    for (const NameCase& name : cases) {
        SCOPED_TRACE(name.expected);
        // The count before the edit is also the index of the command about to be added: with 3
        // commands on the stack, the new one is text(3).
        const int before = fixture.stack.count();
        ASSERT_TRUE(name.edit());
        ASSERT_EQ(fixture.stack.count(), before + 1);
        EXPECT_EQ(fixture.stack.text(before).toStdString(), name.expected);
    }
}

// Steps recorded under one gesture key merge into the last step done; the
// merged step undoes at once, and steps that come back leave none.
TEST(ModifierUndo, StepsOfOneGestureMergeIntoOneCommand)
{
    struct MergeCase {
        const char* name;
        std::vector<std::pair<std::string, float>> steps; // key ("" none), gain written
        std::vector<std::string> history;
    };
    // "gain" starts with an override of 0.5. Writing 2 and then 0.5 under one key thus merges into
    // a command with no effect, which leaves the stack empty, and a later write of 3 begins a new
    // command. A write without a key also splits a gesture: 2, 3 and 4 stay three commands
    // although the first and last share "a".
    const MergeCase cases[] = {
        {"one gesture", {{"a", 2}, {"a", 3}, {"a", 4}}, {"Set Mixer.gain to 4"}},
        {"two gestures", {{"a", 2}, {"a", 3}, {"b", 4}}, {"Set Mixer.gain to 3", "Set Mixer.gain to 4"}},
        {"a step of no gesture between", {{"a", 2}, {"", 3}, {"a", 4}},
         {"Set Mixer.gain to 2", "Set Mixer.gain to 3", "Set Mixer.gain to 4"}},
        {"back where it started", {{"a", 2}, {"a", 0.5f}}, {}},
        {"back, then on", {{"a", 2}, {"a", 0.5f}, {"a", 3}}, {"Set Mixer.gain to 3"}},
    };
    for (const MergeCase& merge : cases) {
        SCOPED_TRACE(merge.name);
        GraphWithUndo fixture;
        CompoundModifierAccessor modifier = fixture.Modifier();
        const std::string before = fixture.Json();
        for (const auto& step : merge.steps) {
            // The pointer is declared outside the if so that an opened scope lasts through the
            // write below. Every step opens a scope of its own, so merging rests on equal keys and
            // not on one scope staying open.
            std::unique_ptr<pkf::fwk::CCommandMergeScope> scope;
            if (!step.first.empty())
                scope.reset(new pkf::fwk::CCommandMergeScope(&fixture.manager, step.first));
            ASSERT_TRUE(modifier.SetPortValue(fixture.Port("Mixer", "gain"), Float(step.second), &fixture.manager));
        }
        ASSERT_EQ(fixture.stack.count(), static_cast<int>(merge.history.size()));
        for (std::size_t index = 0; index < merge.history.size(); ++index)
            EXPECT_EQ(fixture.stack.text(static_cast<int>(index)).toStdString(), merge.history[index]);
        // Undoing all that is left must reach the starting graph. A merged command that remembered
        // a middle value, such as 2 in the run 2, 3, 4, would stop short of it.
        while (fixture.stack.canUndo())
            fixture.stack.undo();
        EXPECT_EQ(fixture.Json(), before);
    }
}

TEST(ModifierUndo, AStepAfterASaveOrAnUndoStartsANewCommand)
{
    GraphWithUndo fixture;
    CompoundModifierAccessor modifier = fixture.Modifier();
    const PortDescriptorAccessor gain = fixture.Port("Mixer", "gain");
    // Each call opens and closes a scope with the same key, so back-to-back calls would normally
    // merge. Only the save or the undo between them can be what keeps them apart.
    const auto step = [&](float value) {
        pkf::fwk::CCommandMergeScope scope(&fixture.manager, "a");
        return modifier.SetPortValue(gain, Float(value), &fixture.manager);
    };
    ASSERT_TRUE(step(2));
    fixture.stack.setClean(); // a save
    ASSERT_TRUE(step(3));
    // Merging the write of 3 into the first command would change the very step the save mark
    // stands on, so a second command is required.
    EXPECT_EQ(fixture.stack.count(), 2);
    fixture.stack.undo();
    ASSERT_TRUE(step(4)); // replaces the undone step, merges with nothing
    ASSERT_EQ(fixture.stack.count(), 2);
    EXPECT_EQ(fixture.stack.text(1).toStdString(), "Set Mixer.gain to 4");
    fixture.stack.undo();
    // Going back from 4 must give 2. Had the last write merged into the first command, this undo
    // would have skipped 2 and restored the starting value.
    EXPECT_EQ(gain.GetValue().GetStringRepresentation(-1), "2");
}

// A port value write replaces the override value of an overridden port and
// the own value of any other; removing the override still brings the own value back.
TEST(ModifierChanges, APortWriteKeepsAnOverrideAndReplacesItsValue)
{
    struct WriteCase {
        const char* port;
        bool overridden;
        CSimpleValue written;
        const char* ownAfter;
    };
    // "gain" has an own value of 1 beneath its override, so writing 0.9 changes what the port
    // shows while the own value stays "1". The other two have no override, so the write lands in
    // the own value itself.
    const WriteCase cases[] = {
        {"gain", true, Float(0.9f), "1"},
        {"level", false, Float(0.9f), "0.9"},
        {"offset/m_x", false, Float(-2), "-2"},
    };
    for (const WriteCase& write : cases) {
        SCOPED_TRACE(write.port);
        GraphWithUndo fixture;
        CompoundModifierAccessor modifier = fixture.Modifier();
        PortDescriptorAccessor port = fixture.Port("Mixer", write.port);
        // Confirms that the fixture still matches the table. If "gain" lost its override, the case
        // would silently test the other path.
        ASSERT_EQ(port.HasNodeOverrideValue(false), write.overridden);
        const std::string before = fixture.Json();
        ASSERT_TRUE(modifier.SetPortValue(port, write.written, &fixture.manager));
        EXPECT_EQ(port.GetValue(), write.written);
        EXPECT_EQ(port.HasNodeOverrideValue(false), write.overridden);
        EXPECT_EQ(port.GetOwnValue().GetStringRepresentation(-1), write.ownAfter);
        if (write.overridden) {
            ASSERT_TRUE(modifier.RemoveNodeOverrideValue(port, &fixture.manager));
            EXPECT_EQ(port.GetValue().GetStringRepresentation(-1), write.ownAfter);
            // Removing the override was a second command. This undo takes back only that one; the
            // undo after the block, shared by all cases, takes back the write.
            fixture.stack.undo();
        }
        fixture.stack.undo();
        EXPECT_EQ(fixture.Json(), before);
    }
}

// All steps work on one graph and build on each other, so their order matters: the array grown
// here is the one later connected to and shrunk.
TEST(ModifierChanges, ShowTheirEffect)
{
    GraphWithUndo fixture;
    CompoundModifierAccessor modifier = fixture.Modifier();
    PortDescriptorAccessor gain = fixture.Port("Mixer", "gain");
    const CSimpleValue own = gain.GetOwnValue();
    ASSERT_TRUE(gain.HasNodeOverrideValue(false));
    ASSERT_TRUE(modifier.SetPortValue(gain, Float(2), &fixture.manager));
    EXPECT_TRUE(gain.HasNodeOverrideValue(false)); // the override takes the written value
    EXPECT_EQ(gain.GetValue().GetDoubleValue(), 2.0);
    EXPECT_EQ(gain.GetOwnValue(), own);

    PortDescriptorAccessor samples = fixture.Port("Mixer", "samples");
    ASSERT_TRUE(modifier.SetNodeDynamicPortSize(samples, 5, &fixture.manager));
    EXPECT_EQ(samples.GetArraySize(), 5u);
    EXPECT_EQ(fixture.Port("Mixer", "samples/[2]").GetValue().GetDoubleValue(), 3.0); // kept
    EXPECT_EQ(fixture.Port("Mixer", "samples/[4]").GetValue().GetDoubleValue(), 0.0); // the default
    // The largest size is itself allowed; the refusal test uses one more. With no manager this
    // resize is not on the stack, and the single undo further down does not reach back past it.
    EXPECT_TRUE(modifier.SetNodeDynamicPortSize(samples, CompoundModifierAccessor::kMaxDynamicArraySize, nullptr));
    EXPECT_EQ(samples.GetArraySize(), CompoundModifierAccessor::kMaxDynamicArraySize);

    PortDescriptorAccessor pair = fixture.Port("Mixer", "pair");
    ASSERT_TRUE(modifier.SetPortType(pair, "int32", &fixture.manager));
    EXPECT_EQ(pair.GetKind(), 1);
    EXPECT_EQ(pair.GetValue().GetType(), CSimpleValue::eInt32);
    EXPECT_EQ(pair.GetChildPorts().GetCount(), 0u);

    NodeAccessor mixer = fixture.Node("Mixer");
    ASSERT_TRUE(modifier.SetNodeReference(mixer, fixture.graph->FindCompound("Other"), &fixture.manager));
    EXPECT_EQ(mixer.GetReference().GetName(), "Other");
    ASSERT_TRUE(modifier.SetNodeReference(mixer, CompoundAccessor(), &fixture.manager));
    EXPECT_FALSE(mixer.GetReference().IsValid());

    // Removing a connected array element takes its connection along, and undo brings it back.
    ConnectionAccessor connection = modifier.AddConnection(fixture.Port("Source", "level"),
                                                           fixture.Port("Mixer", "samples/[3]"), &fixture.manager);
    ASSERT_TRUE(connection.IsValid());
    const std::string connected = fixture.Json();
    // Shrinking to 2 removes elements [2] and up, among them the connected [3]. The accessor held
    // from before turns invalid and, after the undo, valid again without being fetched anew.
    ASSERT_TRUE(modifier.SetNodeDynamicPortSize(samples, 2, &fixture.manager));
    EXPECT_FALSE(connection.IsValid());
    fixture.stack.undo();
    EXPECT_TRUE(connection.IsValid());
    EXPECT_EQ(fixture.Json(), connected);
}

// Every request must fail as a whole: a false result, no command and identical JSON. Each case
// gets a fresh fixture, so a partial change cannot hide behind an earlier one.
TEST(ModifierChecks, BadRequestsChangeNothing)
{
    using F = GraphWithUndo;
    using M = CompoundModifierAccessor;
    using C = pkf::fwk::ICommandManager;
    const ChangeCase cases[] = {
        {"value of another type",
         [](F& f, M& m, C* c) { return m.SetPortValue(f.Port("Mixer", "gain"), Int(1), c); }},
        {"invalid value", [](F& f, M& m, C* c) { return m.SetPortValue(f.Port("Mixer", "gain"), CSimpleValue(), c); }},
        {"value on a structure",
         [](F& f, M& m, C* c) { return m.SetPortValue(f.Port("Mixer", "offset"), Float(1), c); }},
        {"value on an empty port", [](F&, M& m, C* c) { return m.SetPortValue(PortDescriptorAccessor(), Float(1), c); }},
        {"value on a node", [](F& f, M& m, C* c) {
             return m.SetPortValue(PortDescriptorAccessor(f.Node("Mixer")), Float(1), c);
         }},
        {"override of another type",
         [](F& f, M& m, C* c) { return m.AddNodeOverrideValue(f.Port("Mixer", "enabled"), Int(1), c); }},
        {"remove a missing override",
         [](F& f, M& m, C* c) { return m.RemoveNodeOverrideValue(f.Port("Mixer", "enabled"), c); }},
        {"array too large",
         [](F& f, M& m, C* c) {
             return m.SetNodeDynamicPortSize(f.Port("Mixer", "samples"), M::kMaxDynamicArraySize + 1, c);
         }},
        {"negative size wrapped",
         [](F& f, M& m, C* c) {
             // -1 converts to 18446744073709551615 in the unsigned parameter, so a negative size
             // arrives as a huge one and must be stopped by the upper limit.
             return m.SetNodeDynamicPortSize(f.Port("Mixer", "samples"), static_cast<std::uint64_t>(-1), c);
         }},
        {"resize a non-array",
         [](F& f, M& m, C* c) { return m.SetNodeDynamicPortSize(f.Port("Mixer", "offset"), 2, c); }},
        {"unknown state", [](F& f, M& m, C* c) { return m.SetPortState(f.Port("Mixer", "gain"), 3, c); }},
        {"negative state", [](F& f, M& m, C* c) { return m.SetPortState(f.Port("Mixer", "gain"), -1, c); }},
        {"duplicate node name", [](F&, M& m, C* c) { return m.AddNode("Mixer", 0, c).IsValid(); }},
        {"empty node name", [](F&, M& m, C* c) { return m.AddNode("", 0, c).IsValid(); }},
        {"node name with slash", [](F&, M& m, C* c) { return m.AddNode("a/b", 0, c).IsValid(); }},
        {"unknown node kind", [](F&, M& m, C* c) { return m.AddNode("New", 3, c).IsValid(); }},
        {"remove an empty node", [](F&, M& m, C* c) { return m.RemoveNode(NodeAccessor(), c); }},
        {"duplicate port name",
         [](F& f, M& m, C* c) { return m.AddPort(f.Node("Mixer"), "gain", "float", true, false, c).IsValid(); }},
        {"port name of the alternate list",
         [](F& f, M& m, C* c) { return m.AddPort(f.Node("Mixer"), "amount", "float", true, false, c).IsValid(); }},
        {"unknown type key",
         [](F& f, M& m, C* c) {
             // The key has the form of a type key but names no known type, so it tests the lookup
             // and not the format.
             return m.AddPort(f.Node("Mixer"), "new", "00000000-0000-0000-0000-00000000FFFF", true, false, c)
                 .IsValid();
         }},
        {"remove a sub-port", [](F& f, M& m, C* c) { return m.RemovePort(f.Port("Mixer", "offset/m_x"), c); }},
        {"connect from an input",
         [](F& f, M& m, C* c) {
             return m.AddConnection(f.Port("Mixer", "gain"), f.Port("Mixer", "level"), c).IsValid();
         }},
        {"connect to an output",
         [](F& f, M& m, C* c) {
             return m.AddConnection(f.Port("Source", "level"), f.Port("Source", "level"), c).IsValid();
         }},
        {"connect different types",
         [](F& f, M& m, C* c) {
             return m.AddConnection(f.Port("Source", "level"), f.Port("Mixer", "enabled"), c).IsValid();
         }},
        {"connect a driven input",
         [](F& f, M& m, C* c) {
             // "level" of Mixer already has an incoming connection in the small graph. Types and
             // directions fit here, so the existing connection is the only ground for refusal.
             return m.AddConnection(f.Port("Source", "level"), f.Port("Mixer", "level"), c).IsValid();
         }},
        {"remove an empty connection", [](F&, M& m, C* c) { return m.RemoveConnection(ConnectionAccessor(), c); }},
        {"same type again", [](F& f, M& m, C* c) { return m.SetPortType(f.Port("Mixer", "gain"), "float", c); }},
        {"unknown new type", [](F& f, M& m, C* c) { return m.SetPortType(f.Port("Mixer", "gain"), "nonsense", c); }},
        {"retype a sub-port",
         [](F& f, M& m, C* c) { return m.SetPortType(f.Port("Mixer", "offset/m_x"), "int32", c); }},
        {"reference to a gone compound",
         [](F& f, M& m, C* c) {
             // The accessor is declared outside the block and the graph inside it, so the
             // compound's graph is destroyed before the reference is set. The modifier must notice
             // that its target no longer exists.
             CompoundAccessor gone;
             {
                 CGraph other;
                 gone = other.FindCompound("none");
                 std::string error;
                 ItemLibraryAccessor library = other.AddLibrary("L", ItemLibraryAccessor::eReadWrite, &error);
                 gone = other.AddCompound(library, ItemID("44444444-0000-4000-8000-000000000001"), "Gone", &error);
             }
             return m.SetNodeReference(f.Node("Mixer"), gone, c);
         }},
    };
    for (const ChangeCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        GraphWithUndo fixture;
        CompoundModifierAccessor modifier = fixture.Modifier();
        const std::string before = fixture.Json();
        EXPECT_FALSE(testCase.change(fixture, modifier, &fixture.manager));
        EXPECT_EQ(fixture.stack.count(), 0);
        EXPECT_EQ(fixture.Json(), before);
    }
}

// The modifier is valid for its own compound, as Initialize confirms, so the refusals come from
// the items belonging elsewhere. The default-built modifier at the end has no compound at all and
// must refuse without failing.
TEST(ModifierChecks, ItemsOfAnotherCompoundAreRefused)
{
    GraphWithUndo fixture;
    CompoundModifierAccessor other(fixture.graph->FindCompound("Other"));
    ASSERT_TRUE(other.Initialize());
    const std::string before = fixture.Json();
    EXPECT_FALSE(other.SetPortValue(fixture.Port("Mixer", "gain"), Float(1), &fixture.manager));
    EXPECT_FALSE(other.RemoveNode(fixture.Node("Mixer"), &fixture.manager));
    EXPECT_FALSE(other.RemovePort(fixture.Port("Mixer", "gain"), &fixture.manager));
    EXPECT_FALSE(other.RemoveConnection(fixture.Main().GetConnections().Get(), &fixture.manager));
    EXPECT_FALSE(other.AddPort(fixture.Node("Mixer"), "x", "float", true, false, &fixture.manager).IsValid());
    EXPECT_EQ(fixture.Json(), before);
    EXPECT_EQ(fixture.stack.count(), 0);

    CompoundModifierAccessor empty;
    EXPECT_FALSE(empty.Initialize());
    EXPECT_FALSE(empty.AddNode("X", 0, &fixture.manager).IsValid());
    empty.SetModificationCallback(nullptr); // no context: nothing to install on
    EXPECT_EQ(empty.GetModificationCallback(), nullptr);
}

// A guard with a fixed answer that keeps a record: how often it was asked, and which permission
// came with each refusal. Tests can so tell a change stopped by the guard from one rejected before
// the guard was asked.
class RecordingSink : public ICompoundModifierSink {
public:
    explicit RecordingSink(bool allow)
        : m_allow(allow)
    {
    }
    bool CanModifyCompoundCallback() override
    {
        ++asked;
        return m_allow;
    }
    void CompoundCantBeModified(ItemLibraryAccessor::Permission permission) override
    {
        refusals.push_back(permission);
    }
    int asked = 0;
    std::vector<ItemLibraryAccessor::Permission> refusals;

private:
    bool m_allow;
};

TEST(ModifierGuard, ARefusalChangesNothingAndRecordsNothing)
{
    for (const char* permission : {"readWrite", "readOnly"}) {
        // The permission is put into the JSON right after the first "name": "Test", whose text is
        // exactly 15 characters with its comma. If the spacing in the small graph changes, find
        // misses and replace throws.
        std::string json = kSmallGraph;
        json.replace(json.find("\"name\": \"Test\","), 15,
                     std::string("\"name\": \"Test\", \"permission\": \"") + permission + "\",");
        for (const ChangeCase& testCase : ValidChanges()) {
            SCOPED_TRACE(std::string(testCase.name) + " " + permission);
            GraphWithUndo fixture(json);
            RecordingSink sink(false);
            CompoundModifierAccessor modifier(fixture.Node("Mixer"));
            modifier.SetModificationCallback(&sink);
            // A modifier built over the same context shares the guard.
            UnspecifiedAccessor shared(modifier);
            // The writer starts empty and takes over the context of the first modifier, then
            // refreshes its interface pointer before Initialize. The sink was never installed on
            // it directly, so a refusal shows that the guard belongs to the context.
            CompoundModifierAccessor writer;
            writer.ResetContext(shared);
            writer.RefreshInterfacePointer();
            ASSERT_TRUE(writer.Initialize());
            EXPECT_EQ(writer.GetModificationCallback(), &sink);

            const std::string before = fixture.Json();
            EXPECT_FALSE(testCase.change(fixture, writer, &fixture.manager));
            EXPECT_EQ(fixture.Json(), before);
            EXPECT_EQ(fixture.stack.count(), 0);
            // One question and one refusal are expected for each request, however many parts of
            // the graph it would touch. The refusal reports the library's actual permission, and
            // the guard's "no" holds even when that is readWrite.
            EXPECT_EQ(sink.asked, 1);
            ASSERT_EQ(sink.refusals.size(), 1u);
            EXPECT_EQ(sink.refusals[0], std::string(permission) == "readOnly" ? ItemLibraryAccessor::eReadOnly
                                                                               : ItemLibraryAccessor::eReadWrite);
        }
    }
}

// The value of a wrong type must fail before the guard is consulted, so the count stays at 1 and
// no refusal is reported. After the guard is removed the next write succeeds without a question,
// giving two commands and still one question.
TEST(ModifierGuard, IsAskedOnceForEachGoodChangeAndNotForBadOnes)
{
    GraphWithUndo fixture;
    RecordingSink sink(true);
    CompoundModifierAccessor modifier(fixture.Main());
    modifier.SetModificationCallback(&sink);
    EXPECT_TRUE(modifier.SetPortValue(fixture.Port("Mixer", "gain"), Float(3), &fixture.manager));
    EXPECT_EQ(sink.asked, 1);
    EXPECT_FALSE(modifier.SetPortValue(fixture.Port("Mixer", "gain"), Int(3), &fixture.manager));
    EXPECT_EQ(sink.asked, 1);
    EXPECT_TRUE(sink.refusals.empty());
    modifier.SetModificationCallback(nullptr);
    EXPECT_TRUE(modifier.SetPortValue(fixture.Port("Mixer", "gain"), Float(4), &fixture.manager));
    EXPECT_EQ(sink.asked, 1);
    EXPECT_EQ(fixture.stack.count(), 2);
}

// The same write is refused while the sink lives and accepted once its block ends. Destroying a
// sink must clear it from the context, or the next change would call through a pointer to a dead
// object.
TEST(ModifierGuard, ADestroyedGuardIsTakenOffItsContext)
{
    GraphWithUndo fixture;
    CompoundModifierAccessor modifier(fixture.Main());
    {
        RecordingSink sink(false);
        modifier.SetModificationCallback(&sink);
        EXPECT_FALSE(modifier.SetPortValue(fixture.Port("Mixer", "gain"), Float(3), &fixture.manager));
    }
    EXPECT_EQ(modifier.GetModificationCallback(), nullptr);
    EXPECT_TRUE(modifier.SetPortValue(fixture.Port("Mixer", "gain"), Float(3), &fixture.manager));
}

} // namespace
} // namespace test
} // namespace datamodel
} // namespace torvo
