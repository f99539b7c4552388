// Keyboard order and visibility of the focused row, and what a refill keeps: groups, focus, scroll position.
#include "frameworktestdoubles.h"
#include "hostfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(FocusTest, TabAndShiftTabFollowTheRows)
{
    // Widgets are made in the reverse of the row order: Qt's own chain would follow creation.
    HostFixture f([](CInspectorView* v, CTestController* c) {
        auto* text = new CQTSimpleTextWidget;
        auto* choice = new CQTEnumDataWidget;
        auto* disabled = new CQTSimpleDataWidget;
        auto* box = new CQTSimpleBoolWidget;
        auto* value = new CQTSimpleDataWidget;
        auto* hidden = new CQTSimpleDataWidget;
        disabled->setEnabled(false);
        Node* group = v->AddGroup("Group", nullptr);
        AddRow(v, c, new CTestTextElement("1"), value, "Value", group);
        AddRow(v, c, new CTestBoolElement, box, "Box", group);
        AddRow(v, c, new CTestTextElement("3"), disabled, "Disabled", group);
        AddRow(v, c, new CTestEnumElement({{"0", "Zero"}}, "0"), choice, "Choice", group);
        Node* closed = v->AddGroup("Closed", group);
        AddRow(v, c, new CTestTextElement("h"), hidden, "Hidden", closed);
        AddRow(v, c, new CTestTextElement("t"), text, "Text");
    });
    // Hidden is the only row in this group, and collapsing it takes the row out of the Tab order.
    f.m_pView->SetGroupExpanded(f.Group("Group/Closed"), false);
    // Four of the six rows are left as stops, in row order: Disabled and Hidden are missing.
    const std::vector<QWidget*> order = {f.Row("Group/Value"), f.Row("Group/Box"), f.Row("Group/Choice"),
                                         f.Row("Text")};
    f.m_pBefore->setFocus(Qt::TabFocusReason);
    for (QWidget* expected : order) {
        HostFixture::Tab();
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    // Each walk takes one more Tab than there are stops, to show that the inspector does not hold
    // the focus at either end.
    HostFixture::Tab();
    EXPECT_EQ(QApplication::focusWidget(), f.m_pAfter) << "after the last row the focus leaves the inspector";
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        HostFixture::Tab(false);
        EXPECT_EQ(QApplication::focusWidget(), *it);
    }
    HostFixture::Tab(false);
    EXPECT_EQ(QApplication::focusWidget(), f.m_pBefore);
}

TEST(FocusTest, TabLeavesAnEditedFieldAfterCommitting)
{
    // The controller owns the element. The pointer stays usable after the fixture is built because
    // nothing in this test refills the view.
    auto* element = new CTestTextElement("1");
    HostFixture f([element](CInspectorView* v, CTestController* c) {
        AddRow(v, c, element, new CQTSimpleDataWidget, "A");
        AddRow(v, c, new CTestTextElement("2"), new CQTSimpleDataWidget, "B");
    });
    auto* a = static_cast<CQTSimpleDataWidget*>(f.Row("A"));
    QTest::mouseClick(a, Qt::LeftButton);
    // The typed text replaces the old value "1": the write is "5", not "15".
    QTest::keyClicks(a->GetEditor(), "5");
    // The key goes to the editor inside the row, which has to commit its text once and pass the
    // focus to the next row, not back to the row it belongs to.
    QTest::keyClick(a->GetEditor(), Qt::Key_Tab);
    EXPECT_EQ(element->m_Writes, (std::vector<std::string>{"5"}));
    EXPECT_EQ(QApplication::focusWidget(), f.Row("B"));
}

TEST(FocusTest, TabGoesThroughANestedInspectorInRowOrder)
{
    HostFixture f([](CInspectorView* v, CTestController* c) {
        AddRow(v, c, new CTestTextElement("a"), new CQTSimpleDataWidget, "A");
        // Made before its element, because the element takes the widget as well as the function
        // that builds the inner rows.
        auto* nested = new CTestNestedWidget;
        AddRow(v, c, new CTestNestedElement(nested, [](CInspectorView* nv, CTestController* nc) {
                   AddRow(nv, nc, new CTestTextElement("n1"), new CQTSimpleDataWidget, "N1");
                   AddRow(nv, nc, new CTestTextElement("n2"), new CQTSimpleDataWidget, "N2");
               }),
               nested, "Nested");
        AddRow(v, c, new CTestTextElement("b"), new CQTSimpleDataWidget, "B");
    });
    auto* nested = static_cast<CTestNestedWidget*>(f.Row("Nested"));
    QWidget* n1 = HostFixture::Find(nested->m_pView->GetTopLevel(), "N1");
    QWidget* n2 = HostFixture::Find(nested->m_pView->GetTopLevel(), "N2");
    ASSERT_NE(n1, nullptr);
    EXPECT_GE(nested->height(), 2 * n1->height()) << "the nested row is as tall as its content";
    const std::vector<QWidget*> order = {f.Row("A"), n1, n2, f.Row("B")};
    order.front()->setFocus(Qt::MouseFocusReason);
    // Starts at 1 since A already has the focus. The order treats the inner rows as if they stood
    // in the outer view: A, N1, N2, B, with no extra stop on the nested widget itself.
    for (std::size_t i = 1; i < order.size(); ++i) {
        HostFixture::Tab();
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "step " << i;
    }
    // Runs from 3 down to 1 and expects the row before: N2, N1, A. Stopping at i > 0 keeps the
    // unsigned index from wrapping.
    for (std::size_t i = order.size() - 1; i > 0; --i) {
        HostFixture::Tab(false);
        EXPECT_EQ(QApplication::focusWidget(), order[i - 1]) << "back step " << i;
    }
}

