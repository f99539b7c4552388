// Nested inspectors: the child follows its content, relayouts reach the parent once, ownership is safe.
#include "inspectorfixture.h"

#include "cgraphfile.h"
#include "cqtinspectorview.h"
#include "ctorvocontroller.h"
#include "ctorvonestedelement.h"
#include "ctorvodatawidget.h"
#include "ctorvoinspectorwidget.h"
#include "cundostackcommandmanager.h"
#include "srelayoutchildren.h"

#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

using namespace torvo::datamodel;

namespace {

// A parent controller that counts the relayout records delivered to it.
class CountingController : public CTorvoController {
public:
    // Counts over the controller's whole life, including the delivery at the end of the
    // NestedFixture constructor, so later checks must compare with a stored start value.
    int relayoutRecords = 0;

protected:
    void HandleDirtyController(const std::vector<IDirtyControllerDataInfo*>& records) override
    {
        // The tag is compared by address, not by text, so the count relies on records of this type
        // returning the same pointer as this temporary one.
        const char* relayoutTag = sRelayoutChildren().GetType();
        for (IDirtyControllerDataInfo* record : records) {
            if (record->GetType() == relayoutTag)
                ++relayoutRecords;
        }
        // The base class still has to get the records after they are counted; without this call
        // the parent would not act on the relayouts that the tests measure.
        CTorvoController::HandleDirtyController(records);
    }
};

// A parent inspector on node shown (by default "Read speed") with a nested
// inspector row on node "Nested".
struct NestedFixture {
    // Runs the whole setup in the order a host would: bind view and controller to each other,
    // fill, add the nested row, connect, lay out, deliver. When the file fails to load, it stops
    // early and graph stays null, so each test checks graph before it uses the other helpers.
    explicit NestedFixture(const char* shown = "Read speed")
        : graph(CGraphFile::FromJson(ReadFixtureFile("valuekinds.json"), "valuekinds.json", &error))
    {
        parent.SetView(&view);
        view.SetController(&parent);
        view.resize(480, 600);
        if (!graph)
            return;
        // The nested row is added only after this fill, because a fill rebuilds the parent's rows
        // from the shown node and would drop it.
        parent.SetTarget(&manager, Nodes().FindNode(shown), nullptr);
        parent.FillInspectorView();
        parent.CreateChildInspectorOnTarget(Nodes().FindNode("Nested"), "nested", nullptr, nullptr);
        // Rows added after a fill are connected by the host.
        parent.ConnectDataElements();
        view.RecomputeLayout();
        // Delivers the relayout that the child's first fill posted, so that tests start with
        // settled heights and relayoutRecords at 1.
        CInspectorController::DeliverDirtyRecords();
    }

    CompoundAccessor Nodes() const { return graph->FindCompound("Main"); }
    // Returns a new, initialized modifier on each call, so tests can use it as a temporary for a
    // single change. Like Nodes, it needs a loaded graph.
    CompoundModifierAccessor Modifier() const
    {
        CompoundModifierAccessor modifier(Nodes());
        modifier.Initialize();
        return modifier;
    }
    // Looks the row up again on each call, because a refill of the parent replaces its rows and a
    // stored pointer would dangle. The cast gives null when the row has a widget of another type.
    CTorvoInspectorWidget* Widget() const { return dynamic_cast<CTorvoInspectorWidget*>(FindRow(view, "nested").widget); }
    CTorvoInspectorElement* Element() const
    {
        return dynamic_cast<CTorvoInspectorElement*>(FindRow(view, "nested").element);
    }
    // Three heights are kept apart: what the child's content needs, what the parent's layout
    // reserved for the row, and what the nested widget really got. A relayout is complete only
    // when they agree.
    int NestedContentHeight() const { return Widget()->GetInternalView()->GetCurrentContentHeight(); }
    int RowHeight() const { return FindRow(view, "nested").item->m_Height; }
    // The height the parent's layout gave the nested widget.
    int WidgetHeight() const { return Widget()->height(); }

