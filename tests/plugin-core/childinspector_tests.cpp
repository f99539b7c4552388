// Nested inspectors: the row CreateChildInspectorOnTarget adds, its child controller and height feedback.
#include "controllertesthelpers.h"

#include "ctorvonestedelement.h"
#include "ctorvoinspectorwidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace torvo::datamodel;
using namespace torvotest;

namespace {

// Checks nested inspectors: a parent controller adds a row whose element holds a child controller
// and whose widget holds the child's own view. The tests reach both halves by casting the first
// entry of the parent's GetControllerData. The child stays empty until the parent pushes data into
// the row, through ConnectDataElements or UpdateData. m_events is declared before m_fixture and so
// is destroyed after it, because filters owned by the fixture's controller write to it even while
// they are being deleted.
class ChildInspectorTest : public ::testing::Test {
protected:
    std::vector<std::string> m_events;
    InspectorFixture m_fixture{MixerDocument()};
};

TEST_F(ChildInspectorTest, TheRowHoldsADefaultChildControllerOnTheTarget)
{
    CTorvoController& parent = m_fixture.m_controller;
    std::vector<std::string>& events = m_events;
    // This filter refuses every port, so a child that accepts one below cannot have inherited it.
    parent.InstallPortFilter(new RecordingFilter("refuse", false, events));
    TestContext context(7);
    // With an empty target the parent has no rows of its own, so the nested row is the only entry
    // and front() is sure to find it.
    parent.SetTarget(&m_fixture.m_manager, UnspecifiedAccessor(), &context);
    parent.FillInspectorView();
    CInspectorView::sInspectorElement* group = m_fixture.m_view.AddGroup("Nested", nullptr);

    parent.CreateChildInspectorOnTarget(m_fixture.Node("Mixer"), "mixer", group, nullptr);

    ASSERT_EQ(parent.GetControllerData().size(), 1u);
    auto* element = dynamic_cast<CTorvoInspectorElement*>(parent.GetControllerData().front()->m_pElement);
    auto* widget = dynamic_cast<CTorvoInspectorWidget*>(parent.GetControllerData().front()->m_pWidget);
    ASSERT_NE(element, nullptr);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(DumpTree(m_fixture.m_view),
              "group \"Nested\"\n  row \"mixer\" torvo.inspector.data/torvo.inspector.widget\n");

    auto* child = dynamic_cast<CTorvoController*>(element->GetInternalController());
    ASSERT_NE(child, nullptr);
    // The last argument above was null, so the parent made this controller itself and has already
    // marked it as a child.
    EXPECT_FALSE(child->WantGroupAroundRoot());
    EXPECT_TRUE(child->CanDisplayPortTarget(m_fixture.Port("Mixer", "gain"))) << "filters are not carried over";
    EXPECT_EQ(child->GetCommandManager(), &m_fixture.m_manager);
    EXPECT_TRUE(child->GetTarget() == m_fixture.Node("Mixer"));
    ASSERT_NE(child->GetEditorContext(), nullptr);
    EXPECT_NE(child->GetEditorContext(), parent.GetEditorContext()) << "the child keeps its own copy";
    EXPECT_EQ(child->GetView(), widget->GetInternalView());
    // View and child must refer to each other, since the child fills this view and not the
    // parent's.
    EXPECT_EQ(widget->GetInternalView()->GetController(), child);
    EXPECT_TRUE(widget->GetInternalView()->GetTopLevel().empty()) << "not filled before the parent connects";
}

TEST_F(ChildInspectorTest, AChildFilledByTheParentRelaysItsHeightChangeAsOneQueuedRelayout)
{
    CTorvoController& parent = m_fixture.m_controller;
    parent.SetTarget(&m_fixture.m_manager, UnspecifiedAccessor(), nullptr);
    parent.FillInspectorView();
    parent.CreateChildInspectorOnTarget(m_fixture.Node("Mixer"), "mixer", nullptr, nullptr);
    auto* widget = dynamic_cast<CTorvoInspectorWidget*>(parent.GetControllerData().front()->m_pWidget);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(DumpTree(m_fixture.m_view), "row \"mixer\" torvo.inspector.data/torvo.inspector.widget\n");

    // Counted after the row was added, so only layouts caused by connecting are measured.
    const int layouts = m_fixture.m_view.m_Layouts;
    parent.ConnectDataElements();
    // The rows stand at the top level without a "Mixer" group, because a child controller refuses
    // the group around its root.
    EXPECT_EQ(DumpTree(*widget->GetInternalView()), "row \"gain\" torvo.kelbase.data/torvo.kelbase\n"
                                                    "row \"bias\" torvo.kelbase.data/torvo.kelbase\n");
    // Growing from no rows to two changes the child's height, and that reaches the parent as a
    // record in the shared queue.
    EXPECT_TRUE(CInspectorController::HasPendingDirtyRecords());
    EXPECT_EQ(m_fixture.m_view.m_Layouts, layouts) << "the parent's layout is only queued";
    InspectorFixture::Deliver();
    EXPECT_EQ(m_fixture.m_view.m_Layouts, layouts + 1);
    EXPECT_EQ(m_fixture.m_controller.m_Fills, 1) << "a relayout, not a refill";

    // The same content again: no height change, nothing queued.
    parent.GetControllerData().front()->m_pElement->UpdateData();
    EXPECT_FALSE(CInspectorController::HasPendingDirtyRecords());
}

TEST_F(ChildInspectorTest, AGivenControllerBecomesTheChildAndARefillOfTheParentReleasesIt)
{
    CTorvoController& parent = m_fixture.m_controller;
    parent.SetTarget(&m_fixture.m_manager, UnspecifiedAccessor(), nullptr);
    parent.FillInspectorView();
    // The test never deletes this object: once handed over, it lives and dies with the row.
    auto* given = new torvotest::CountingController;
    parent.CreateChildInspectorOnTarget(m_fixture.Port("Mixer", "gain"), "gain", nullptr, given);
    auto* element = dynamic_cast<CTorvoInspectorElement*>(parent.GetControllerData().front()->m_pElement);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetInternalController(), given);
    EXPECT_FALSE(given->WantGroupAroundRoot());
    element->UpdateData();
    element->UpdateData();
    // Each UpdateData fills the child again, even with an unchanged target, so two calls give two
    // fills.
    EXPECT_EQ(given->m_Fills, 2);
    // The parent's refill drops the row and with it the child (the
    // sanitizer build checks it is freed exactly once).
    parent.FillInspectorView();
    EXPECT_TRUE(parent.GetControllerData().empty());
}

} // namespace
