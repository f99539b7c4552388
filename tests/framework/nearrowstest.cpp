// A shown view shows only the rows near what can be seen: scrolling, a larger
// window and every keyboard path bring far rows in, and a refill keeps it so.
#include "frameworktestdoubles.h"
#include "hostfixture.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

const int kRows = 400;

std::string RowPath(int i)
{
    return "Row " + std::to_string(i);
}

void BuildManyRows(CInspectorView* v, CTestController* c)
{
    for (int i = 0; i < kRows; ++i)
        AddRow(v, c, new CTestTextElement(std::to_string(i)), new CQTSimpleDataWidget, RowPath(i).c_str());
}

Holder* HolderOf(const HostFixture& f, const std::string& path)
{
    return static_cast<Holder*>(f.Group(path));
}

// The row's widget lies inside the scroll area's viewport.
bool InViewport(const HostFixture& f, const QWidget* row)
{
    const QRect shown(row->mapTo(f.m_pArea->viewport(), QPoint(0, 0)), row->size());
    return f.m_pArea->viewport()->rect().contains(shown);
}

TEST(NearRowsTest, FarRowsWaitHiddenAtTheirPlaceUntilScrolledNear)
{
    HostFixture f(BuildManyRows);
    QWidget* first = f.Row(RowPath(0));
    QWidget* last = f.Row(RowPath(kRows - 1));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(last->isVisible());
    EXPECT_TRUE(HolderOf(f, RowPath(kRows - 1))->m_bFar);
    EXPECT_NE(last->parentWidget(), f.m_pView) << "far rows wait outside the view's children";
    EXPECT_LT(f.m_pView->children().size(), kRows / 2);
    EXPECT_GT(last->y(), f.Row(RowPath(kRows - 2))->y()) << "a far row has its place";

    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum());
    EXPECT_TRUE(last->isVisible());
    EXPECT_EQ(last->parentWidget(), f.m_pView);
    EXPECT_FALSE(HolderOf(f, RowPath(kRows - 1))->m_bFar);
    EXPECT_TRUE(InViewport(f, last));
    EXPECT_FALSE(first->isVisible()) << "a row left far behind is hidden again";
    EXPECT_NE(first->parentWidget(), f.m_pView);
    EXPECT_TRUE(HolderOf(f, RowPath(0))->m_bFar);
    EXPECT_FALSE(f.Row(RowPath(kRows / 2))->isVisible()) << "rows scrolled past in one jump stay far";

    f.m_pArea->verticalScrollBar()->setValue(0);
    EXPECT_TRUE(first->isVisible()) << "and shown again when scrolled back";
    EXPECT_EQ(first->parentWidget(), f.m_pView);
}

TEST(NearRowsTest, AWindowMadeTallerShowsTheRowsNowNear)
{
    HostFixture f(BuildManyRows);
    QWidget* row = f.Row(RowPath(60));
    ASSERT_FALSE(row->isVisible());
    f.m_Window.resize(f.m_Window.width(), 1400);
    QApplication::processEvents();
    EXPECT_TRUE(row->isVisible());
}

TEST(NearRowsTest, ACollapsedGroupsRowsStayHiddenWhenScrolledNear)
{
    HostFixture f([](CInspectorView* v, CTestController* c) {
        BuildManyRows(v, c);
        Node* group = v->AddGroup("Closed", nullptr);
        AddRow(v, c, new CTestTextElement("x"), new CQTSimpleDataWidget, "Inside", group);
        AddRow(v, c, new CTestTextElement("y"), new CQTSimpleDataWidget, "Last");
    });
    f.m_pView->SetGroupExpanded(f.Group("Closed"), false);
    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum());
    EXPECT_TRUE(f.Row("Last")->isVisible());
    EXPECT_TRUE(f.Row("Closed/Inside")->isHidden());
    f.m_pView->SetGroupExpanded(f.Group("Closed"), true);
    EXPECT_TRUE(f.Row("Closed/Inside")->isVisible());
}

// Each way the keyboard reaches a far row shows it, gives it the focus and
// scrolls it into the viewport.
struct sKeyPath {
    const char* m_Name;
    int m_Target;
    std::function<void(HostFixture&)> m_Go;
};

TEST(NearRowsTest, EveryKeyboardPathShowsAndScrollsToAFarRow)
{
    const sKeyPath paths[] = {
        {"Tab from row to row", 60,
         [](HostFixture& f) {
             f.Row(RowPath(0))->setFocus(Qt::MouseFocusReason);
             for (int i = 0; i < 60; ++i)
                 HostFixture::Tab();
         }},
        {"Down from line to line", 60,
         [](HostFixture& f) {
             f.Row(RowPath(0))->setFocus(Qt::MouseFocusReason);
             for (int i = 0; i < 60; ++i)
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
         }},
        {"Shift+Tab into the inspector lands on its last row", kRows - 1,
         [](HostFixture& f) {
             f.m_pAfter->setFocus(Qt::MouseFocusReason);
             HostFixture::Tab(false);
         }},
        {"StartEditing asked by the host", 60,
         [](HostFixture& f) { dynamic_cast<CInspectorDataWidget*>(f.Row(RowPath(60)))->StartEditing(); }},
        {"Shift+Tab from the first row wraps to the last", kRows - 1,
         [](HostFixture& f) {
             f.Row(RowPath(0))->setFocus(Qt::MouseFocusReason);
             f.m_Controller.GiveFocusToPrevElement(dynamic_cast<CInspectorDataWidget*>(f.Row(RowPath(0))));
         }},
    };
    for (const sKeyPath& path : paths) {
        SCOPED_TRACE(path.m_Name);
        HostFixture f(BuildManyRows);
        QWidget* target = f.Row(RowPath(path.m_Target));
        ASSERT_FALSE(target->isVisible());
        path.m_Go(f);
        // An edit started on the row gives the focus to its editor.
        EXPECT_TRUE(CInspectorFocus::HoldsFocus(target));
        EXPECT_TRUE(target->isVisible());
        EXPECT_TRUE(InViewport(f, target));
    }
}

