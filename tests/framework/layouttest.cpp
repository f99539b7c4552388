// The view's layout: rows, groups, single-line containers, collapsing, content height, host scroll area.
#include "frameworktestdoubles.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Holder = CInspectorView::sInspectorHolder;
using Node = CInspectorView::sInspectorElement;

// A widget asking for a fixed size.
class CFixedWidget : public CQTSimpleDataWidget {
public:
    // Each size is kept as given and handed back unchanged by the two getters below, so a test
    // knows the exact number the view was asked for.
    CFixedWidget(int width, int height) : m_RequiredWidth(width), m_RequiredHeight(height) {}
    int GetRequiredWidth() override { return m_RequiredWidth; }
    // The offered width plays no part: unlike a text field, this widget asks for the same height
    // however narrow the column gets.
    int GetRequiredHeight(int /*width*/) override { return m_RequiredHeight; }
    int m_RequiredWidth;
    int m_RequiredHeight;
};

// Puts a view in a plain window and fills it through a CTestController, so the rows are laid out
// by the time the constructor returns. The window is not shown here; tests that need visibility,
// focus or painting show m_Window themselves. The member order matters: m_Controller is declared
// last and so destroyed first, while m_Window and the view it owns still exist.
struct ViewFixture {
    explicit ViewFixture(CTestController::BuildFunction build, int width = 400)
    {
        // The window is the parent and deletes the view, so m_pView is never deleted here.
        m_pView = new CQTInspectorView(&m_Window);
        m_Window.resize(width, 600);
        // The window has no layout to pass its size on, so the view gets the same size by hand.
        // Tests compute positions from this width, 400 unless they give another.
        m_pView->resize(width, 600);
        // The view and the build function must both be set before the fill: FillInspectorView
        // skips the build when either is missing, and the view would stay empty.
        m_Controller.SetView(m_pView);
        m_Controller.m_Build = std::move(build);
        m_Controller.FillInspectorView();
    }
    const std::vector<Node*>& Top() const { return m_pView->GetTopLevel(); }
    QWidget m_Window;
    CQTInspectorView* m_pView;
    CTestController m_Controller;
};

// The node must be a row. The cast to Holder is unchecked, so a group or a single-line container
// must not be passed; those have no widget to return.
QWidget* WidgetOf(const Node* node)
{
    return static_cast<const Holder*>(node)->m_pWidget->GetQWidget();
}

// The line height the view uses: the font's height plus a little room.
int LineHeight(const QWidget* view)
{
    // The floor of 24 wins for small fonts: a font 14 high gives 22 and so 24, one 20 high gives
    // 28. Tests multiply this value and compare exactly, so it has to stay in step with the view's
    // own line height.
    return std::max(24, view->fontMetrics().height() + 8);
}

// Walks three rows with a running y, so that each row has to start exactly where the one before it
// ended. The three widgets cover a value that fills its column, one that asks for a small width,
// and one taller than a normal line.
TEST(LayoutTest, RowsStackInALabelAndAValueColumn)
{
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        AddRow(v, c, new CTestTextElement("a"), new CQTSimpleDataWidget, "Data");
        AddRow(v, c, new CTestBoolElement, new CQTSimpleBoolWidget, "Bool");
        AddRow(v, c, new CTestTextElement("c"), new CFixedWidget(50, 60), "Tall");
    });
    // On screen: a view not shown keeps its rows waiting outside until it is.
    f.m_Window.show();
    const int column = f.m_pView->GetLabelColumnWidth();
    EXPECT_GE(column, 60);
    // A margin of 4 on the left, the text, then a gap of 6 before the value column.
    EXPECT_GE(column, 4 + f.m_pView->fontMetrics().horizontalAdvance(QStringLiteral("Data")) + 6) << "its labels fit";
    // At most 319 of the 400 pixels, so more than 80 are left for the values.
    EXPECT_LT(column, 400 - 80);
    ASSERT_EQ(f.Top().size(), 3u);
    const int line = LineHeight(f.m_pView);
    int y = 0;
    for (const Node* node : f.Top()) {
        SCOPED_TRACE(node->m_Label);
        EXPECT_EQ(node->m_Y, y);
        const QRect widget = WidgetOf(node)->geometry();
        EXPECT_EQ(widget.x(), column);
        EXPECT_GE(widget.top(), node->m_Y);
        // QRect::bottom() is the last pixel inside the rectangle, hence the - 1: a row at 0 with
        // height 24 ends at pixel 23.
        EXPECT_LE(widget.bottom(), node->m_Y + node->m_Height - 1);
        // Halving odd heights rounds down on both sides, which can put the two centres one pixel
        // apart.
        EXPECT_NEAR(widget.center().y(), node->m_Y + node->m_Height / 2, 1) << "centred in its line";
        EXPECT_TRUE(WidgetOf(node)->isVisibleTo(f.m_pView));
        EXPECT_EQ(WidgetOf(node)->parentWidget(), f.m_pView);
        y += node->m_Height;
    }
    EXPECT_EQ(f.Top()[0]->m_Height, line);
    // The view is 400 wide with a margin of 4 on the right, and right() is the last pixel inside,
    // so the field ends at 395.
    EXPECT_EQ(WidgetOf(f.Top()[0])->geometry().right(), 400 - 4 - 1) << "width -1 fills the value column";
    EXPECT_EQ(WidgetOf(f.Top()[1])->width(), 20) << "the box asks for 20";
    EXPECT_EQ(WidgetOf(f.Top()[2])->size(), QSize(50, 60));
    // The 60 the widget asks for plus 4 of room around it.
    EXPECT_EQ(f.Top()[2]->m_Height, 64) << "a tall widget makes its line taller";
    // After the loop y is the sum of all row heights, so nothing is added below the last row.
    EXPECT_EQ(f.m_pView->GetCurrentContentHeight(), y);
}