TEST(FocusTest, TheFocusedRowIsScrolledIntoView)
{
    HostFixture f([](CInspectorView* v, CTestController* c) {
        for (int i = 0; i < 60; ++i)
            AddRow(v, c, new CTestTextElement(std::to_string(i)), new CQTSimpleDataWidget,
                   ("Row " + std::to_string(i)).c_str());
    });
    QWidget* target = f.Row("Row 45");
    f.Row("Row 0")->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(f.m_pArea->verticalScrollBar()->value(), 0);
    // Each key goes to the row that has the focus at that moment, so 45 steps lead from Row 0 to
    // Row 45.
    for (int i = 0; i < 45; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), target);
    const QRect shown = QRect(target->mapTo(f.m_pArea->viewport(), QPoint(0, 0)), target->size());
    EXPECT_TRUE(f.m_pArea->viewport()->rect().contains(shown)) << "scrolled to the focused row";
    // Rules out that all sixty rows fit without scrolling.
    EXPECT_GT(f.m_pArea->verticalScrollBar()->value(), 0);
}

// Three groups of twenty rows.
void BuildThreeGroups(CInspectorView* v, CTestController* c)
{
    // The row labels repeat in each of the three groups, so a row is identified only by its path,
    // such as C/Row 5. A refill calls this again and gets the same paths, by which the state can
    // be found again.
    for (const char* name : {"A", "B", "C"}) {
        Node* group = v->AddGroup(name, nullptr);
        for (int i = 0; i < 20; ++i)
            AddRow(v, c, new CTestTextElement(std::to_string(i)), new CQTSimpleDataWidget,
                   ("Row " + std::to_string(i)).c_str(), group);
    }
}

TEST(RefillTest, KeepsExpandedGroupsFocusAndTheScrollPosition)
{
    HostFixture f(BuildThreeGroups);
    f.m_pView->SetGroupExpanded(f.Group("B"), false);
    QWidget* before = f.Row("C/Row 5");
    CInspectorFocus::FocusTarget(before)->setFocus(Qt::MouseFocusReason);
    // Set after the focus, because focusing a row may scroll by itself. The scroll bar limits the
    // value to its range, so the value actually reached is read back and compared later.
    f.m_pArea->verticalScrollBar()->setValue(200);
    const int scroll = f.m_pArea->verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);

    f.m_Controller.FillInspectorView();

    QWidget* after = f.Row("C/Row 5");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before) << "the rows are new";
    EXPECT_FALSE(f.Group("B")->m_bExpanded);
    EXPECT_TRUE(f.Group("A")->m_bExpanded);
    EXPECT_TRUE(f.Row("B/Row 0")->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(f.m_pArea->verticalScrollBar()->value(), scroll);
}

TEST(RefillTest, AQueuedRefillKeepsThemToo)
{
    // A refill posted through the dirty queue, as controllers do after a graph change.
    struct CRefillRecord : CInspectorController::IDirtyControllerDataInfo {
        const char* GetType() const override { return "refill"; }
    };
    HostFixture f(BuildThreeGroups);
    // Runs inside the delivery, so the rows are replaced while the queue is still at work.
    f.m_Controller.m_OnDelivery = [&f]() { f.m_Controller.FillInspectorView(); };
    f.m_pView->SetGroupExpanded(f.Group("A"), false);
    f.Row("B/Row 3")->setFocus(Qt::MouseFocusReason);
    f.m_pArea->verticalScrollBar()->setValue(50);
    const int scroll = f.m_pArea->verticalScrollBar()->value();
    f.m_Controller.DirtifyController(new CRefillRecord);
    QApplication::processEvents();
    // One fill by the fixture and one by the delivery.
    EXPECT_EQ(f.m_Controller.m_Fills, 2);
    EXPECT_FALSE(f.Group("A")->m_bExpanded);
    EXPECT_EQ(QApplication::focusWidget(), f.Row("B/Row 3"));
    EXPECT_EQ(f.m_pArea->verticalScrollBar()->value(), scroll);
}

