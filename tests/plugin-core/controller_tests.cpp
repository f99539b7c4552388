// CTorvoController: targets, UI controllers, fills and sink, editor context, filters, destruction.
#include "controllertesthelpers.h"

#include "ctorvodataelement.h"
#include "ctorvodatawidget.h"
#include "itorvoaccessoruibuilder.h"
#include "itorvoaccessoruicontroller.h"
#include "torvouibuilderregistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace torvo::datamodel;
using namespace torvotest;

namespace {

// What the recording UI controllers and their builder saw.
struct UILog {
    // Raised by the constructor, as destroyed is by the destructor, so created minus destroyed is
    // the number of UI controllers alive.
    int created = 0;
    int destroyed = 0;
    CTorvoController* owner = nullptr;
    // The manager the owner held while InitOnTarget ran, not the one it holds later; the
    // difference shows the order of steps inside SetTarget.
    pkf::fwk::ICommandManager* managerAtInit = nullptr;
    UnspecifiedAccessor initTarget;
    std::vector<std::pair<std::string, unsigned long>> commands;
    int dirtyItems = 0;
    CInspectorDataElement* dirtyElement = nullptr;
    // Kept as a bare address: the tests compare it and never read through it, so it does not
    // matter how long the record lives.
    const void* dirtyRecord = nullptr;
    // Optional. While it is null, destructions are counted but not listed.
    std::vector<std::string>* events = nullptr;
};

// Writes all it sees into a UILog held by reference, so the log must outlive every controller made
// with it. ControllerTest ensures this by declaring m_log before the fixture.
class RecordingUIController : public ITorvoAccessorUIController {
public:
    explicit RecordingUIController(UILog& log)
        : m_log(log)
    {
        ++m_log.created;
    }
    ~RecordingUIController() override
    {
        ++m_log.destroyed;
        if (m_log.events)
            m_log.events->push_back("ui");
    }
    void InitOnTarget(const UnspecifiedAccessor& target, CTorvoController* owner) override
    {
        m_log.owner = owner;
        // Asked during the call on purpose: the answer tells whether the new manager was already
        // stored at this moment.
        m_log.managerAtInit = owner->GetCommandManager();
        m_log.initTarget = target;
        m_modifier = target;
    }
    void CallCommand(const char* command, unsigned long argument) override
    {
        // The name is copied into a std::string, so command must not be null here.
        m_log.commands.emplace_back(command, argument);
    }
    void HandleDirtyItem(CInspectorController::sInspectorControllerData* row,
                         CInspectorController::IDirtyControllerDataInfo* info) override
    {
        ++m_log.dirtyItems;
        m_log.dirtyElement = row ? row->m_pElement : nullptr;
        m_log.dirtyRecord = info;
    }
    // Returns the member itself and not a copy, which lets a test compare addresses to see whose
    // accessor the controller passes on.
    UnspecifiedAccessor& GetModifier() override { return m_modifier; }

private:
    UILog& m_log;
    UnspecifiedAccessor m_modifier;
};

// Accepts compounds (which no built-in builder shows) and adds one value row.
class CompoundTargetBuilder : public ITorvoAccessorUIBuilder {
public:
    explicit CompoundTargetBuilder(UILog& log)
        : m_log(log)
    {
    }
    bool CanBuildUI(const UnspecifiedAccessor& target) override { return CompoundAccessor(target).IsValid(); }
    void BuildUI(const UnspecifiedAccessor&, CInspectorView* view, CInspectorController* controller,
                 CInspectorView::sInspectorElement* parent, CInspectorView::sRequestSize* size) override
    {
        auto* element = new CTorvoDataElement;
        auto* widget = new CTorvoDataWidget;
        // AddItem enters the pair in the controller's row data and AddElement places it in the
        // view. Both are needed: commands and dirty rows work on the first, the visible tree on
        // the second.
        controller->AddItem(element, widget, nullptr);
        view->AddElement(element, widget, "row", size, parent);
    }
    ITorvoAccessorUIController* CreateUIController(const UnspecifiedAccessor&) override
    {
        // A new object for each call, so the counts in the log follow the calls one to one.
        return new RecordingUIController(m_log);
    }

private:
    UILog& m_log;
};

// Registers a builder for compounds around each test, so m_fixture.Main() can serve as a target
// whose UI controller records everything. m_fixture is declared last and destroyed first, while
// the log and the event list that its controller may still write to are alive.
class ControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_builder = new CompoundTargetBuilder(m_log);
        TorvoUIBuilderRegistry::GetRegistry().RegisterAccessorUIBuilder(m_builder);
    }
    // Runs before the members are destroyed, so the fixture's controller may still hold a
    // RecordingUIController when the builder is deleted. That object refers to m_log and not to
    // the builder, so it can outlive it.
    void TearDown() override
    {
        TorvoUIBuilderRegistry::GetRegistry().UnregisterAccessorUIBuilder(m_builder);
        delete m_builder;
    }

    UILog m_log;
    CompoundTargetBuilder* m_builder = nullptr;
    // Outlives the fixture, whose controller deletes the filters that log here.
    std::vector<std::string> m_events;
    InspectorFixture m_fixture{MixerDocument()};
};