    // The order of these members matters. The error text must exist before the graph initializer
    // receives its address, and destruction runs backwards: parent, view, manager, stack, then
    // graph, so the graph outlives the inspector that reads it.
    std::string error;
    std::unique_ptr<CGraph> graph;
    QUndoStack stack;
    pkf::fwk::CUndoStackCommandManager manager{&stack};
    CQTInspectorView view;
    CountingController parent;
};

TEST(NestedInspector, ChildIsFilledWhenTheParentConnects)
{
    NestedFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.error;
    ASSERT_NE(fixture.Widget(), nullptr) << DescribeView(fixture.view);
    EXPECT_EQ(DescribeView(fixture.view), "group:Read speed{entry},nested");
    // A nested controller puts no group around its node.
    EXPECT_EQ(DescribeView(*fixture.Widget()->GetInternalView()), "gain");
    // Filling the child changes its content height once, and that must cost the parent one
    // relayout, not one per row or per setup step.
    EXPECT_EQ(fixture.parent.relayoutRecords, 1);
    EXPECT_GT(fixture.NestedContentHeight(), 0);
    // The widget gets just the content height, while the row around it may be taller, so the row
    // is checked only for a lower bound.
    EXPECT_EQ(fixture.WidgetHeight(), fixture.NestedContentHeight());
    EXPECT_GE(fixture.RowHeight(), fixture.NestedContentHeight());
}

TEST(NestedInspector, NestedViewStillPaintsAfterTheParentsLayout)
{
    NestedFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.error;
    ASSERT_NE(fixture.Widget(), nullptr);
    fixture.view.show();
    fixture.view.RecomputeLayout();
    // Requests one more layout through the record queue, so that both ways are covered: the direct
    // RecomputeLayout call above and a delivered request.
    fixture.parent.PostLayoutRequest();
    CInspectorController::DeliverDirtyRecords();
    // The parent lays out with its updates off; the nested view must not keep that.
    EXPECT_TRUE(fixture.view.updatesEnabled());
    EXPECT_TRUE(fixture.Widget()->GetInternalView()->updatesEnabled());
    // Qt passes a disabled updates state down to child widgets, so the check goes down to a single
    // row inside the nested view.
    const ViewItem gain = FindRow(*fixture.Widget()->GetInternalView(), "gain");
    ASSERT_NE(gain.widget, nullptr);
    EXPECT_TRUE(gain.widget->GetQWidget()->updatesEnabled());
}

TEST(NestedInspector, GrowingAndShrinkingPostsOneRelayoutEachAndTheRowFollows)
{
    NestedFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.error;
    ASSERT_NE(fixture.Widget(), nullptr);
    const int initial = fixture.NestedContentHeight();
    const int initialRow = fixture.RowHeight();
    // The setup has already delivered a relayout, so the checks below count from here.
    const int relayouts = fixture.parent.relayoutRecords;

    // A port added to the nested node refills the child at once.
    const PortDescriptorAccessor extra
        = fixture.Modifier().AddPort(fixture.Nodes().FindNode("Nested"), "extra", "float", true, false, &fixture.manager);
    ASSERT_TRUE(extra.IsValid());
    // The child shows the new port before any delivery; only the parent's relayout is still
    // waiting in the queue.
    EXPECT_EQ(DescribeView(*fixture.Widget()->GetInternalView()), "gain,extra");
    EXPECT_TRUE(CInspectorController::HasPendingDirtyRecords());
    CInspectorController::DeliverDirtyRecords();
    EXPECT_EQ(fixture.parent.relayoutRecords, relayouts + 1);
    const int grown = fixture.NestedContentHeight();
    EXPECT_GT(grown, initial);
    EXPECT_EQ(fixture.WidgetHeight(), grown);
    // Compares the growth and not the heights, because the row may be taller than its content: if
    // the new port adds 20 to the content, the row must gain 20 as well.
    EXPECT_EQ(fixture.RowHeight() - initialRow, grown - initial);

    // A refill with the same content posts nothing.
    fixture.Element()->UpdateData();
    // The refill ends at the same content height, so there is nothing for the parent to lay out
    // again. A record here would mean a needless layout after each refresh.
    EXPECT_FALSE(CInspectorController::HasPendingDirtyRecords());
    CInspectorController::DeliverDirtyRecords();
    EXPECT_EQ(fixture.parent.relayoutRecords, relayouts + 1);

    // Undoing the addition removes the port; the child's queued refill shrinks it.
    fixture.stack.undo();
    // One delivery may not be enough: the undo queues the child's refill, and handling that refill
    // can post the parent's relayout as a further record. The loop runs until the queue is empty.
    while (CInspectorController::HasPendingDirtyRecords())
        CInspectorController::DeliverDirtyRecords();
    EXPECT_EQ(DescribeView(*fixture.Widget()->GetInternalView()), "gain");
    EXPECT_EQ(fixture.parent.relayoutRecords, relayouts + 2);
    // The heights must return to the stored start values, which shows that the row shrinks as well
    // as grows.
    EXPECT_EQ(fixture.NestedContentHeight(), initial);
    EXPECT_EQ(fixture.WidgetHeight(), initial);
    EXPECT_EQ(fixture.RowHeight(), initialRow);
}

TEST(NestedInspector, ParentRefillDropsTheNestedRowAndItsChild)
{
    NestedFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.error;
    // The fill creates rows for the shown node only. The nested row was added by hand, so it is
    // not created again.
    fixture.parent.FillInspectorView();
    EXPECT_EQ(DescribeView(fixture.view), "group:Read speed{entry}");
    // The deleted child no longer follows the graph.
    fixture.Modifier().AddPort(fixture.Nodes().FindNode("Nested"), "extra", "float", true, false, &fixture.manager);
    // There is no value to check here: the test passes when neither the added port nor this
    // delivery reaches the deleted child.
    CInspectorController::DeliverDirtyRecords();
}

// The nested inspector shows the parent's own node: a write from a nested row
// makes the parent refresh every row, which refills the nested view and so
// drops the very row that is writing. The row finishes its call first.
TEST(NestedInspector, AnEditInsideANestedInspectorOnTheShownNodeSurvivesTheRefillItCauses)
{
    // With the parent showing Nested too, the gain port has two rows: Nested/gain in the parent
    // and gain in the nested view.
    NestedFixture fixture("Nested");
    ASSERT_TRUE(fixture.graph) << fixture.error;
    ASSERT_NE(fixture.Widget(), nullptr) << DescribeView(fixture.view);
    fixture.view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.view));
    // The nested view stays the same object through the refills below, so this pointer can be
    // kept, while the rows inside it have to be looked up again after each change.
    CQTInspectorView* nested = fixture.Widget()->GetInternalView();
    const PortDescriptorAccessor gain = fixture.Nodes().FindNode("Nested").FindPort("gain");

    auto* field = dynamic_cast<CTorvoDataWidget*>(FindRow(*nested, "gain").widget);
    ASSERT_NE(field, nullptr) << DescribeView(*nested);
    // The click opens the editor; Ctrl+A then selects the old text so that the typed 0.75 replaces
    // it.
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
    ASSERT_NE(field->GetEditor(), nullptr);
    QTest::keyClick(field->GetEditor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field->GetEditor(), "0.75");
    QTest::keyClick(field->GetEditor(), Qt::Key_Return);
    CInspectorController::DeliverDirtyRecords();

    EXPECT_FLOAT_EQ(gain.GetValue().GetDoubleValue(), 0.75);
    // Two rows show the port, yet the edit must be written once: the refresh of the second row may
    // not count as another change.
    EXPECT_EQ(fixture.stack.count(), 1);
    EXPECT_EQ(ShownValue(FindRow(*nested, "gain").element), "0.75");
    // The parent's own row for the same port must follow an edit that was made in the nested view.
    EXPECT_EQ(ShownValue(FindRow(fixture.view, "Nested/gain").element), "0.75");

    // Removing an override from the nested row refreshes the parent the same way.
    CSimpleValue value;
    value.SetFloatValue(2.0f);
    ASSERT_TRUE(fixture.Modifier().AddNodeOverrideValue(gain, value, &fixture.manager));
    // The edit above replaced the row, so its widget is fetched again. The press below, 5 pixels
    // from the right and top edges, hits the mark that removes the override.
    auto* marked = dynamic_cast<CTorvoDataWidget*>(FindRow(*nested, "gain").widget);
    ASSERT_NE(marked, nullptr);
    // Only the press: the refill it causes replaces the nested row's widget.
    QTest::mousePress(marked, Qt::LeftButton, Qt::NoModifier, QPoint(marked->width() - 5, 5));
    CInspectorController::DeliverDirtyRecords();
    EXPECT_FALSE(gain.HasNodeOverrideValue(false));
    // Three commands by now: the typed value, the added override and its removal.
    EXPECT_EQ(fixture.stack.count(), 3);
    EXPECT_EQ(ShownValue(FindRow(*nested, "gain").element), "0.75");

    // The first undo restores the override and the second takes its addition back. The typed 0.75
    // remains, because its command is still on the stack.
    fixture.stack.undo();
    fixture.stack.undo();
    EXPECT_FLOAT_EQ(gain.GetValue().GetDoubleValue(), 0.75);
    EXPECT_EQ(ShownValue(FindRow(*nested, "gain").element), "0.75");
}

