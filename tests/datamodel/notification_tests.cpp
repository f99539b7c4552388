// Compound notifications: what each change and its undo tell, in order; observers that go away mid-call.
#include "graphfixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace torvo {
namespace datamodel {
namespace test {
namespace {

using Events = std::vector<std::string>;
// Registering and unregistering both need this exact revision; a test below shows 26 and 28 being
// refused.
const int kRevision = CompoundAccessor::kNotificationRevision;

CSimpleValue Float(float number)
{
    CSimpleValue value;
    value.SetFloatValue(number);
    return value;
}

// Holds the expected events in order. Undo has its own list because it reverses the order as well
// as the events: what was disconnected first is connected last.
struct NotificationCase {
    const char* name;
    // Runs before the observers are registered and without a manager, so it shows neither in the
    // events nor on the undo stack.
    std::function<void(GraphWithUndo&)> prepare; // not recorded
    std::function<bool(GraphWithUndo&)> change;
    Events onChange; // also what redo tells
    Events onUndo;
};

std::vector<NotificationCase> Cases()
{
    using F = GraphWithUndo;
    auto none = [](F&) {};
    // Connects the third sample so that a later shrink to one element has a connection to remove.
    // The null manager keeps this off the stack, and the single undo then takes back the shrink.
    auto connectSample = [](F& f) {
        f.Modifier().AddConnection(f.Port("Source", "level"), f.Port("Mixer", "samples/[2]"), nullptr);
    };
    // The connection the small graph starts with, in the form the recorded events use. Changes
    // that remove or retype Mixer.level must drop it first.
    const std::string link = "Source.level->Mixer.level";
    // Values, overrides and port states share one event, OverrideChange. Where a connection is
    // involved, PreDisconnect comes first, while both ends still exist, and on undo Connect comes
    // last, once the port is back. NodeInvalidated shows <gone> because the node can no longer
    // give its name.
    return {
        {"port value", none, [](F& f) { return f.Modifier().SetPortValue(f.Port("Mixer", "gain"), Float(2), &f.manager); },
         {"OverrideChange Mixer Mixer.gain"}, {"OverrideChange Mixer Mixer.gain"}},
        {"sub-port value", none,
         [](F& f) { return f.Modifier().SetPortValue(f.Port("Mixer", "offset/m_x"), Float(2), &f.manager); },
         {"OverrideChange Mixer Mixer.offset/m_x"}, {"OverrideChange Mixer Mixer.offset/m_x"}},
        {"add override", none,
         [](F& f) { return f.Modifier().AddNodeOverrideValue(f.Port("Mixer", "level"), Float(2), &f.manager); },
         {"OverrideChange Mixer Mixer.level"}, {"OverrideChange Mixer Mixer.level"}},
        {"remove override", none,
         [](F& f) { return f.Modifier().RemoveNodeOverrideValue(f.Port("Mixer", "gain"), &f.manager); },
         {"OverrideChange Mixer Mixer.gain"}, {"OverrideChange Mixer Mixer.gain"}},
        {"port state", none, [](F& f) { return f.Modifier().SetPortState(f.Port("Mixer", "gain"), 2, &f.manager); },
         {"OverrideChange Mixer Mixer.gain"}, {"OverrideChange Mixer Mixer.gain"}},
        {"grow array", none,
         [](F& f) { return f.Modifier().SetNodeDynamicPortSize(f.Port("Mixer", "samples"), 5, &f.manager); },
         {"ArraySizeChange Mixer Mixer.samples"}, {"ArraySizeChange Mixer Mixer.samples"}},
        {"shrink a connected array", connectSample,
         [](F& f) { return f.Modifier().SetNodeDynamicPortSize(f.Port("Mixer", "samples"), 1, &f.manager); },
         {"PreDisconnect Source.level->Mixer.samples/[2]", "ArraySizeChange Mixer Mixer.samples"},
         {"ArraySizeChange Mixer Mixer.samples", "Connect Source.level->Mixer.samples/[2]"}},
        {"add node", none, [](F& f) { return f.Modifier().AddNode("Added", 0, &f.manager).IsValid(); },
         {"NodeAdded Added"}, {"NodePreRemoved Added", "NodeInvalidated <gone>"}},
        {"remove a connected node", none, [](F& f) { return f.Modifier().RemoveNode(f.Node("Mixer"), &f.manager); },
         {"PreDisconnect " + link, "NodePreRemoved Mixer", "NodeInvalidated <gone>"},
         {"NodeAdded Mixer", "Connect " + link}},
        {"add port", none,
         [](F& f) {
             return f.Modifier().AddPort(f.Node("Source"), "extra", "float", false, false, &f.manager).IsValid();
         },
         {"PortAdded Source.extra"}, {"PortPreRemoved Source.extra"}},
        {"remove a connected port", none,
         [](F& f) { return f.Modifier().RemovePort(f.Port("Mixer", "level"), &f.manager); },
         {"PreDisconnect " + link, "PortPreRemoved Mixer.level"}, {"PortAdded Mixer.level", "Connect " + link}},
        {"connect", none,
         [](F& f) {
             return f.Modifier()
                 .AddConnection(f.Port("Source", "position"), f.Port("Mixer", "offset"), &f.manager)
                 .IsValid();
         },
         {"Connect Source.position->Mixer.offset"}, {"PreDisconnect Source.position->Mixer.offset"}},
        {"disconnect", none,
         [](F& f) { return f.Modifier().RemoveConnection(f.Main().GetConnections().Get(), &f.manager); },
         {"PreDisconnect " + link}, {"Connect " + link}},
        {"retype a connected port", none,
         [](F& f) { return f.Modifier().SetPortType(f.Port("Mixer", "level"), "int32", &f.manager); },
         {"PreDisconnect " + link, "PortTypeChanged Mixer.level"}, {"PortTypeChanged Mixer.level", "Connect " + link}},
        {"reference", none,
         [](F& f) {
             return f.Modifier().SetNodeReference(f.Node("Mixer"), f.graph->FindCompound("Other"), &f.manager);
         },
         {"ReferenceChanged Mixer"}, {"ReferenceChanged Mixer"}},
    };
}

// Runs each case through change, undo and redo, clearing the events between them so that each list
// is compared on its own.
TEST(Notifications, EachChangeUndoAndRedoTellWhatTheyDo)
{
    for (const NotificationCase& testCase : Cases()) {
        SCOPED_TRACE(testCase.name);
        GraphWithUndo fixture;
        testCase.prepare(fixture);
        RecordingObserver observer;
        // Watches another compound of the same graph and must hear nothing, not even when Mixer is
        // made to refer to that compound.
        RecordingObserver elsewhere;
        ASSERT_TRUE(fixture.Main().RegisterNotification(&observer, kRevision));
        ASSERT_TRUE(fixture.graph->FindCompound("Other").RegisterNotification(&elsewhere, kRevision));
        ASSERT_TRUE(testCase.change(fixture));
        EXPECT_EQ(observer.events, testCase.onChange);
        observer.events.clear();
        fixture.stack.undo();
        EXPECT_EQ(observer.events, testCase.onUndo);
        observer.events.clear();
        fixture.stack.redo();
        EXPECT_EQ(observer.events, testCase.onChange);
        EXPECT_TRUE(elsewhere.events.empty());
        fixture.Main().UnregisterNotification(&observer, kRevision);
        fixture.graph->FindCompound("Other").UnregisterNotification(&elsewhere, kRevision);
    }
}

// Checks what an observer sees of the graph while it is told.
class StateCheckingObserver : public ICompoundNotification {
public:
    void OnNodePreRemoved(const CompoundAccessor&, const NodeAccessor& node) override
    {
        preRemovedWasValid = node.IsValid();
    }
    void OnNodeInvalidated(const CompoundAccessor&, const NodeAccessor& node) override
    {
        invalidatedWasValid = node.IsValid();
    }
    void OnNodeOverrideChange(const CompoundAccessor&, const NodeAccessor&, const PortDescriptorAccessor& port) override
    {
        // Read inside the call, so it shows whether the graph already has the new value when the
        // observer is told.
        seenValue = port.GetValue().GetDoubleValue();
    }
    // The two flags start as the opposite of what the test expects, so a callback that does not
    // come fails the test too.
    bool preRemovedWasValid = false;
    bool invalidatedWasValid = true;
    double seenValue = 0.0;
};

TEST(Notifications, PreNotificationsComeBeforeTheChangeOthersAfter)
{
    GraphWithUndo fixture;
    StateCheckingObserver observer;
    ASSERT_TRUE(fixture.Main().RegisterNotification(&observer, kRevision));
    ASSERT_TRUE(fixture.Modifier().SetPortValue(fixture.Port("Mixer", "gain"), Float(7), &fixture.manager));
    // Seeing 7 from within the callback means the write came first; after undo the same callback
    // must see the old override of 0.5.
    EXPECT_EQ(observer.seenValue, 7.0);
    fixture.stack.undo();
    EXPECT_EQ(observer.seenValue, 0.5); // the override is back
    ASSERT_TRUE(fixture.Modifier().RemoveNode(fixture.Node("Mixer"), &fixture.manager));
    EXPECT_TRUE(observer.preRemovedWasValid);
    EXPECT_FALSE(observer.invalidatedWasValid);
    fixture.Main().UnregisterNotification(&observer, kRevision);
}

TEST(NotificationRegistration, TakesOnlyRevision27AndNoDuplicates)
{
    GraphWithUndo fixture;
    RecordingObserver observer;
    CompoundAccessor main = fixture.Main();
    EXPECT_FALSE(main.RegisterNotification(&observer, 26));
    EXPECT_FALSE(main.RegisterNotification(nullptr, kRevision));
    EXPECT_FALSE(CompoundAccessor().RegisterNotification(&observer, kRevision));
    // A compound accessor can be built from a node accessor, but it does not refer to a compound,
    // so there is nothing to register on.
    EXPECT_FALSE(CompoundAccessor(fixture.Node("Mixer")).RegisterNotification(&observer, kRevision));
    EXPECT_TRUE(main.RegisterNotification(&observer, kRevision));
    EXPECT_FALSE(main.RegisterNotification(&observer, kRevision));
    // Failing with the wrong revision must leave the observer registered, which the event counted
    // below confirms.
    EXPECT_FALSE(main.UnregisterNotification(&observer, 28));
    // Observers are told of a change made without a manager too. One event, not two, shows that
    // the refused duplicate was not added.
    ASSERT_TRUE(fixture.Modifier().SetPortValue(fixture.Port("Mixer", "gain"), Float(2), nullptr));
    EXPECT_EQ(observer.events.size(), 1u); // told once
    EXPECT_TRUE(main.UnregisterNotification(&observer, kRevision));
    EXPECT_FALSE(main.UnregisterNotification(&observer, kRevision));
    ASSERT_TRUE(fixture.Modifier().SetPortValue(fixture.Port("Mixer", "gain"), Float(3), nullptr));
    EXPECT_EQ(observer.events.size(), 1u);
}

// Logs its name into a shared list; can unregister or delete observers when told.
class ActingObserver : public ICompoundNotification {
public:
    // Registers itself for its whole lifetime. The log is kept by reference, so it has to outlive
    // the observer; the tests declare it first for that reason.
    ActingObserver(std::string name, Events& log, CompoundAccessor compound)
        : m_name(std::move(name))
        , m_log(log)
        , m_compound(std::move(compound))
    {
        // Uses the member, since the parameter has been moved from by now.
        m_compound.RegisterNotification(this, kRevision);
    }
    ~ActingObserver() override { m_compound.UnregisterNotification(this, kRevision); }