TEST_F(ControllerTest, SetTargetReplacesTheUIControllerEveryTimeAndInitialisesItBeforeTheManagerChanges)
{
    CTorvoController& controller = m_fixture.m_controller;
    const UnspecifiedAccessor target = m_fixture.Main();
    // A second manager, so the stored pointer can be told apart from the fixture's. The stack is
    // declared first because the manager works on it and must be destroyed before it.
    QUndoStack otherStack;
    pkf::fwk::CUndoStackCommandManager otherManager(&otherStack);

    controller.SetTarget(&m_fixture.m_manager, target, nullptr);
    EXPECT_EQ(m_log.created, 1);
    EXPECT_EQ(m_log.owner, &controller);
    // Nothing was stored before the first SetTarget. Had the manager been set first, this would be
    // the address of m_fixture.m_manager.
    EXPECT_EQ(m_log.managerAtInit, nullptr);
    EXPECT_TRUE(m_log.initTarget == target);
    EXPECT_EQ(controller.GetCommandManager(), &m_fixture.m_manager);

    // The same target again: a new UI controller, initialised while the
    // previous manager is still stored.
    controller.SetTarget(&otherManager, target, nullptr);
    EXPECT_EQ(m_log.created, 2);
    // Two created and one destroyed leaves exactly one alive: the old UI controller goes when the
    // new one takes over.
    EXPECT_EQ(m_log.destroyed, 1);
    EXPECT_EQ(m_log.managerAtInit, &m_fixture.m_manager);
    EXPECT_EQ(controller.GetCommandManager(), &otherManager);
    EXPECT_EQ(m_fixture.m_controller.m_Fills, 0) << "SetTarget does not refill";

    // Also drops the stored pointer to otherManager, which is local to this test and dies before
    // the fixture's controller.
    controller.Clear();
    EXPECT_EQ(m_log.destroyed, 2);
    EXPECT_EQ(controller.GetUIController(), nullptr);
}

TEST_F(ControllerTest, CommandsAndDirtyRowsGoToTheUIControllerUnchanged)
{
    m_fixture.Show(m_fixture.Main());
    CTorvoController& controller = m_fixture.m_controller;
    // CompoundTargetBuilder adds one row per fill, so front() below is that row.
    ASSERT_EQ(controller.GetControllerData().size(), 1u);
    CInspectorDataElement* element = controller.GetControllerData().front()->m_pElement;

    controller.CallCommand("Frame", 7ul);
    ASSERT_EQ(m_log.commands.size(), 1u);
    EXPECT_EQ(m_log.commands[0].first, "Frame");
    EXPECT_EQ(m_log.commands[0].second, 7ul);

    auto* record = new ForeignRecord;
    controller.DirtifyItem(element, record);
    EXPECT_EQ(m_log.dirtyItems, 0) << "dirty rows wait for the delivery";
    // Only the delivery hands the row to the UI controller, with the same element and the same
    // record address that were queued.
    InspectorFixture::Deliver();
    EXPECT_EQ(m_log.dirtyItems, 1);
    EXPECT_EQ(m_log.dirtyElement, element);
    EXPECT_EQ(m_log.dirtyRecord, record);

    // Without a UI controller both are dropped.
    controller.Clear();
    controller.CallCommand("Frame", 8ul);
    EXPECT_EQ(m_log.commands.size(), 1u);
}