TEST(NestedInspector, DestroyingTheParentControllerFirst)
{
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(ReadFixtureFile("valuekinds.json"), "valuekinds.json", &error);
    ASSERT_TRUE(graph) << error;
    // View and controller live on the heap so that the test can choose the order in which they are
    // destroyed.
    auto* view = new CQTInspectorView;
    auto* parent = new CTorvoController;
    parent->SetView(view);
    view->SetController(parent);
    // No command manager is passed, since this test changes nothing in the graph.
    parent->SetTarget(nullptr, graph->FindCompound("Main").FindNode("Shapes"), nullptr);
    parent->FillInspectorView();
    parent->CreateChildInspectorOnTarget(graph->FindCompound("Main").FindNode("Nested"), "nested", nullptr, nullptr);
    parent->ConnectDataElements();
    // The view still refers to this controller and shows its rows at this point, so the destructor
    // has to detach them before the view is deleted.
    delete parent;
    delete view;
    // Records posted during the setup may still name the deleted controllers; delivering now shows
    // that none of them is reached.
    CInspectorController::DeliverDirtyRecords();
}

TEST(NestedInspector, DestroyingTheParentViewFirst)
{
    std::string error;
    std::unique_ptr<CGraph> graph = CGraphFile::FromJson(ReadFixtureFile("valuekinds.json"), "valuekinds.json", &error);
    ASSERT_TRUE(graph) << error;
    auto* view = new CQTInspectorView;
    auto* parent = new CTorvoController;
    parent->SetView(view);
    view->SetController(parent);
    parent->SetTarget(nullptr, graph->FindCompound("Main").FindNode("Shapes"), nullptr);
    parent->FillInspectorView();
    parent->CreateChildInspectorOnTarget(graph->FindCompound("Main").FindNode("Nested"), "nested", nullptr, nullptr);
    parent->ConnectDataElements();
    // The reverse order of the test above: the controller outlives its view, so its destructor
    // must not use the view again.
    delete view;
    delete parent;
    CInspectorController::DeliverDirtyRecords();
}