TEST(RefillTest, AGroupHeaderKeepsTheFocus)
{
    HostFixture f(BuildThreeGroups);
    CInspectorFocus::FocusTarget(f.Row("B/Row 0"))->setFocus(Qt::MouseFocusReason);
    // Up from the first row of a group goes to the group's header. Headers have no widget of their
    // own: the view holds the focus for them.
    QTest::keyClick(f.Row("B/Row 0"), Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), f.m_pView);
    f.m_Controller.FillInspectorView();
    EXPECT_EQ(QApplication::focusWidget(), f.m_pView);
    // The view has the focus whichever header is current, so Left is used to find out: it
    // collapses the current group.
    QTest::keyClick(f.m_pView, Qt::Key_Left);
    EXPECT_FALSE(f.Group("B")->m_bExpanded) << "the header of B still has the focus";
}

TEST(RefillTest, WhenTheFocusedRowIsGoneItsGroupGetsTheFocus)
{
    // Captured by reference, so the next fill builds as many rows as this says at that time.
    int rows = 20;
    HostFixture f([&rows](CInspectorView* v, CTestController* c) {
        Node* group = v->AddGroup("Array", nullptr);
        for (int i = 0; i < rows; ++i)
            AddRow(v, c, new CTestTextElement("v"), new CQTSimpleDataWidget, ("Item " + std::to_string(i)).c_str(),
                   group);
        AddRow(v, c, new CTestTextElement("t"), new CQTSimpleDataWidget, "Tail");
    });
    f.Row("Array/Item 15")->setFocus(Qt::MouseFocusReason);
    // Leaves Item 0 to Item 9, so the focused Item 15 has no successor with the same path and the
    // focus falls back to the header of its group.
    rows = 10;
    f.m_Controller.FillInspectorView();
    EXPECT_EQ(QApplication::focusWidget(), f.m_pView);
    QTest::keyClick(f.m_pView, Qt::Key_Left);
    EXPECT_FALSE(f.Group("Array")->m_bExpanded);
}

TEST(RefillTest, AnOpenEditIsDroppedWithoutWriting)
{
    // Kept outside the elements, since each refill deletes them, and declared before the fixture,
    // so it outlives the last of them.
    std::vector<std::string> writes;
    class CSharedElement : public CTestTextElement {
    public:
        explicit CSharedElement(std::vector<std::string>& writes) : m_rWrites(writes) {}

    protected:
        void InternalValueChanged() override
        {
            CTestTextElement::InternalValueChanged();
            m_rWrites.push_back(m_Value);
        }
        std::vector<std::string>& m_rWrites;
    };
    HostFixture f([&writes](CInspectorView* v, CTestController* c) {
        AddRow(v, c, new CSharedElement(writes), new CQTSimpleDataWidget, "Edited");
        AddRow(v, c, new CSharedElement(writes), new CQTSimpleTextWidget, "Text");
    });
    auto* field = static_cast<CQTSimpleDataWidget*>(f.Row("Edited"));
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field->GetEditor(), "half-typed");
    // The refill destroys the open editor. That must not count as leaving the field, which would
    // commit the half-typed text.
    f.m_Controller.FillInspectorView();
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(QApplication::focusWidget(), f.Row("Edited"));

    // Looked up only now, because the refill has replaced the widgets. This kind of field takes
    // keys directly, without a separate editor.
    auto* text = static_cast<CQTSimpleTextWidget*>(f.Row("Text"));
    text->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(text, "more");
    f.m_Controller.FillInspectorView();
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(QApplication::focusWidget(), f.Row("Text"));
}

TEST(RefillTest, ANestedInspectorKeepsItsGroupsAndFocus)
{
    HostFixture f([](CInspectorView* v, CTestController* c) {
        AddRow(v, c, new CTestTextElement("a"), new CQTSimpleDataWidget, "A");
        auto* nested = new CTestNestedWidget;
        AddRow(v, c, new CTestNestedElement(nested, [](CInspectorView* nv, CTestController* nc) {
                   Node* open = nv->AddGroup("Open", nullptr);
                   AddRow(nv, nc, new CTestTextElement("1"), new CQTSimpleDataWidget, "Inner", open);
                   Node* closed = nv->AddGroup("Closed", nullptr);
                   AddRow(nv, nc, new CTestTextElement("2"), new CQTSimpleDataWidget, "Folded", closed);
               }),
               nested, "Nested");
    });
    // Looks the view up on each call: a refill of the outer view replaces the nested widget
    // together with its view, so a stored pointer would dangle.
    auto nestedView = [&f]() { return static_cast<CTestNestedWidget*>(f.Row("Nested"))->m_pView; };
    const int tall = f.Row("Nested")->height();
    nestedView()->SetGroupExpanded(HostFixture::FindNode(nestedView()->GetTopLevel(), "Closed"), false);
    QApplication::processEvents(); // the enclosing view follows the nested one's new height
    EXPECT_LT(f.Row("Nested")->height(), tall);
    HostFixture::Find(nestedView()->GetTopLevel(), "Open/Inner")->setFocus(Qt::MouseFocusReason);

    // Only the outer controller is told to refill; the expansion state and the focus of the inner
    // view have to be carried over to its replacement.
    f.m_Controller.FillInspectorView();

    EXPECT_FALSE(HostFixture::FindNode(nestedView()->GetTopLevel(), "Closed")->m_bExpanded);
    EXPECT_TRUE(HostFixture::FindNode(nestedView()->GetTopLevel(), "Open")->m_bExpanded);
    EXPECT_EQ(QApplication::focusWidget(), HostFixture::Find(nestedView()->GetTopLevel(), "Open/Inner"));
    // A nested view rebuilt with both groups open would be as tall as at the start.
    EXPECT_LT(f.Row("Nested")->height(), tall);
}

} // namespace