TEST_F(ControllerTest, GetModifierIsTheUIControllersOrOneSharedEmptyAccessor)
{
    CTorvoController& controller = m_fixture.m_controller;
    controller.SetTarget(&m_fixture.m_manager, m_fixture.Main(), nullptr);
    // Compares addresses: the caller gets the UI controller's own accessor, not a copy of it.
    EXPECT_EQ(&controller.GetModifier(), &controller.GetUIController()->GetModifier());
    EXPECT_TRUE(controller.GetModifier() == m_fixture.Main());

    // Neither controller has a UI controller, and both return the same object. The empty accessor
    // is shared between instances, so a change made through it would be seen by all of them.
    CTorvoController fresh;
    CTorvoController another;
    EXPECT_EQ(&fresh.GetModifier(), &another.GetModifier());
    EXPECT_FALSE(fresh.GetModifier().IsValidContext());
    controller.Clear();
    EXPECT_EQ(&controller.GetModifier(), &fresh.GetModifier());
}

TEST_F(ControllerTest, ATargetWithoutBuilderShowsNothingButStillLaysOut)
{
    CTorvoController& controller = m_fixture.m_controller;
    // A library item: no built-in builder and not a compound.
    controller.SetTarget(&m_fixture.m_manager, m_fixture.m_graph->GetBuiltinLibrary(), nullptr);
    EXPECT_EQ(controller.GetUIController(), nullptr);
    // Filling with no UI controller must still end in one layout, as otherwise the view would keep
    // the geometry of earlier content.
    controller.FillInspectorView();
    EXPECT_TRUE(controller.GetControllerData().empty());
    EXPECT_TRUE(m_fixture.m_view.GetTopLevel().empty());
    EXPECT_EQ(m_fixture.m_view.m_Layouts, 1);
    controller.CallCommand("Frame", 1ul); // nothing to forward to
    EXPECT_TRUE(m_log.commands.empty());
}

TEST_F(ControllerTest, ATargetWhoseItemWentAwayBuildsNothing)
{
    // This accessor is kept over the removal and used again after the undo, so the test covers
    // both its dead and its revived state.
    const UnspecifiedAccessor removed = m_fixture.Node("Mixer");
    ASSERT_TRUE(m_fixture.Modifier().RemoveNode(m_fixture.Node("Mixer"), &m_fixture.m_manager));
    ASSERT_FALSE(removed.IsValidContext());
    // Showing a dead accessor must be harmless: no builder is used and no row appears.
    m_fixture.Show(removed);
    EXPECT_EQ(m_fixture.m_controller.GetUIController(), nullptr);
    EXPECT_TRUE(m_fixture.m_view.GetTopLevel().empty());
    EXPECT_TRUE(m_fixture.m_controller.GetControllerData().empty());

    // Undo brings the node back under the same accessor.
    m_fixture.m_stack.undo();
    // The view does not come back by itself; the target has to be shown again.
    m_fixture.Show(removed);
    EXPECT_NE(m_fixture.m_controller.GetUIController(), nullptr);
    EXPECT_FALSE(m_fixture.m_view.GetTopLevel().empty());
}