// A text field asking for a narrow width, as port-bound text rows do.
class CNarrowTextWidget : public CQTSimpleTextWidget {
public:
    // A positive width, where -1 would ask for the whole column. The next test shows that an
    // expanding widget still grows beyond it.
    int GetRequiredWidth() override { return 40; }
};

// Both widgets ask for a width of 40 and differ only in whether they expand, so the different
// results come from that alone.
TEST(LayoutTest, AWidgetThatExpandsTakesItsRequiredWidthAsAMinimum)
{
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        AddRow(v, c, new CTestTextElement("text"), new CNarrowTextWidget, "Text");
        AddRow(v, c, new CTestTextElement("fixed"), new CFixedWidget(40, 20), "Fixed");
    });
    ASSERT_EQ(f.Top().size(), 2u);
    EXPECT_EQ(WidgetOf(f.Top()[0])->geometry().right(), 400 - 4 - 1) << "an expanding text field fills the column";
    EXPECT_EQ(WidgetOf(f.Top()[1])->width(), 40) << "a widget that does not expand keeps its width";
}

// Five lines are expected, from the top: Outer, First, Inner, Second, After. Each y below is the
// index in that list times the line height, which holds only while a header is as high as a plain
// row.
TEST(LayoutTest, GroupsIndentTheirRowsBelowTheirHeader)
{
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        Node* outer = v->AddGroup("Outer", nullptr);
        AddRow(v, c, new CTestTextElement("1"), new CQTSimpleDataWidget, "First", outer);
        Node* inner = v->AddGroup("Inner", outer);
        AddRow(v, c, new CTestTextElement("2"), new CQTSimpleDataWidget, "Second", inner);
        AddRow(v, c, new CTestTextElement("3"), new CQTSimpleDataWidget, "After");
    });
    const int line = LineHeight(f.m_pView);
    const Node* outer = f.Top()[0];
    const Node* first = outer->m_Children[0];
    const Node* inner = outer->m_Children[1];
    const Node* second = inner->m_Children[0];
    const Node* after = f.Top()[1];
    EXPECT_EQ(outer->m_Y, 0);
    EXPECT_EQ(first->m_Y, line) << "rows start below the header";
    EXPECT_EQ(inner->m_Y, 2 * line);
    EXPECT_EQ(second->m_Y, 3 * line);
    // Outer, First, Inner and Second: a nested group's header and rows count towards the outer
    // group too.
    EXPECT_EQ(outer->m_Height, 4 * line) << "a group spans its header and its rows";
    EXPECT_EQ(after->m_Y, 4 * line);
    // After sits at the top level and First one level down, so the difference of their x is one
    // indent step. Second, two levels down, has to add the same step again.
    const int indent = first->m_X - after->m_X;
    EXPECT_GT(indent, 0);
    EXPECT_EQ(second->m_X - first->m_X, indent);
    EXPECT_EQ(WidgetOf(second)->x(), WidgetOf(after)->x()) << "the value column stays put";
    EXPECT_EQ(f.m_pView->GetCurrentContentHeight(), 5 * line);
}

