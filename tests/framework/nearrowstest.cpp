// A shown view shows only the rows near what can be seen: scrolling, a larger
// window and every keyboard path bring far rows in, rows left far behind go
// back out, and a refill keeps it so. A view not on screen shows what a render
// of it paints, and only the rows near when it comes on screen.
#include "frameworktestdoubles.h"
#include "hostfixture.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Fills inspector views with kRows numbered rows and reads the outcome off the widgets:
// visibility, parent, geometry and the holder's m_bFar. BuildManyRows is the shared build
// callback, handed to a HostFixture or set as a controller's m_Build, and RowPath gives the path
// by which a row is found afterwards. The tests then move the scroll bar, the focus or the window
// and compare the rows before and after. A build creates new widgets, so rows are looked up again
// after a refill.
const int kRows = 3000;

// Indexes start at 0, so the last row is RowPath(kRows - 1), "Row 2999".
std::string RowPath(int i)
{
    return "Row " + std::to_string(i);
}

// The rows are added without a group, so RowPath(i) alone is the full path, unlike "Closed/Inside"
// further down. The element's text is the bare index, not the row's name.
void BuildManyRows(CInspectorView* v, CTestController* c)
{
    for (int i = 0; i < kRows; ++i)
        AddRow(v, c, new CTestTextElement(std::to_string(i)), new CQTSimpleDataWidget, RowPath(i).c_str());
}

// The cast is unchecked, so the path must name a row and not a group.
Holder* HolderOf(const HostFixture& f, const std::string& path)
{
    return static_cast<Holder*>(f.Group(path));
}

// The row's widget lies inside the scroll area's viewport.
bool InViewport(const HostFixture& f, const QWidget* row)
{
    // mapTo needs the viewport to be an ancestor of the row, so this only suits a row that is back
    // inside the view. The whole row must fit: one 20 high at y 290 in a viewport 300 high ends at
    // 310 and fails.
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
    // The bound is loose, 1500 of 3000, because the view may have children that are not rows.
    EXPECT_LT(f.m_pView->children().size(), kRows / 2);
    EXPECT_GT(last->y(), f.Row(RowPath(kRows - 2))->y()) << "a far row has its place";

    // One jump from top to bottom. The scroll bar signals its new value inside setValue, and the
    // checks below run without processing events, so the rows must be swapped within this call.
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
    // The row has to start far, or the larger window would prove nothing.
    ASSERT_FALSE(row->isVisible());
    f.m_Window.resize(f.m_Window.width(), 1400);
    QApplication::processEvents();
    EXPECT_TRUE(row->isVisible());
}

TEST(NearRowsTest, ACollapsedGroupsRowsStayHiddenWhenScrolledNear)
{
    HostFixture f([](CInspectorView* v, CTestController* c) {
        BuildManyRows(v, c);
        // The group follows all the numbered rows, so it is far at the start and only comes near
        // at the bottom. "Last" sits below it as a row that must appear there.
        Node* group = v->AddGroup("Closed", nullptr);
        AddRow(v, c, new CTestTextElement("x"), new CQTSimpleDataWidget, "Inside", group);
        AddRow(v, c, new CTestTextElement("y"), new CQTSimpleDataWidget, "Last");
    });
    f.m_pView->SetGroupExpanded(f.Group("Closed"), false);
    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum());
    EXPECT_TRUE(f.Row("Last")->isVisible());
    // isHidden asks for the row's own state; isVisible would also be false because of a hidden
    // ancestor.
    EXPECT_TRUE(f.Row("Closed/Inside")->isHidden());
    // The view is still scrolled to the bottom, so expanding must show the row without another
    // scroll.
    f.m_pView->SetGroupExpanded(f.Group("Closed"), true);
    EXPECT_TRUE(f.Row("Closed/Inside")->isVisible());
}

// Each way the keyboard reaches a far row shows it, gives it the focus and
// scrolls it into the viewport.
struct sKeyPath {
    const char* m_Name;
    int m_Target;
    // Runs against a fresh fixture and must leave the focus in row m_Target.
    std::function<void(HostFixture&)> m_Go;
};