namespace {

// A group of many rows (more than a view shows in place) and one row after it.
void BuildBigGroup(CInspectorView* v, CTestController* c)
{
    Node* group = v->AddGroup("Big", nullptr);
    for (int i = 0; i < 150; ++i)
        AddRow(v, c, new CTestTextElement(std::to_string(i)), new CQTSimpleDataWidget,
               ("Row " + std::to_string(i)).c_str(), group);
    AddRow(v, c, new CTestTextElement("after"), new CQTSimpleDataWidget, "After");
}

TEST(LargeChangeTest, ExpandingABigGroupKeepsTheFocusOnItsHeader)
{
    HostFixture f(BuildBigGroup);
    f.Row("Big/Row 0")->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(f.Row("Big/Row 0"), Qt::Key_Left); // to the header
    QTest::keyClick(f.m_pView, Qt::Key_Left);          // collapse
    ASSERT_FALSE(f.Group("Big")->m_bExpanded);
    QTest::keyClick(f.m_pView, Qt::Key_Right); // expand
    EXPECT_TRUE(f.Group("Big")->m_bExpanded);
    // The view itself holds the header's focus, so hiding it during the change would have cost the
    // focus.
    EXPECT_TRUE(f.m_pView->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.m_pView);
    EXPECT_TRUE(f.Row("Big/Row 0")->isVisible());
    EXPECT_GT(f.Row("Big/Row 149")->y(), f.Row("Big/Row 0")->y()) << "placed, shown when it comes near";
    QTest::keyClick(f.m_pView, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), f.Row("Big/Row 0"));
}

TEST(LargeChangeTest, ExpandingABigGroupLeavesAnOpenEditAlone)
{
    auto* element = new CTestTextElement("a");
    HostFixture f([element](CInspectorView* v, CTestController* c) {
        AddRow(v, c, element, new CQTSimpleDataWidget, "Edited");
        BuildBigGroup(v, c);
    });
    f.m_pView->SetGroupExpanded(f.Group("Big"), false);
    auto* edited = static_cast<CQTSimpleDataWidget*>(f.Row("Edited"));
    QTest::mouseClick(edited, Qt::LeftButton);
    QTest::keyClicks(edited->GetEditor(), "bc");
    // Lays out 150 rows while the editor is open. Neither closing it nor writing "bc" early is
    // allowed; the single write comes with Return.
    f.m_pView->SetGroupExpanded(f.Group("Big"), true);
    ASSERT_TRUE(edited->IsEditing());
    EXPECT_TRUE(element->m_Writes.empty());
    QTest::keyClick(edited->GetEditor(), Qt::Key_Return);
    EXPECT_EQ(element->m_Writes, (std::vector<std::string>{"bc"}));
}

TEST(LargeChangeTest, RowsAddedToAShownViewAppearWithTheLayout)
{
    // The fill adds nothing, so the rows below come in by hand and need their own calls for
    // connecting and layout.
    HostFixture f([](CInspectorView*, CTestController*) {});
    BuildBigGroup(f.m_pView, &f.m_Controller);
    f.m_Controller.ConnectDataElements();
    f.m_pView->RecomputeLayout();
    EXPECT_TRUE(f.m_pView->isVisible());
    EXPECT_TRUE(f.Row("Big/Row 0")->isVisible());
    // Rows far from the visible part may have another parent, so this shows that the row has been
    // brought into the view.
    EXPECT_EQ(f.Row("Big/Row 0")->parentWidget(), f.m_pView);
    // Scrolling to the end brings After near, which until then need not be shown.
    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum());
    EXPECT_TRUE(f.Row("After")->isVisible());
    EXPECT_EQ(f.Row("After")->parentWidget(), f.m_pView);
}

} // namespace