TEST_F(ControllerTest, TheSinkHearsOnlyOfChangedContentHeights)
{
    CountingSink sink;
    CTorvoController& controller = m_fixture.m_controller;
    // The sink is a local that the test keeps; the controller only gets its address.
    controller.SetSink(&sink);

    m_fixture.Show(m_fixture.Node("Mixer"));
    EXPECT_EQ(sink.m_Calls, 1) << "the first fill grows the content";
    controller.FillInspectorView();
    EXPECT_EQ(sink.m_Calls, 1) << "same rows, same height";

    controller.Clear();
    EXPECT_EQ(sink.m_Calls, 2) << "emptying shrinks the content";
    EXPECT_EQ(controller.GetCommandManager(), nullptr);
    EXPECT_EQ(controller.GetEditorContext(), nullptr);
    EXPECT_TRUE(m_fixture.m_view.GetTopLevel().empty());
    controller.Clear();
    EXPECT_EQ(sink.m_Calls, 2) << "empty before and after";

    // Detaches the sink, which is destroyed before the fixture's controller. The next Show grows
    // the content again, yet the count stays at 2.
    controller.SetSink(nullptr);
    m_fixture.Show(m_fixture.Node("Mixer"));
    EXPECT_EQ(sink.m_Calls, 2);
}

TEST_F(ControllerTest, TheEditorContextIsTheControllersOwnCopy)
{
    CTorvoController& controller = m_fixture.m_controller;
    // The later checks compare absolute numbers, so no context from another test may still be
    // alive.
    ASSERT_EQ(TestContext::s_Live, 0);
    auto* hostContext = new TestContext(42);
    controller.SetTarget(&m_fixture.m_manager, m_fixture.Node("Mixer"), hostContext);
    torvo::ITorvoEditorContext* copy = controller.GetEditorContext();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, hostContext);
    EXPECT_EQ(dynamic_cast<TestContext*>(copy)->m_Tag, 42);
    delete hostContext; // the caller keeps ownership of its own context
    // The host's context is gone and one is left, so the controller's copy does not depend on the
    // original.
    EXPECT_EQ(TestContext::s_Live, 1);

    // Handing the controller its own copy back is safe: it is cloned first.
    controller.SetTarget(&m_fixture.m_manager, m_fixture.Node("Mixer"), controller.GetEditorContext());
    // Still one: the new clone lives and the copy it was made from has been released.
    EXPECT_EQ(TestContext::s_Live, 1);
    EXPECT_EQ(dynamic_cast<TestContext*>(controller.GetEditorContext())->m_Tag, 42);

    // Clear drops the copy and the manager.
    controller.Clear();
    EXPECT_EQ(controller.GetEditorContext(), nullptr);
    EXPECT_EQ(controller.GetCommandManager(), nullptr);
    EXPECT_EQ(TestContext::s_Live, 0);

    // A null context leaves none.
    TestContext other(5);
    // Now two contexts live, the local one and its clone. The null context in the next call
    // releases the clone, which leaves 1.
    controller.SetTarget(&m_fixture.m_manager, m_fixture.Node("Mixer"), &other);
    controller.SetTarget(&m_fixture.m_manager, m_fixture.Node("Mixer"), nullptr);
    EXPECT_EQ(controller.GetEditorContext(), nullptr);
    EXPECT_EQ(TestContext::s_Live, 1) << "only the caller's own context is left";
}