TEST(NearRowsTest, EveryKeyboardPathShowsAndScrollsToAFarRow)
{
    const sKeyPath paths[] = {
        {"Tab from row to row", 60,
         [](HostFixture& f) {
             // Each Tab moves one row on, so 60 of them from row 0 end on row 60.
             f.Row(RowPath(0))->setFocus(Qt::MouseFocusReason);
             for (int i = 0; i < 60; ++i)
                 HostFixture::Tab();
         }},
        {"Down from line to line", 60,
         [](HostFixture& f) {
             f.Row(RowPath(0))->setFocus(Qt::MouseFocusReason);
             // The focus widget is read again for each key, because the previous Down has moved
             // the focus to another row.
             for (int i = 0; i < 60; ++i)
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
         }},
        {"Shift+Tab into the inspector lands on its last row", kRows - 1,
         [](HostFixture& f) {
             f.m_pAfter->setFocus(Qt::MouseFocusReason);
             // The false argument makes Tab go backward.
             HostFixture::Tab(false);
         }},
        {"StartEditing asked by the host", 60,
         [](HostFixture& f) { dynamic_cast<CInspectorDataWidget*>(f.Row(RowPath(60)))->StartEditing(); }},
        {"Shift+Tab from the first row wraps to the last", kRows - 1,
         [](HostFixture& f) {
             f.Row(RowPath(0))->setFocus(Qt::MouseFocusReason);
             // The controller is asked directly here, with no key event. The dynamic_cast goes
             // from the QWidget to the data widget interface of the same object.
             f.m_Controller.GiveFocusToPrevElement(dynamic_cast<CInspectorDataWidget*>(f.Row(RowPath(0))));
         }},
    };
    for (const sKeyPath& path : paths) {
        SCOPED_TRACE(path.m_Name);
        // A new fixture for each path keeps the scroll position and focus of one from bringing the
        // next target near.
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
    // Read after setFocus, since giving the focus may itself scroll.
    const int scroll = f.m_pArea->verticalScrollBar()->value();

    f.m_Controller.FillInspectorView();

    // The refill ran the build again, so the row is looked up anew; a pointer taken earlier could
    // name a replaced widget.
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
    // The search starts at the nested view's own nodes, because f.Row looks in the outer view.
    QWidget* last = HostFixture::Find(inner->GetTopLevel(), RowPath(kRows - 1));
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->isVisible());
    const QPoint innerAt = inner->pos();
    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum());
    // pos is relative to the parent. Unchanged, it shows that the nested view itself was not
    // moved, so its rows came in through the scroll of the outer area.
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
    // Fetched on each call, since the refill builds a new nested widget and view.
    auto inner = [&f]() { return static_cast<CTestNestedWidget*>(f.Row("Nested"))->m_pView; };
    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum());
    inner()->SetGroupExpanded(HostFixture::FindNode(inner()->GetTopLevel(), "Inner"), false);
    // Back at the top, the nested row lies behind 3000 others and is far when the refill builds
    // it.
    f.m_pArea->verticalScrollBar()->setValue(0);

    f.m_Controller.FillInspectorView(); // the nested row is built far, outside the view

    EXPECT_FALSE(f.Row("Nested")->isVisible());
    // This node comes from the new build, so the collapsed state had to be carried over from the
    // old one.
    EXPECT_FALSE(HostFixture::FindNode(inner()->GetTopLevel(), "Inner")->m_bExpanded);
}

TEST(NearRowsTest, FarRowsMeasureWithTheViewsFont)
{
    // An empty build lets the font be set before there are any rows.
    HostFixture f([](CInspectorView*, CTestController*) {});
    QFont large = f.m_pView->font();
    // pointSizeF is -1 for a font sized in pixels, so the doubling relies on a font sized in
    // points.
    large.setPointSizeF(large.pointSizeF() * 2);
    f.m_pView->setFont(large);
    f.m_Controller.m_Build = BuildManyRows;
    f.m_Controller.FillInspectorView();
    const int nearHeight = f.Row(RowPath(0))->height();
    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum());
    // A row waiting outside the view does not inherit the view's font through its parent. Measured
    // with another font, it would differ in height from row 0.
    EXPECT_EQ(f.Row(RowPath(kRows - 1))->height(), nearHeight);
    EXPECT_EQ(f.Row(RowPath(kRows - 1))->font(), large);
}

// The view's row widgets that Qt shows.
int ShownRows(const QWidget* view)
{
    int shown = 0;
    // Only direct children are looked at, so neither rows waiting outside nor the rows of a nested
    // view are counted.
    for (const QObject* child : view->children()) {
        const auto* widget = qobject_cast<const QWidget*>(child);
        shown += widget && widget->isVisible() ? 1 : 0;
    }
    return shown;
}

// At most the rows of ten window heights: what is near, and what a scroll
// has not sent back yet.
int ShownRowBound(const CQTInspectorView* view)
{
    // The view must be filled and its first node must have a height, which stands for that of the
    // other rows. A window 300 high with rows of 20 gives 150.
    return 10 * view->window()->height() / view->GetTopLevel().front()->m_Height;
}