    // The name is logged before any action, so the log shows who was told even if the observer
    // then deletes itself. Deleting itself comes last because the other steps read members.
    void OnNodeOverrideChange(const CompoundAccessor&, const NodeAccessor&, const PortDescriptorAccessor&) override
    {
        m_log.push_back(m_name);
        if (unregisterOther)
            m_compound.UnregisterNotification(unregisterOther, kRevision);
        if (deleteOther) {
            // The pointer is cleared before the delete, so a later call finds null and cannot
            // delete the same observer twice.
            ActingObserver* other = deleteOther;
            deleteOther = nullptr;
            delete other;
        }
        if (deleteSelf)
            delete this; // nothing of this object is touched after this line
    }

    ICompoundNotification* unregisterOther = nullptr;
    ActingObserver* deleteOther = nullptr;
    bool deleteSelf = false;

private:
    std::string m_name;
    Events& m_log;
    CompoundAccessor m_compound;
};

TEST(NotificationObservers, AreToldInRegistrationOrder)
{
    GraphWithUndo fixture;
    Events log;
    ActingObserver first("first", log, fixture.Main());
    ActingObserver second("second", log, fixture.Main());
    ActingObserver third("third", log, fixture.Main());
    ASSERT_TRUE(fixture.Modifier().SetPortValue(fixture.Port("Mixer", "gain"), Float(2), &fixture.manager));
    EXPECT_EQ(log, (Events{"first", "second", "third"}));
}

// The list of observers shrinks while it is being walked. The one after the deleted observer must
// still be told, neither skipped nor told twice.
TEST(NotificationObservers, MayDeleteThemselvesWhileTold)
{
    GraphWithUndo fixture;
    Events log;
    ActingObserver first("first", log, fixture.Main());
    // On the heap because it deletes itself; the test must not touch it after the change.
    auto* doomed = new ActingObserver("doomed", log, fixture.Main());
    doomed->deleteSelf = true;
    ActingObserver last("last", log, fixture.Main());
    ASSERT_TRUE(fixture.Modifier().SetPortValue(fixture.Port("Mixer", "gain"), Float(2), &fixture.manager));
    EXPECT_EQ(log, (Events{"first", "doomed", "last"}));
    log.clear();
    fixture.stack.undo();
    EXPECT_EQ(log, (Events{"first", "last"}));
}

// Both are removed while the first observer is being told, before their turn, so neither may be
// called in the same round. The third belongs to the first observer, which deletes it.
TEST(NotificationObservers, MayUnregisterOrDeleteOthersWhileTold)
{
    GraphWithUndo fixture;
    Events log;
    ActingObserver first("first", log, fixture.Main());
    ActingObserver second("second", log, fixture.Main());
    auto* third = new ActingObserver("third", log, fixture.Main());
    first.unregisterOther = &second;
    first.deleteOther = third;
    ASSERT_TRUE(fixture.Modifier().SetPortValue(fixture.Port("Mixer", "gain"), Float(2), &fixture.manager));
    EXPECT_EQ(log, (Events{"first"}));
}

TEST(NotificationObservers, ADeletedObserverThatForgotToUnregisterIsNeverCalled)
{
    GraphWithUndo fixture;
    auto* forgetful = new RecordingObserver;
    RecordingObserver witness;
    ASSERT_TRUE(fixture.Main().RegisterNotification(forgetful, kRevision));
    // Registered after the one to be deleted, so the walk has to get past that place in the list
    // to reach the witness.
    ASSERT_TRUE(fixture.Main().RegisterNotification(&witness, kRevision));
    delete forgetful;
    ASSERT_TRUE(fixture.Modifier().SetPortValue(fixture.Port("Mixer", "gain"), Float(2), &fixture.manager));
    EXPECT_EQ(witness.events.size(), 1u);
    fixture.Main().UnregisterNotification(&witness, kRevision);
}

// Observers hear of the end of their own compound, once each. The accessor kept here outlives the
// graph and must refuse calls without failing.
TEST(NotificationObservers, DeletingTheGraphInvalidatesEveryContext)
{
    auto fixture = std::make_unique<GraphWithUndo>();
    Events log;
    RecordingObserver onMain;
    RecordingObserver onOther;
    CompoundAccessor main = fixture->Main();
    ASSERT_TRUE(main.RegisterNotification(&onMain, kRevision));
    ASSERT_TRUE(fixture->graph->FindCompound("Other").RegisterNotification(&onOther, kRevision));
    // One that goes away while told (as an inspector that empties itself does).
    auto* leaving = new ActingObserver("leaving", log, main);
    (void)leaving;
    // Deletes another observer during the teardown. The destructor of that observer unregisters
    // it, so unregistering has to work while the compound is telling its observers that it is
    // going away.
    struct Deleter : ICompoundNotification {
        ActingObserver* target = nullptr;
        void OnInvalidateContext(const CompoundAccessor&) override
        {
            delete target;
            target = nullptr;
        }
    } deleter;
    deleter.target = leaving;
    ASSERT_TRUE(main.RegisterNotification(&deleter, kRevision));

    // Destroys the graph alone; the fixture and its undo stack stay until the end of the test.
    fixture->graph.reset();
    EXPECT_EQ(onMain.events, (Events{"InvalidateContext Main"}));
    EXPECT_EQ(onOther.events, (Events{"InvalidateContext Other"}));
    EXPECT_EQ(deleter.target, nullptr);
    EXPECT_FALSE(main.UnregisterNotification(&onMain, kRevision)); // already forgotten
    EXPECT_FALSE(main.RegisterNotification(&onMain, kRevision));
}

} // namespace
} // namespace test
} // namespace datamodel
} // namespace torvo