// Compares each cell with the one before it: same y, no overlap, and the same field width.
TEST(LayoutTest, ASingleLineContainerSharesItsLineBetweenItsSubRows)
{
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        // The last argument is the parent; null puts the container at the top level. The rows
        // below become its cells by naming it as their parent.
        Node* line = v->AddSingleLineContainer("Position", nullptr, nullptr);
        for (const char* axis : {"x", "y", "z"})
            AddRow(v, c, new CTestTextElement("0"), new CQTSimpleDataWidget, axis, line);
        AddRow(v, c, new CTestTextElement("n"), new CQTSimpleDataWidget, "Next");
    });
    const Node* container = f.Top()[0];
    ASSERT_EQ(container->m_Children.size(), 3u);
    const int column = f.m_pView->GetLabelColumnWidth();
    // A default QRect is null, which marks the first cell as having no neighbour to compare with.
    QRect previous;
    for (const Node* cell : container->m_Children) {
        SCOPED_TRACE(cell->m_Label);
        const QRect widget = WidgetOf(cell)->geometry();
        EXPECT_EQ(cell->m_Y, container->m_Y);
        EXPECT_GE(cell->m_X, column);
        EXPECT_GT(widget.x(), cell->m_X) << "the small label comes first";
        EXPECT_LE(widget.right(), 400 - 4);
        if (!previous.isNull()) {
            EXPECT_EQ(widget.y(), previous.y());
            EXPECT_GT(widget.x(), previous.right());
            // The space left for three fields may not divide evenly, so one may be a pixel wider
            // than another.
            EXPECT_NEAR(widget.width(), previous.width(), 1);
        }
        previous = widget;
    }
    EXPECT_EQ(f.Top()[1]->m_Y, LineHeight(f.m_pView)) << "one line for the whole container";
}

// A one-line vector and a plain row at the widths of a narrow, a usual and a wide dock.
struct DockCase {
    const char* name;
    int width;
    // Compared with the number of distinct y positions among the cells, and with the container's
    // height in lines.
    int linesOfCells; // lines the three cells take
};

TEST(LayoutTest, OneLineCellsKeepAReadableWidthAndTheLabelColumnStaysInItsBounds)
{
    // At 200 the label column may take up to 90, which leaves too little for three labelled fields
    // side by side, so each cell gets a line of its own. From 480 on they share one line.
    const DockCase cases[] = {{"narrow", 200, 3}, {"usual", 480, 1}, {"wide", 2400, 1}};
    for (const DockCase& dock : cases) {
        SCOPED_TRACE(dock.name);
        ViewFixture f(
            [](CInspectorView* v, CTestController* c) {
                Node* group = v->AddGroup("Material", nullptr);
                Node* line = v->AddSingleLineContainer("tint", nullptr, group);
                for (const char* axis : {"red", "green", "blue"})
                    AddRow(v, c, new CTestTextElement("0.85"), new CQTSimpleDataWidget, axis, line);
                AddRow(v, c, new CTestTextElement("0.6"), new CQTSimpleDataWidget, "roughness", group);
            },
            dock.width);
        const QFontMetrics metrics = f.m_pView->fontMetrics();
        // Measured in the view's own font, so the limit follows the font of the platform the test
        // runs on.
        const int minField = metrics.horizontalAdvance(QStringLiteral("0000"));
        const Node* line = f.Top()[0]->m_Children[0];
        std::vector<int> tops;
        for (const Node* cell : line->m_Children) {
            SCOPED_TRACE(cell->m_Label);
            const QRect widget = WidgetOf(cell)->geometry();
            EXPECT_GE(widget.width(), minField) << "a field never shows less than four characters";
            EXPECT_LE(widget.right(), dock.width - 4);
            EXPECT_GE(widget.top(), line->m_Y);
            EXPECT_LE(widget.bottom(), line->m_Y + line->m_Height - 1);
            // Keeps each y once, so the size of tops is the number of lines used: 3 when every
            // cell wraps, 1 when all share a line.
            if (std::find(tops.begin(), tops.end(), cell->m_Y) == tops.end())
                tops.push_back(cell->m_Y);
            // One pixel inside the cell's corner. The hit must be the cell and not the container
            // around it, also for cells that wrapped to a second or third line.
            EXPECT_EQ(f.m_pView->HitTest(QPoint(cell->m_X + 1, cell->m_Y + 1)), cell);
        }
        EXPECT_EQ(static_cast<int>(tops.size()), dock.linesOfCells);
        // The container grows by whole lines, so the narrow case is three times as high as the
        // others.
        EXPECT_EQ(line->m_Height, dock.linesOfCells * LineHeight(f.m_pView));

        // Between the longest label and about a third of the width (a little more when narrow).
        const int column = f.m_pView->GetLabelColumnWidth();
        // The second child of Material, after the tint container. Its label is the longer of the
        // two, so it decides how wide the label column needs to be.
        const Node* roughness = f.Top()[0]->m_Children[1];
        const int longest = roughness->m_X + metrics.horizontalAdvance(QStringLiteral("roughness")) + 6;
        // The limits work out to 90 for a width of 200, 160 for 480 and 800 for 2400.
        EXPECT_LE(column, dock.width < 360 ? dock.width * 45 / 100 : dock.width / 3);
        // The narrow case is left out, because its limit of 90 may cut the label short. In the
        // wide case the second check keeps the column near its labels, far below the 800 it would
        // be allowed.
        if (dock.width >= 480) {
            EXPECT_GE(column, longest) << "the labels fit where there is room";
            EXPECT_LE(column, longest + 40) << "the room beyond the labels goes to the fields";
        }
    }
}