TEST(NearRowsTest, ARefillKeepsTheFocusOnAFarRowAndShowsOnlyWhatIsNearTheScrollPosition)
{
    HostFixture f(BuildManyRows);
    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum());
    f.Row(RowPath(kRows - 3))->setFocus(Qt::MouseFocusReason);
    const int scroll = f.m_pArea->verticalScrollBar()->value();

    f.m_Controller.FillInspectorView();

    QWidget* focused = f.Row(RowPath(kRows - 3));
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_TRUE(focused->isVisible());
    EXPECT_EQ(f.m_pArea->verticalScrollBar()->value(), scroll);
    EXPECT_TRUE(f.Row(RowPath(kRows - 1))->isVisible());
    EXPECT_FALSE(f.Row(RowPath(0))->isVisible()) << "the top is far from where the view was left";
}

TEST(NearRowsTest, ANestedViewShowsItsRowsWhenTheOuterAreaScrollsThemNear)
{
    CTestNestedElement* element = nullptr;
    HostFixture f([&element](CInspectorView* v, CTestController* c) {
        auto* nested = new CTestNestedWidget;
        element = new CTestNestedElement(nested, BuildManyRows);
        AddRow(v, c, element, nested, "Nested");
    });
    // Filled while on screen, the nested view keeps its far rows hidden; only
    // the outer view moves when the area scrolls.
    element->m_pChild->FillInspectorView();
    QApplication::processEvents();
    CQTInspectorView* inner = static_cast<CTestNestedWidget*>(f.Row("Nested"))->m_pView;
    QWidget* last = HostFixture::Find(inner->GetTopLevel(), RowPath(kRows - 1));
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->isVisible());
    const QPoint innerAt = inner->pos();
    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum());
    EXPECT_EQ(inner->pos(), innerAt);
    EXPECT_TRUE(last->isVisible());
    EXPECT_TRUE(InViewport(f, last));
}

TEST(NearRowsTest, AFarNestedViewKeepsItsCollapsedGroupAcrossARefill)
{
    HostFixture f([](CInspectorView* v, CTestController* c) {
        BuildManyRows(v, c);
        auto* nested = new CTestNestedWidget;
        AddRow(v, c, new CTestNestedElement(nested, [](CInspectorView* nv, CTestController* nc) {
                   Node* group = nv->AddGroup("Inner", nullptr);
                   AddRow(nv, nc, new CTestTextElement("1"), new CQTSimpleDataWidget, "Value", group);
               }),
               nested, "Nested");
    });
    auto inner = [&f]() { return static_cast<CTestNestedWidget*>(f.Row("Nested"))->m_pView; };
    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum());
    inner()->SetGroupExpanded(HostFixture::FindNode(inner()->GetTopLevel(), "Inner"), false);
    f.m_pArea->verticalScrollBar()->setValue(0);

    f.m_Controller.FillInspectorView(); // the nested row is built far, outside the view

    EXPECT_FALSE(f.Row("Nested")->isVisible());
    EXPECT_FALSE(HostFixture::FindNode(inner()->GetTopLevel(), "Inner")->m_bExpanded);
}

TEST(NearRowsTest, FarRowsMeasureWithTheViewsFont)
{
    HostFixture f([](CInspectorView*, CTestController*) {});
    QFont large = f.m_pView->font();
    large.setPointSizeF(large.pointSizeF() * 2);
    f.m_pView->setFont(large);
    f.m_Controller.m_Build = BuildManyRows;
    f.m_Controller.FillInspectorView();
    const int nearHeight = f.Row(RowPath(0))->height();
    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum());
    EXPECT_EQ(f.Row(RowPath(kRows - 1))->height(), nearHeight);
    EXPECT_EQ(f.Row(RowPath(kRows - 1))->font(), large);
}

TEST(NearRowsTest, AViewNotOnScreenShowsEveryRow)
{
    CQTInspectorView view;
    CTestController controller;
    controller.SetView(&view);
    controller.m_Build = BuildManyRows;
    view.resize(300, 200);
    controller.FillInspectorView();
    view.ResizeInspector(300, view.GetCurrentContentHeight());
    const QWidget* last = HostFixture::Find(view.GetTopLevel(), RowPath(kRows - 1));
    EXPECT_FALSE(last->isHidden()) << "shown with the view, so that a grab of it has every value";
}

} // namespace