// The row widget under the middle of the scroll area's viewport.
QWidget* RowInSight(const HostFixture& f)
{
    // Mapping into the view adds the scrolled distance to y, which is what HitTest needs to find
    // the row.
    const QPoint middle = f.m_pView->mapFrom(f.m_pArea->viewport(), f.m_pArea->viewport()->rect().center());
    Node* node = f.m_pView->HitTest(QPoint(f.m_pView->width() - 10, middle.y()));
    // The kind is tested before the cast, as only a row is a Holder. The widget returned may be
    // hidden, so callers check that themselves.
    return node && node->m_Kind == CInspectorView::eRow ? static_cast<Holder*>(node)->m_pWidget->GetQWidget()
                                                          : nullptr;
}

void Wheel(QWidget* viewport, int notches)
{
    const QPoint at = viewport->rect().center();
    // Qt counts 120 to a wheel notch, and a positive value scrolls up. The pixel delta is left
    // empty, so the angle alone sets the distance.
    QWheelEvent event(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
}

TEST(NearRowsTest, ALongScrollLeavesABoundedNumberOfRowsShown)
{
    HostFixture f(BuildManyRows);
    const int bound = ShownRowBound(f.m_pView);
    // With a bound near kRows the later checks would pass even if no row were ever sent back.
    ASSERT_LT(bound, kRows / 10);
    QScrollBar* bar = f.m_pArea->verticalScrollBar();
    int steps = 0;
    int mostShown = 0;
    while (bar->value() < bar->maximum()) {
        // The key goes to the scroll bar itself, so the scroll does not depend on which widget has
        // the focus.
        QTest::keyClick(bar, Qt::Key_PageDown);
        ++steps;
        // The peak is kept over all steps, since a count taken at the end would miss rows piling
        // up on the way.
        mostShown = std::max(mostShown, ShownRows(f.m_pView));
        QWidget* inSight = RowInSight(f);
        ASSERT_TRUE(inSight);
        ASSERT_TRUE(inSight->isVisible()) << "at step " << steps;
    }
    EXPECT_GT(steps, 100);
    EXPECT_LE(mostShown, bound) << "rows far behind go back out of the view";
    // The extra 10 leaves room for children that are not shown rows.
    EXPECT_LE(static_cast<int>(f.m_pView->children().size()), bound + 10);
    EXPECT_FALSE(f.Row(RowPath(0))->isVisible());

    // The wheel scrolls the same way, back up.
    for (int i = 0; i < 200; ++i) {
        Wheel(f.m_pArea->viewport(), 1);
        ASSERT_TRUE(RowInSight(f) && RowInSight(f)->isVisible()) << "at wheel notch " << i;
        mostShown = std::max(mostShown, ShownRows(f.m_pView));
    }
    // The wheel must really have moved the bar, or the loop above checked nothing.
    EXPECT_LT(bar->value(), bar->maximum());
    EXPECT_LE(mostShown, bound);
}

TEST(NearRowsTest, TheFocusedRowStaysShownThroughALongScrollAndTabGoesOnFromIt)
{
    HostFixture f(BuildManyRows);
    QWidget* focused = f.Row(RowPath(5));
    focused->setFocus(Qt::MouseFocusReason);
    // Stopping halfway gives the view two chances to send the focused row back out.
    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum() / 2);
    f.m_pArea->verticalScrollBar()->setValue(f.m_pArea->verticalScrollBar()->maximum());
    EXPECT_TRUE(focused->isVisible());
    // Qt takes the focus from a widget that is hidden, so the row has to stay shown to keep it.
    EXPECT_EQ(QApplication::focusWidget(), focused);

    HostFixture::Tab();
    // Row 6 was left far behind, so Tab must bring it back and scroll up to it.
    QWidget* next = f.Row(RowPath(6));
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(InViewport(f, next));
}