// The first part checks the height straight after a fill, for texts of different lengths. The
// second types into a shown row and expects the same growth without a refill.
TEST(LayoutTest, ATextRowIsAsHighAsItsTextUpToFourLinesAndGrowsWhileTyping)
{
    const struct {
        const char* name;
        const char* text;
        int lines;
    } cases[] = {{"empty", "", 1}, {"one word", "clay", 1}, {"three lines", "a\nb\nc", 3},
                 {"ten lines", "1\n2\n3\n4\n5\n6\n7\n8\n9\n10", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewFixture f([&](CInspectorView* v, CTestController* ctl) {
            AddRow(v, ctl, new CTestTextElement(c.text), new CQTSimpleTextWidget, "Text");
            AddRow(v, ctl, new CTestTextElement("1"), new CQTSimpleDataWidget, "Next");
        });
        auto* text = static_cast<CQTSimpleTextWidget*>(WidgetOf(f.Top()[0]));
        const int spacing = text->fontMetrics().lineSpacing();
        // The frame and margins around the lines: what a one-line text adds to its line.
        const int chrome = text->sizeHint().height() - spacing;
        // Ten lines are held to four: 4 * spacing + chrome. The empty text still counts as one
        // line.
        EXPECT_EQ(text->height(), c.lines * spacing + chrome);
        // The text row starts at 0, so the next one starts at exactly its height; a widget that
        // grew without its row would overlap it.
        EXPECT_EQ(f.Top()[1]->m_Y, f.Top()[0]->m_Height);
        // Up to 8 pixels more than a plain row are accepted for the frame and margins of the text
        // field.
        if (c.lines == 1) {
            EXPECT_LE(f.Top()[0]->m_Height, LineHeight(f.m_pView) + 8) << "about one row";
        }
    }

    ViewFixture f([](CInspectorView* v, CTestController* ctl) {
        AddRow(v, ctl, new CTestTextElement("one"), new CQTSimpleTextWidget, "Text");
    });
    f.m_Window.show();
    // The mouse and key events below go to a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.m_Window));
    auto* text = static_cast<CQTSimpleTextWidget*>(WidgetOf(f.Top()[0]));
    const int oneLine = text->height();
    // Near the right edge, past the end of the short text.
    QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, QPoint(text->width() - 4, text->height() / 2));
    // An ASSERT and not an EXPECT, because the lines below pass the editor on to QTest.
    ASSERT_NE(text->GetEditor(), nullptr) << "a press opens the editor";
    // Return has to start a new line inside the editor and not close it, since the typing that
    // follows goes to the same editor.
    QTest::keyClick(text->GetEditor(), Qt::Key_Return);
    QTest::keyClicks(text->GetEditor(), "two");
    // Lets any posted layout work run before the height is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(text->height(), oneLine + text->fontMetrics().lineSpacing()) << "a second line while typing";
}

