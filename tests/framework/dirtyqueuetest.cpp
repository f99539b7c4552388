// The dirty queue: merging, order, one delivery per record, records posted or controllers deleted meanwhile.
#include "frameworktestdoubles.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The queue is static and shared by all controllers, so records left by one test would reach into
// the next. Each test therefore starts and ends with an empty queue.
class DirtyQueueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Deliver before resetting the counter: records freed afterwards would lower it below 0
        // and spoil the count.
        CInspectorController::DeliverDirtyRecords();
        CCountingRecord::s_Alive = 0;
    }
    void TearDown() override
    {
        // The controllers of the test body are already destroyed here, so anything still counted
        // after this delivery is a record that nobody freed.
        CInspectorController::DeliverDirtyRecords();
        EXPECT_EQ(CCountingRecord::s_Alive, 0) << "the queue leaked or lost records";
    }
};

TEST_F(DirtyQueueTest, RecordsOfOneControllerComeTogetherInPostingOrderFromTheEventLoop)
{
    CTestController controller;
    for (int id = 1; id <= 3; ++id)
        controller.DirtifyController(new CCountingRecord(id));
    EXPECT_TRUE(CInspectorController::HasPendingDirtyRecords());
    EXPECT_TRUE(controller.m_ControllerDeliveries.empty()) << "posting must not deliver on the spot";

    // Posting has queued an event for the delivery; running the event loop is enough to hand over
    // all three records in a single call.
    QCoreApplication::processEvents();

    ASSERT_EQ(controller.m_ControllerDeliveries.size(), 1u);
    EXPECT_EQ(controller.m_ControllerDeliveries[0], (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(CInspectorController::HasPendingDirtyRecords());
    EXPECT_EQ(CCountingRecord::s_Alive, 0) << "delivered records are deleted";

    QCoreApplication::processEvents();
    EXPECT_EQ(controller.m_ControllerDeliveries.size(), 1u) << "each record is delivered once";
}

TEST_F(DirtyQueueTest, EachControllerGetsOnlyItsOwnRecords)
{
    CTestController first;
    CTestController second;
    first.DirtifyController(new CCountingRecord(1));
    second.DirtifyController(new CCountingRecord(2));
    // The records alternate between the controllers, yet each controller gets a single delivery
    // with its own in posting order: {1, 3} and {2}.
    first.DirtifyController(new CCountingRecord(3));
    CInspectorController::DeliverDirtyRecords();
    ASSERT_EQ(first.m_ControllerDeliveries.size(), 1u);
    EXPECT_EQ(first.m_ControllerDeliveries[0], (std::vector<int>{1, 3}));
    ASSERT_EQ(second.m_ControllerDeliveries.size(), 1u);
    EXPECT_EQ(second.m_ControllerDeliveries[0], (std::vector<int>{2}));
}

TEST_F(DirtyQueueTest, ARecordPostedDuringADeliveryGoesToTheNextOne)
{
    CTestController controller;
    int posted = 0;
    controller.m_OnDelivery = [&]() {
        // Posts from the first delivery only; without the counter each delivery would post a
        // record for another one.
        if (posted++ == 0)
            controller.DirtifyController(new CCountingRecord(2));
    };
    controller.DirtifyController(new CCountingRecord(1));

    CInspectorController::DeliverDirtyRecords();
    ASSERT_EQ(controller.m_ControllerDeliveries.size(), 1u);
    EXPECT_EQ(controller.m_ControllerDeliveries[0], (std::vector<int>{1}));
    // Record 2 arrived while record 1 was being handed over, so it must neither join that delivery
    // nor get lost.
    EXPECT_TRUE(CInspectorController::HasPendingDirtyRecords());

    // The next delivery is posted again by itself.
    QCoreApplication::processEvents();
    ASSERT_EQ(controller.m_ControllerDeliveries.size(), 2u);
    EXPECT_EQ(controller.m_ControllerDeliveries[1], (std::vector<int>{2}));
}

TEST_F(DirtyQueueTest, AnExplicitDeliveryLeavesNothingForThePostedOne)
{
    CTestController controller;
    controller.DirtifyController(new CCountingRecord(1));
    CInspectorController::DeliverDirtyRecords();
    // The event from the first post may still be waiting although its record is gone. The new
    // record must arrive once all the same, which makes two deliveries in total.
    controller.DirtifyController(new CCountingRecord(2));
    QCoreApplication::processEvents();
    ASSERT_EQ(controller.m_ControllerDeliveries.size(), 2u);
    EXPECT_EQ(controller.m_ControllerDeliveries[1], (std::vector<int>{2}));
}

TEST_F(DirtyQueueTest, ADeletedControllerGetsNothingAndItsRecordsAreFreed)
{
    auto* controller = new CTestController;
    controller->DirtifyController(new CCountingRecord(1));
    controller->DirtifyController(new CCountingRecord(2));
    auto* element = new CTestTextElement;
    controller->AddItem(element, nullptr, nullptr);
    controller->DirtifyItem(element, new CCountingRecord(3));
    EXPECT_EQ(CCountingRecord::s_Alive, 3);
    // Frees the records of the controller and of its row at once, instead of leaving them for the
    // next delivery, so the count falls from 3 to 0 here.
    delete controller;
    EXPECT_EQ(CCountingRecord::s_Alive, 0);
    EXPECT_FALSE(CInspectorController::HasPendingDirtyRecords());
    CInspectorController::DeliverDirtyRecords();
}

TEST_F(DirtyQueueTest, AControllerDeletedByAnotherOnesDeliveryGetsNothing)
{
    // As a parent's refill deletes the controller of a nested inspector.
    CTestController parent;
    auto* child = new CTestController;
    // The parent posts first so that its delivery comes while the records of the child still wait
    // in the queue.
    parent.DirtifyController(new CCountingRecord(1));
    child->DirtifyController(new CCountingRecord(2));
    auto* element = new CTestTextElement;
    child->AddItem(element, nullptr, nullptr);
    child->DirtifyItem(element, new CCountingRecord(3));
    // The child's records are freed from inside a running delivery, so the queue must not go on to
    // use entries it picked up before the callback.
    parent.m_OnDelivery = [&]() {
        delete child;
        child = nullptr;
    };
    CInspectorController::DeliverDirtyRecords();
    EXPECT_EQ(parent.m_ControllerDeliveries.size(), 1u);
    EXPECT_EQ(child, nullptr);
    EXPECT_EQ(CCountingRecord::s_Alive, 0);
}

TEST_F(DirtyQueueTest, AControllerDeletingItselfInItsDeliveryIsSafe)
{
    auto* controller = new CTestController;
    controller->DirtifyController(new CCountingRecord(1));
    controller->DirtifyController(new CCountingRecord(2));
    controller->m_OnDelivery = [controller]() { delete controller; };
    CInspectorController::DeliverDirtyRecords();
    EXPECT_EQ(CCountingRecord::s_Alive, 0);
}

TEST_F(DirtyQueueTest, DirtyRowsAreFoundWhenDeliveredAndSkippedWhenGone)
{
    CTestController controller;
    auto* kept = new CTestTextElement;
    auto* removed = new CTestTextElement;
    controller.AddItem(kept, nullptr, nullptr);
    controller.AddItem(removed, nullptr, nullptr);
    controller.DirtifyItem(kept, new CCountingRecord(1));
    controller.DirtifyItem(removed, new CCountingRecord(2));
    // A null record is a plain mark on the row, delivered as -1 here. It does not replace record
    // 1, and repeating it adds nothing, so the row gets two deliveries and not three.
    controller.DirtifyItem(kept, nullptr);
    controller.DirtifyItem(kept, nullptr); // the same mark again
    controller.DirtifyController(new CCountingRecord(4));
    // Of the records 1, 2 and 4 only number 2 hangs on this row, so two stay alive.
    controller.RemoveItem(removed);
    EXPECT_EQ(CCountingRecord::s_Alive, 2) << "the removed row's record is freed with the row";

    CInspectorController::DeliverDirtyRecords();
    using Delivery = std::pair<const CInspectorDataElement*, int>;
    EXPECT_EQ(controller.m_ItemDeliveries, (std::vector<Delivery>{{kept, 1}, {kept, -1}}));
    EXPECT_EQ(controller.m_ControllerDeliveries, (std::vector<std::vector<int>>{{4}}));
}

TEST_F(DirtyQueueTest, ClearingTheRowsDropsTheirPendingMarks)
{
    CTestController controller;
    auto* element = new CTestTextElement;
    controller.AddItem(element, nullptr, nullptr);
    controller.DirtifyItem(element, new CCountingRecord(1));
    controller.ClearAllData();
    // A new row may reuse the old element's address; it must not inherit the mark.
    controller.AddItem(new CTestTextElement, nullptr, nullptr);
    CInspectorController::DeliverDirtyRecords();
    EXPECT_TRUE(controller.m_ItemDeliveries.empty());
}

TEST_F(DirtyQueueTest, ANullRecordIsIgnored)
{
    CTestController controller;
    // Unlike for a row, null carries no mark for a controller, so nothing is queued.
    controller.DirtifyController(nullptr);
    EXPECT_FALSE(CInspectorController::HasPendingDirtyRecords());
}

TEST_F(DirtyQueueTest, ManyPostsMakeOneDelivery)
{
    CTestController controller;
    // The ids run from 0 to 999, so the size and the two ends show that nothing was lost at either
    // end.
    for (int id = 0; id < 1000; ++id)
        controller.DirtifyController(new CCountingRecord(id));
    QCoreApplication::processEvents();
    ASSERT_EQ(controller.m_ControllerDeliveries.size(), 1u);
    EXPECT_EQ(controller.m_ControllerDeliveries[0].size(), 1000u);
    EXPECT_EQ(controller.m_ControllerDeliveries[0].front(), 0);
    EXPECT_EQ(controller.m_ControllerDeliveries[0].back(), 999);
}

} // namespace