TEST_F(ControllerTest, FiltersAreAskedInOrderUntilTheFirstRefusal)
{
    std::vector<std::string>& events = m_events;
    CTorvoController& controller = m_fixture.m_controller;
    const PortDescriptorAccessor port = m_fixture.Port("Mixer", "gain");
    EXPECT_TRUE(controller.CanDisplayPortTarget(port)) << "no filter installed";

    // The controller takes over each filter and deletes it, so the test keeps no pointers.
    controller.InstallPortFilter(new RecordingFilter("first", true, events));
    controller.InstallPortFilter(new RecordingFilter("second", false, events));
    controller.InstallPortFilter(new RecordingFilter("third", true, events));
    EXPECT_FALSE(controller.CanDisplayPortTarget(port));
    // "third" is missing because the refusal by "second" ends the search.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));

    // Filters stay across target changes and Clear.
    events.clear();
    m_fixture.Show(m_fixture.Node("Mixer"));
    controller.Clear();
    // Filling for Mixer may ask the filters about its ports and log their names, so the list is
    // emptied again before the check.
    events.clear();
    EXPECT_FALSE(controller.CanDisplayPortTarget(port));
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ControllerTest, DestructionReleasesContextThenFiltersInOrderThenTheUIController)
{
    std::vector<std::string> events;
    // From here the UI controller's destructor logs as well. The list is local, so the pointer is
    // reset at the end, before m_log outlives it.
    m_log.events = &events;
    {
        CQTInspectorView view;
        // Made on the heap, so the test decides when it is destroyed and can compare the events
        // right after that.
        auto* controller = new CTorvoController;
        controller->SetView(&view);
        view.SetController(controller);
        TestContext context(1);
        controller->SetTarget(&m_fixture.m_manager, m_fixture.Main(), &context);
        // Only the controller's copy gets the event list, so the single "context" entry comes from
        // the copy and not from the local original.
        dynamic_cast<TestContext*>(controller->GetEditorContext())->m_pEvents = &events;
        controller->InstallPortFilter(new RecordingFilter("f1", true, events));
        controller->InstallPortFilter(new RecordingFilter("f2", true, events));
        // CompoundTargetBuilder never asks the filters, so this fill logs no filter names and the
        // list below holds destructions only.
        controller->FillInspectorView();
        // The view lives longer than the controller and must not keep a pointer to it.
        view.SetController(nullptr);
        delete controller;
        EXPECT_EQ(events, (std::vector<std::string>{"context", "~f1", "~f2", "ui"}));
    }
    m_log.events = nullptr;
}

TEST_F(ControllerTest, ControllersMadeFromSelfStartInTheDefaultState)
{
    std::vector<std::string>& events = m_events;
    CTorvoController& controller = m_fixture.m_controller;
    // Gives the source a filter, the child flag, a target and a manager, so a value copied by
    // mistake would differ from the defaults checked below.
    controller.InstallPortFilter(new RecordingFilter("refuse", false, events));
    controller.SetAsChild(true);
    m_fixture.Show(m_fixture.Node("Mixer"));

    // The caller owns the new controller, hence the unique_ptr.
    std::unique_ptr<CInspectorController> made(controller.CreateNewControllerFromSelf());
    auto* fresh = dynamic_cast<CTorvoController*>(made.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->CanDisplayPortTarget(m_fixture.Port("Mixer", "gain")));
    EXPECT_TRUE(fresh->WantGroupAroundRoot());
    EXPECT_EQ(fresh->GetCommandManager(), nullptr);
    EXPECT_FALSE(fresh->GetTarget().IsValidContext());
    EXPECT_EQ(fresh->GetUIController(), nullptr);
}

TEST_F(ControllerTest, OnlyAChildControllerRefusesTheGroupAroundTheRoot)
{
    CTorvoController& controller = m_fixture.m_controller;
    EXPECT_TRUE(controller.WantGroupAroundRoot());
    controller.SetAsChild(true);
    EXPECT_FALSE(controller.WantGroupAroundRoot());
    m_fixture.Show(m_fixture.Node("Mixer"));
    EXPECT_EQ(DumpTree(m_fixture.m_view), "row \"gain\" torvo.kelbase.data/torvo.kelbase\n"
                                          "row \"bias\" torvo.kelbase.data/torvo.kelbase\n");
    // Changing the flag is followed by another fill before the tree is compared. The same two rows
    // then move one level down, into a group named after the node.
    controller.SetAsChild(false);
    controller.FillInspectorView();
    EXPECT_EQ(DumpTree(m_fixture.m_view), "group \"Mixer\"\n"
                                          "  row \"gain\" torvo.kelbase.data/torvo.kelbase\n"
                                          "  row \"bias\" torvo.kelbase.data/torvo.kelbase\n");
}

} // namespace