// Drags the divider from its automatic place to x 500 in a view 1000 wide, then doubles the width.
// The column has to keep the half that was chosen.
TEST(LayoutTest, ADraggedLabelColumnKeepsItsShare)
{
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        AddRow(v, c, new CTestTextElement("1"), new CQTSimpleDataWidget, "a");
    }, 1000);
    f.m_Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.m_Window));
    const Node* row = f.Top()[0];
    const int before = f.m_pView->GetLabelColumnWidth();
    // Three pixels left of the column's edge, inside the strip that takes the drag.
    const QPoint divider(before - 3, row->m_Y + row->m_Height / 2);
    QTest::mousePress(f.m_pView, Qt::LeftButton, Qt::NoModifier, divider);
    const QPoint to(500, divider.y());
    // Built by hand so that it carries the left button as held; the view has to see a drag and not
    // a plain hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(f.m_pView->mapToGlobal(to)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.m_pView, &move);
    QTest::mouseRelease(f.m_pView, Qt::LeftButton, Qt::NoModifier, to);
    // The press was 3 pixels off the edge, so the column may end up that far from 500.
    EXPECT_NEAR(f.m_pView->GetLabelColumnWidth(), 500, 4);
    f.m_pView->ResizeInspector(2000, 600);
    // Half of 2000. The tolerance doubles with the width, since an offset of 4 in 1000 becomes 8
    // in 2000.
    EXPECT_NEAR(f.m_pView->GetLabelColumnWidth(), 1000, 8) << "the share the user chose, not the labels";
}

// Starts with five lines: Group, Inner, Deep, Row and Outside. Collapsing Group leaves two, its
// own header and Outside.
TEST(LayoutTest, CollapsingAGroupHidesItsRowsAndShrinksTheContent)
{
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        Node* group = v->AddGroup("Group", nullptr);
        Node* inner = v->AddGroup("Inner", group);
        AddRow(v, c, new CTestTextElement("1"), new CQTSimpleDataWidget, "Deep", inner);
        AddRow(v, c, new CTestTextElement("2"), new CQTSimpleDataWidget, "Row", group);
        AddRow(v, c, new CTestTextElement("3"), new CQTSimpleDataWidget, "Outside");
    });
    f.m_Window.show();
    const int line = LineHeight(f.m_pView);
    Node* group = f.Top()[0];
    QWidget* deep = WidgetOf(group->m_Children[0]->m_Children[0]);
    QWidget* outside = WidgetOf(f.Top()[1]);
    EXPECT_EQ(f.m_pView->GetCurrentContentHeight(), 5 * line);

    // A click on the header collapses it.
    QTest::mouseClick(f.m_pView, Qt::LeftButton, Qt::NoModifier, QPoint(60, group->m_Y + line / 2));
    EXPECT_FALSE(group->m_bExpanded);
    // Deep hangs under Inner, which was not collapsed itself, so hiding has to reach through every
    // level below the collapsed group.
    EXPECT_TRUE(deep->isHidden());
    EXPECT_TRUE(WidgetOf(group->m_Children[1])->isHidden());
    EXPECT_EQ(f.m_pView->GetCurrentContentHeight(), 2 * line);
    // The widget sits a little below the top of its line, and the integer division drops that
    // offset: what is left is the line's index, 1 for the line right after the header.
    EXPECT_EQ(outside->y() / line, 1) << "what follows moves up";
    // The size hint has to follow the content, or a host scroll area would keep scrolling over
    // empty space.
    EXPECT_EQ(f.m_pView->minimumSizeHint().height(), 2 * line);

    // The same point works again because the header is at the top and does not move when its rows
    // go.
    QTest::mouseClick(f.m_pView, Qt::LeftButton, Qt::NoModifier, QPoint(60, group->m_Y + line / 2));
    EXPECT_TRUE(group->m_bExpanded);
    EXPECT_FALSE(deep->isHidden());
    EXPECT_EQ(f.m_pView->GetCurrentContentHeight(), 5 * line);
}

// Walks focus between a row and its header with the keys. Each key is sent to the widget that the
// step before left focused, so the order of the steps matters.
TEST(LayoutTest, ArrowKeysCollapseAndExpandTheFocusedGroup)
{
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        Node* group = v->AddGroup("Group", nullptr);
        AddRow(v, c, new CTestTextElement("1"), new CQTSimpleDataWidget, "Row", group);
    });
    f.m_Window.show();
    f.m_Window.activateWindow();
    // Keyboard focus is only given inside an active window; without this the focusWidget() checks
    // would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.m_Window));
    Node* group = f.Top()[0];
    QWidget* row = WidgetOf(group->m_Children[0]);
    row->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(row, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), f.m_pView) << "Left on a row goes to its group's header";
    EXPECT_TRUE(group->m_bExpanded);
    // The first Left only moved the focus to the header; it takes this second one, sent to the
    // view, to collapse the group.
    QTest::keyClick(f.m_pView, Qt::Key_Left);
    EXPECT_FALSE(group->m_bExpanded);
    EXPECT_TRUE(row->isHidden());
    // On a closed header Right only expands. The next Right, on the now open header, moves on to
    // the row.
    QTest::keyClick(f.m_pView, Qt::Key_Right);
    EXPECT_TRUE(group->m_bExpanded);
    QTest::keyClick(f.m_pView, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), row) << "Right on an open header goes to its first row";
    QTest::keyClick(row, Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), f.m_pView);
    QTest::keyClick(f.m_pView, Qt::Key_Space);
    EXPECT_FALSE(group->m_bExpanded);
}