TEST(NearRowsTest, AFarRowOfANestedViewInAFarRowTakesTheFocus)
{
    CTestNestedElement* element = nullptr;
    HostFixture f([&element](CInspectorView* v, CTestController* c) {
        BuildManyRows(v, c);
        auto* nested = new CTestNestedWidget;
        element = new CTestNestedElement(nested, BuildManyRows);
        AddRow(v, c, element, nested, "Nested");
    });
    CQTInspectorView* inner = static_cast<CTestNestedWidget*>(f.Row("Nested"))->m_pView;
    // Far at both levels: the nested view's row must come into the outer view, and then row 1500
    // into the nested one.
    QWidget* target = HostFixture::Find(inner->GetTopLevel(), RowPath(kRows / 2));
    ASSERT_TRUE(target);
    ASSERT_FALSE(f.Row("Nested")->isVisible());
    dynamic_cast<CInspectorDataWidget*>(target)->StartEditing();
    EXPECT_TRUE(CInspectorFocus::HoldsFocus(target));
    EXPECT_TRUE(target->isVisible());
    EXPECT_TRUE(InViewport(f, target));
    EXPECT_LE(ShownRows(inner), ShownRowBound(inner));
}

// The demo host's shape: the inspector's scroll area is a page of a stack
// whose other page (a hint) is shown until something is selected.
struct sNotOnScreen {
    const char* m_Name;
    // When true, the hint page is in front in a shown window; when false, the inspector's page is
    // current but the window is not shown.
    bool m_bWindowShown;
};

TEST(NearRowsTest, AViewFilledWhileNotOnScreenShowsOnlyTheRowsNearWhenItComesOnScreen)
{
    const sNotOnScreen cases[] = {
        {"on a hidden page of a shown window", true},
        {"in a window not shown yet", false},
    };
    for (const sNotOnScreen& c : cases) {
        SCOPED_TRACE(c.m_Name);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* stack = new QStackedWidget;
        auto* area = new QScrollArea;
        area->setWidgetResizable(true);
        auto* view = new CQTInspectorView;
        area->setWidget(view);
        stack->addWidget(area);
        auto* hint = new QLabel(QStringLiteral("Select something"));
        stack->addWidget(hint);
        // The cast gives both arms of the conditional a common type, as QLabel and QScrollArea
        // pointers do not convert to each other.
        stack->setCurrentWidget(c.m_bWindowShown ? static_cast<QWidget*>(hint) : area);
        layout->addWidget(stack);
        window.resize(360, 300);
        if (c.m_bWindowShown)
            window.show();
        // Declared after the window, so it is destroyed first, while the view still exists.
        CTestController controller;
        controller.SetView(view);
        controller.m_Build = BuildManyRows;
        controller.FillInspectorView();
        const QWidget* first = HostFixture::Find(view->GetTopLevel(), RowPath(0));
        const QWidget* last = HostFixture::Find(view->GetTopLevel(), RowPath(kRows - 1));
        EXPECT_LT(static_cast<int>(view->children().size()), 10) << "the rows wait outside";

        // In the first case this switch brings the view on screen; in the second the page is
        // already current and show does it.
        stack->setCurrentWidget(area);
        window.show();
        QApplication::processEvents();
        EXPECT_TRUE(first->isVisible());
        EXPECT_FALSE(last->isVisible());
        EXPECT_LE(ShownRows(view), ShownRowBound(view));
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        EXPECT_TRUE(last->isVisible());
    }
}

TEST(NearRowsTest, ARenderOfAViewNotOnScreenPaintsTheRowsInIt)
{
    CQTInspectorView view;
    CTestController controller;
    controller.SetView(&view);
    controller.m_Build = BuildManyRows;
    view.resize(300, 200);
    controller.FillInspectorView();
    // The view gets its full content height, so the grab below covers only its top 200 pixels and
    // the last row lies outside.
    view.ResizeInspector(300, view.GetCurrentContentHeight());
    QWidget* first = HostFixture::Find(view.GetTopLevel(), RowPath(0));
    QWidget* last = HostFixture::Find(view.GetTopLevel(), RowPath(kRows - 1));
    ASSERT_NE(first->parentWidget(), &view) << "waiting outside until painted";

    const QRect top(0, 0, 300, 200);
    // grab paints a widget even if it was never shown, so the rows must come in as part of the
    // painting.
    const QImage image = view.grab(top).toImage();
    EXPECT_EQ(first->parentWidget(), &view);
    // isVisible would be false here, because the view itself is never shown.
    EXPECT_FALSE(first->isHidden()) << "painted with the view";
    EXPECT_NE(last->parentWidget(), &view) << "outside the painted area";
    // The row's field is drawn: its frame differs from the view's base.
    const QRect field = first->geometry();
    // The pixel just above the field gives the background, which the scan along the field's top
    // edge is compared with.
    const QRgb base = image.pixel(field.center().x(), field.top() - 1);
    bool drawn = false;
    for (int x = field.left(); x <= field.right() && !drawn; ++x)
        drawn = image.pixel(x, field.top()) != base;
    EXPECT_TRUE(drawn);
}

} // namespace