TEST(NestedInspector, DestroyingTheGraphUnderANestedInspector)
{
    NestedFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.error;
    // Parent and child both still refer to nodes of this graph when it goes away. After the
    // delivery the parent's view must be empty, with no row left that reads a dead node.
    fixture.graph.reset();
    CInspectorController::DeliverDirtyRecords();
    EXPECT_EQ(DescribeView(fixture.view), "");
}

TEST(NestedInspectorElement, CopiesNeverOwnTheController)
{
    CTorvoInspectorElement element;
    auto* child = new CTorvoController;
    element.SetInternalController(child);

    // The element deletes its controller when it is destroyed. A copy that shared the pointer
    // would delete the same object again, so the copy starts with none.
    CTorvoInspectorElement copy(element);
    EXPECT_EQ(copy.GetInternalController(), nullptr);
    EXPECT_EQ(element.GetInternalController(), child);

    CTorvoInspectorElement assigned;
    auto* own = new CTorvoController;
    assigned.SetInternalController(own);
    // Assignment neither takes the source's controller nor drops the target's own: assigned keeps
    // own, and element keeps child.
    assigned = element;
    EXPECT_EQ(assigned.GetInternalController(), own);
    // Self-assignment through a second name keeps the controller too.
    const CTorvoInspectorElement& alias = assigned;
    assigned = alias;
    EXPECT_EQ(assigned.GetInternalController(), own);
    // Leaving the scope deletes child and own exactly once each.
}