TEST(LayoutTest, TheContentHeightDrivesTheHostScrollArea)
{
    // Declared before the controller and so destroyed after it, which keeps the view alive for as
    // long as the controller may use it.
    QWidget window;
    auto* area = new QScrollArea(&window);
    // Lets the area size the view: it takes the viewport's width and grows to the height the view
    // asks for.
    area->setWidgetResizable(true);
    auto* view = new CQTInspectorView;
    area->setWidget(view);
    area->resize(300, 200);
    window.resize(300, 200);
    CTestController controller;
    controller.SetView(view);
    controller.m_Build = [](CInspectorView* v, CTestController* c) {
        for (int i = 0; i < 40; ++i)
            AddRow(v, c, new CTestTextElement(std::to_string(i)), new CQTSimpleDataWidget, "Row");
    };
    // Shown before the fill, so the rows arrive in an area that already has its real size and the
    // scroll bar has to appear afterwards.
    window.show();
    controller.FillInspectorView();
    const int content = view->GetCurrentContentHeight();
    // At least 40 * 24 = 960 pixels, far more than the area's 200, so scrolling is certain.
    EXPECT_EQ(content, 40 * LineHeight(view));
    EXPECT_EQ(view->sizeHint().height(), content);
    EXPECT_EQ(view->height(), content);
    // The scroll range is what does not fit, so the last row can just reach the bottom edge.
    EXPECT_EQ(area->verticalScrollBar()->maximum(), content - area->viewport()->height());
    EXPECT_EQ(view->width(), area->viewport()->width()) << "laid out at the width the scroll bar leaves";
}

TEST(LayoutTest, TheContentHeightIsThatOfTheLastLayoutUntilTheNext)
{
    // A refill compares the height before its layout with the height after it.
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        AddRow(v, c, new CTestTextElement("1"), new CQTSimpleDataWidget, "One");
    });
    const int one = f.m_pView->GetCurrentContentHeight();
    // Clears and adds by hand, without FillInspectorView, because that would also run the layout
    // and hide the state being tested.
    f.m_Controller.ClearAllData();
    for (int i = 0; i < 3; ++i)
        AddRow(f.m_pView, &f.m_Controller, new CTestTextElement("x"), new CQTSimpleDataWidget, "Row");
    // Three rows are in the view by now, but the height is still that of the single row laid out
    // before.
    EXPECT_EQ(f.m_pView->GetCurrentContentHeight(), one);
    f.m_pView->RecomputeLayout();
    EXPECT_EQ(f.m_pView->GetCurrentContentHeight(), 3 * one);
}

// The fixture's fill calls RemoveEmptyGroups after the build, so the tree is already pruned here.
// Middle has no row of its own but stays, because Deep below it holds one; Empty, EmptyInside and
// EmptyLine go.
TEST(LayoutTest, RemoveEmptyGroupsKeepsOnlyGroupsHoldingRows)
{
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        v->AddGroup("Empty", nullptr);
        Node* outer = v->AddGroup("Outer", nullptr);
        v->AddGroup("EmptyInside", outer);
        Node* deep = v->AddGroup("Deep", v->AddGroup("Middle", outer));
        AddRow(v, c, new CTestTextElement("1"), new CQTSimpleDataWidget, "Row", deep);
        v->AddSingleLineContainer("EmptyLine", nullptr, nullptr);
    });
    // The size is asserted before the children are indexed, since a wrongly pruned tree would make
    // the accesses below run out of bounds.
    ASSERT_EQ(f.Top().size(), 1u);
    EXPECT_EQ(f.Top()[0]->m_Label, "Outer");
    ASSERT_EQ(f.Top()[0]->m_Children.size(), 1u);
    EXPECT_EQ(f.Top()[0]->m_Children[0]->m_Label, "Middle");
    EXPECT_EQ(CQTInspectorView::GetLabelPath(f.Top()[0]->m_Children[0]->m_Children[0]->m_Children[0]),
              "Outer/Middle/Deep/Row");
}

TEST(LayoutTest, RequestedSizesAndEmptyLabels)
{
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        // The requested size is passed straight to AddElement, because AddRow has no parameter for
        // it. The order is the one AddRow uses: first the controller, then the view.
        CInspectorView::sRequestSize size;
        size.m_Width = 90;
        size.m_Height = 40;
        auto* element = new CTestTextElement("sized");
        auto* widget = new CQTSimpleDataWidget;
        c->AddItem(element, widget, nullptr);
        v->AddElement(element, widget, "Sized", &size, nullptr);
        AddRow(v, c, new CTestTextElement("wide"), new CQTSimpleDataWidget, "");
    });
    EXPECT_EQ(WidgetOf(f.Top()[0])->size(), QSize(90, 40));
    // The widget starts at the row's own x, where the label would have been, and not at the value
    // column.
    EXPECT_EQ(WidgetOf(f.Top()[1])->x(), f.Top()[1]->m_X) << "a row without label uses the whole line";
}

TEST(LayoutTest, HitTestFindsHeadersRowsAndCells)
{
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        Node* group = v->AddGroup("Group", nullptr);
        AddRow(v, c, new CTestTextElement("1"), new CQTSimpleDataWidget, "Row", group);
        Node* line = v->AddSingleLineContainer("Line", nullptr, group);
        AddRow(v, c, new CTestTextElement("a"), new CQTSimpleDataWidget, "a", line);
        AddRow(v, c, new CTestTextElement("b"), new CQTSimpleDataWidget, "b", line);
    });
    Node* group = f.Top()[0];
    Node* row = group->m_Children[0];
    Node* line = group->m_Children[1];
    EXPECT_EQ(f.m_pView->HitTest(QPoint(10, group->m_Y + 2)), group);
    EXPECT_EQ(f.m_pView->HitTest(QPoint(row->m_X + 2, row->m_Y + 2)), row);
    // Two pixels into the container is still its label, left of the first cell, so the container
    // itself is hit. The point in b below is on the same line but must give the cell.
    EXPECT_EQ(f.m_pView->HitTest(QPoint(line->m_X + 2, line->m_Y + 2)), line);
    const Node* b = line->m_Children[1];
    EXPECT_EQ(f.m_pView->HitTest(QPoint(b->m_X + 2, b->m_Y + 2)), b);
    // Five pixels below the last row there is nothing to hit, although the view itself reaches
    // further down.
    EXPECT_EQ(f.m_pView->HitTest(QPoint(10, f.m_pView->GetCurrentContentHeight() + 5)), nullptr);
}

TEST(LayoutTest, ALabelTooLongForItsColumnShowsAToolTip)
{
    const std::string longLabel(120, 'w');
    ViewFixture f([&](CInspectorView* v, CTestController* c) {
        AddRow(v, c, new CTestTextElement("1"), new CQTSimpleDataWidget, "Short");
        AddRow(v, c, new CTestTextElement("2"), new CQTSimpleDataWidget, longLabel.c_str());
    });
    f.m_Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.m_Window));
    // Sends the tooltip request a resting mouse would cause and reports whether it was taken. A
    // QEvent starts out accepted, so false means that it was ignored on the way.
    auto ask = [&](const Node* node) {
        const QPoint pos(node->m_X + 5, node->m_Y + node->m_Height / 2);
        QHelpEvent help(QEvent::ToolTip, pos, f.m_pView->mapToGlobal(pos));
        QApplication::sendEvent(f.m_pView, &help);
        return help.isAccepted();
    };
    EXPECT_TRUE(ask(f.Top()[1]));
    // The tooltip carries the whole label, not the shortened text that is drawn.
    EXPECT_EQ(QToolTip::text(), QString::fromStdString(longLabel));
    EXPECT_FALSE(ask(f.Top()[0])) << "a label that fits has no tooltip";
}