TEST(NestedInspectorElement, CopyOfALiveNestedElementIsHarmless)
{
    NestedFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.error;
    ASSERT_NE(fixture.Element(), nullptr);
    {
        // The copy has no controller, so Connect and UpdateData find nothing to fill. It is
        // destroyed at the end of this block, so the check after it also shows that its destructor
        // left the original's child alone.
        CTorvoInspectorElement copy(*fixture.Element());
        EXPECT_STREQ(copy.GetType(), "torvo.inspector.data");
        copy.Connect();
        copy.UpdateData();
    }
    // The original still drives the nested view.
    fixture.Element()->UpdateData();
    EXPECT_EQ(DescribeView(*fixture.Widget()->GetInternalView()), "gain");
}

TEST(NestedInspectorElement, WithoutAUsableControllerNothingHappens)
{
    // An element may exist without a controller, so all three calls must return without effect and
    // without a crash.
    CTorvoInspectorElement empty;
    empty.Connect();
    empty.UpdateData();
    empty.NeededHeightChanged();

    // A framework controller that is not a CTorvoController is neither filled nor asked for a relayout.
    CTorvoInspectorElement foreign;
    foreign.SetInternalController(new CInspectorController);
    foreign.Connect();
    foreign.UpdateData();
    CInspectorController parent;
    // With a parent set, there is a receiver for a relayout record, so the empty queue below shows
    // that it is the child's type that prevents the post.
    foreign.SetController(&parent);
    foreign.NeededHeightChanged();
    // The queue is shared by all controllers, so this check also relies on earlier tests having
    // drained it.
    EXPECT_FALSE(CInspectorController::HasPendingDirtyRecords());
}

TEST(NestedInspectorElement, DestroyedBeforeItsWidgetLeavesTheViewWithoutController)
{
    // On the heap, so that the element can be deleted while the widget and its view still live.
    auto* element = new CTorvoInspectorElement;
    CTorvoInspectorWidget widget;
    auto* child = new CTorvoController;
    child->SetView(widget.GetInternalView());
    widget.GetInternalView()->SetController(child);
    element->SetInternalController(child);
    // Deletes the child controller too. The view holds a plain pointer to it, which has to be
    // cleared on the way, or the surviving view would call into a dead object.
    delete element;
    EXPECT_EQ(widget.GetInternalView()->GetController(), nullptr);
}

TEST(NestedInspectorWidget, OwnsAndPlacesItsView)
{
    CTorvoInspectorWidget widget;
    CQTInspectorView* view = widget.GetInternalView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parentWidget(), &widget);
    EXPECT_STREQ(widget.GetType(), "torvo.inspector.widget");
    EXPECT_EQ(widget.GetRequiredWidth(), -1);

    widget.ResizeWidget(300, 120);
    EXPECT_EQ(widget.size(), QSize(300, 120));
    widget.MoveWidget(10, 40);
    EXPECT_EQ(widget.pos(), QPoint(10, 40));
    // Moving the widget must not move the view inside it; the view's position is relative to the
    // widget and stays at the origin.
    EXPECT_EQ(view->pos(), QPoint(0, 0));
    // The needed height comes from the view's content, not from the 120 the widget was given
    // above.
    EXPECT_EQ(widget.GetRequiredHeight(300), view->GetCurrentContentHeight());

    widget.Show();
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(widget.isVisible());
    widget.Hide();
    EXPECT_FALSE(widget.isVisible());
    // In Qt, isVisible is false for any child of a hidden widget, so it would prove nothing about
    // the view. isVisibleTo leaves the parent's state out and shows that Hide also hid the view
    // itself.
    EXPECT_FALSE(view->isVisibleTo(&widget));

    auto* replacement = new CQTInspectorView;
    // The widget becomes the parent of the new view, and by Qt's rules deletes it with itself, so
    // the test does not delete replacement.
    widget.SetInternalView(replacement);
    EXPECT_EQ(widget.GetInternalView(), replacement);
    EXPECT_EQ(replacement->parentWidget(), &widget);
}

} // namespace