// A header's label is measured in the bold header font made from the view's
// font: a larger font cuts it short, the usual one lets it fit again.
TEST(LayoutTest, AGroupHeaderMeasuresItsLabelInTheViewsCurrentFont)
{
    const std::string label(16, 'w');
    ViewFixture f([&](CInspectorView* v, CTestController* c) {
        Node* group = v->AddGroup(label.c_str(), nullptr);
        AddRow(v, c, new CTestTextElement("1"), new CQTSimpleDataWidget, "a", group);
    });
    f.m_Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.m_Window));
    const QFont usual = f.m_pView->font();
    QFont large = usual;
    // Four times the size makes the 16 letters too wide for the header, while the window keeps its
    // width.
    large.setPointSizeF(usual.pointSizeF() * 4);
    const struct {
        const QFont* font;
        bool cut;
    } cases[] = {{&usual, false}, {&large, true}, {&usual, false}};
    // The usual font comes twice: the last round fails if the view goes on measuring with the bold
    // font made for the large one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font->pointSizeF());
        f.m_pView->setFont(*c.font);
        f.m_pView->UpdateView();
        QCoreApplication::processEvents();
        Node* group = f.Top()[0];
        const QRect rect = f.m_pView->GetLabelRect(group);
        QFont bold = *c.font;
        bold.setBold(true);
        // Checks the test's own data first: if a platform's font made the label fit or not fit
        // against the table, the result below would mean nothing.
        ASSERT_EQ(QFontMetrics(bold).horizontalAdvance(QString::fromStdString(label)) > rect.width(), c.cut)
            << "the case's premise";
        const QPoint pos(rect.left() + 3, rect.center().y());
        QHelpEvent help(QEvent::ToolTip, pos, f.m_pView->mapToGlobal(pos));
        QApplication::sendEvent(f.m_pView, &help);
        EXPECT_EQ(help.isAccepted(), c.cut);
        if (c.cut) {
            EXPECT_EQ(QToolTip::text(), QString::fromStdString(label));
        }
        // Clears the text, so the next round cannot see the tooltip of this one.
        QToolTip::hideText();
    }
}

TEST(LayoutTest, TenThousandRowsFillAndLayOut)
{
    // Correctness at size; the time it takes is measured by the benchmarks.
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        for (int g = 0; g < 100; ++g) {
            Node* group = v->AddGroup(("Group " + std::to_string(g)).c_str(), nullptr);
            for (int r = 0; r < 100; ++r) {
                // Rows 0, 3, 6 up to 99 are check boxes, 34 in each group, and the other 66 are
                // text, so both kinds of widget are mixed throughout.
                if (r % 3 == 0)
                    AddRow(v, c, new CTestBoolElement(r % 2 == 0), new CQTSimpleBoolWidget, "Flag", group);
                else
                    AddRow(v, c, new CTestTextElement(std::to_string(r)), new CQTSimpleDataWidget, "Value", group);
            }
        }
    });
    // 100 groups of 100 rows; the headers are not rows of the controller.
    EXPECT_EQ(f.m_Controller.GetRows().size(), 10000u);
    // The height does count the headers: 10000 rows and 100 headers make 10100 lines.
    EXPECT_EQ(f.m_pView->GetCurrentContentHeight(), 10100 * LineHeight(f.m_pView));
    const Node* last = f.Top().back()->m_Children.back();
    // Counted from 0, the last of the 10100 lines is 10099. The division drops the widget's small
    // offset within its line.
    EXPECT_EQ(WidgetOf(last)->y() / LineHeight(f.m_pView), 10099);
}

TEST(LayoutTest, ALabelFollowsItsWidgetsEnabledState)
{
    ViewFixture f([](CInspectorView* v, CTestController* c) {
        AddRow(v, c, new CTestTextElement("1"), new CQTSimpleDataWidget, "Label");
    });
    f.m_Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.m_Window));
    const Node* row = f.Top()[0];
    // Stops at the gap of 6 before the value column, so the field, which is dimmed as well, stays
    // out of the picture.
    const QRect label(row->m_X, row->m_Y, f.m_pView->GetLabelColumnWidth() - row->m_X - 6, row->m_Height);
    // The darkest pixel of the label: its text colour.
    auto darkest = [&]() {
        QApplication::processEvents();
        const QImage image = f.m_pView->grab(label).toImage();
        // The sum for pure white, 765, so any darker pixel replaces it. This relies on text that
        // is darker than its background.
        int best = 255 * 3;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                best = std::min(best, c.red() + c.green() + c.blue());
            }
        return best;
    };
    const int enabled = darkest();
    WidgetOf(row)->setEnabled(false);
    // The 60 is spread over the three channels, about 20 each, which is more than small
    // differences in drawing would give.
    EXPECT_GT(darkest(), enabled + 60) << "a disabled row's label is drawn dimmed";
}

} // namespace
