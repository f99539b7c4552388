// A node of thousands of rows of every kind: rows far from what can be seen are made only when they are needed.
#include "inspectortestsupport.h"

#include "cinspectordatawidget.h"
#include "ctorvodataelement.h"
#include "ctorvodatawidget.h"
#include "itorvoaccessorleafuibuilder.h"
#include "torvouibuilderregistry.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>

using namespace torvo::datamodel;
using torvotest::MakeDocument;

namespace {

const char* const kTypes = R"(
    {"key":"8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15","name":"Quality","kind":1,"contentType":"enum",
     "enum":[{"value":0,"name":"Low"},{"value":2,"name":"High"}]},
    {"key":"5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357","name":"FloatList","kind":4,"elementType":"float","size":0},
    {"key":"1A2B3C4D-0000-4000-8000-00000000000A","name":"Pair","kind":2,
     "members":[{"name":"m_a","type":"float"},{"name":"m_b","type":"text"}]},
    {"key":"1A2B3C4D-0000-4000-8000-00000000000C","name":"Colour","kind":3,
     "members":[{"name":"m_red","type":"float"},{"name":"m_green","type":"float"},{"name":"m_blue","type":"float"}]})";

// Ports of every kind a node shows, repeated: a check box, numbers, a text,
// a choice, an asset picker, a one-line vector, a structure and a dynamic
// array (its size row and elements).
std::string ManyPortsOfEveryKind(int copies)
{
    const char* const kinds[][2] = {{"flag", "bool"},
                                    {"gain", "float"},
                                    {"count", "int32"},
                                    {"label", "text"},
                                    {"quality", "8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15"},
                                    {"preset", "assetReference"},
                                    {"tint", "1A2B3C4D-0000-4000-8000-00000000000C"},
                                    {"pair", "1A2B3C4D-0000-4000-8000-00000000000A"},
                                    {"list", "5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357"}};
    std::ostringstream ports;
    for (int i = 0; i < copies; ++i) {
        for (const auto& kind : kinds) {
            ports << (ports.tellp() > 0 ? "," : "") << "{\"direction\":\"input\",\"name\":\"" << kind[0] << i
                  << "\",\"type\":\"" << kind[1] << "\"";
            if (std::string(kind[0]) == "label")
                ports << ",\"value\":\"line one\\nline two of " << i << "\"";
            if (std::string(kind[0]) == "list")
                ports << ",\"children\":[{\"value\":0.5},{\"value\":1.5}]";
            ports << "}";
        }
    }
    return MakeDocument(kTypes, "{\"name\":\"Big\",\"ports\":[" + ports.str() + "]}");
}

// The node in an inspector in the scroll area of a small shown window.
struct ShownNode {
    explicit ShownNode(const std::string& json) : m_graph(torvotest::LoadGraph(json))
    {
        m_pView = new CQTInspectorView;
        m_controller.SetView(m_pView);
        m_pView->SetController(&m_controller);
        m_area.setWidget(m_pView);
        m_area.setWidgetResizable(true);
        m_area.resize(480, 400);
        m_area.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_area));
    }
    ~ShownNode() { delete m_area.takeWidget(); }

    std::unique_ptr<CGraph> m_graph;
    QUndoStack m_stack;
    pkf::fwk::CUndoStackCommandManager m_manager{&m_stack};
    CTorvoController m_controller;
    QScrollArea m_area;
    CQTInspectorView* m_pView = nullptr;
};

// The label of the row holding the focus, or empty.
std::string FocusedLabel(CQTInspectorView* view)
{
    const CInspectorView::sInspectorHolder* row = view->FindRowOfWidget(QApplication::focusWidget());
    return row ? row->m_Label : std::string();
}

// Tab into view from outside: its first row takes the focus.
void TabInto(CQTInspectorView* view)
{
    view->setFocus(Qt::TabFocusReason);
    QTest::keyClick(view, Qt::Key_Tab);
}

// The node "Big" of json shown in the inspector, its rows filled.
struct FilledNode : ShownNode {
    explicit FilledNode(const std::string& json) : ShownNode(json)
    {
        m_before = static_cast<int>(QApplication::allWidgets().size());
        if (!m_graph)
            return;
        m_controller.SetTarget(&m_manager, UnspecifiedAccessor(m_graph->FindCompound("Main").FindNode("Big")),
                               nullptr);
        m_controller.FillInspectorView();
        QCoreApplication::processEvents();
    }
    int Added() const { return static_cast<int>(QApplication::allWidgets().size()) - m_before; }
    int m_before = 0;
};

// A node of "Big" with ports (a list of port objects).
std::string NodeOfPorts(const std::string& ports)
{
    return MakeDocument(kTypes, "{\"name\":\"Big\",\"ports\":[" + ports + "]}");
}

// Scrolls the shown node to its end a page at a time, then back to its top.
void ScrollDownAndBack(ShownNode& shown)
{
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        QCoreApplication::processEvents();
    }
    bar->setValue(0);
    QCoreApplication::processEvents();
}

// Whether widget is shown within what the scroll area of shown lets be seen.
bool InSight(ShownNode& shown, const QWidget* widget)
{
    const QRect seen(QPoint(0, shown.m_area.verticalScrollBar()->value()), shown.m_area.viewport()->size());
    return widget && widget->isVisible() && seen.intersects(widget->geometry());
}

// Every line in sight is a made row, shown where it is.
void ExpectMadeRowsInSight(ShownNode& shown)
{
    const int top = shown.m_area.verticalScrollBar()->value();
    for (int y = top + 30; y < top + shown.m_area.viewport()->height() - 30; y += 40) {
        const CInspectorView::sInspectorElement* node = shown.m_pView->HitTest(QPoint(100, y));
        ASSERT_NE(node, nullptr) << y;
        if (node->m_Kind != CInspectorView::eRow)
            continue;
        const auto* row = static_cast<const CInspectorView::sInspectorHolder*>(node);
        EXPECT_TRUE(InSight(shown, row->m_pWidget->GetQWidget())) << CQTInspectorView::GetLabelPath(node);
    }
}

// The row of view labelled path, or null.
const CInspectorView::sInspectorHolder* RowAt(CQTInspectorView* view, const std::string& path)
{
    const CInspectorView::sInspectorElement* node = CQTInspectorView::FindLabelPath(view->GetTopLevel(), path);
    return node && node->m_Kind == CInspectorView::eRow ? static_cast<const CInspectorView::sInspectorHolder*>(node)
                                                        : nullptr;
}

// count float ports p0, p1, ..., the one at renamed (if any) named name instead.
std::string FloatPorts(int count, int renamed = -1, const std::string& name = std::string())
{
    std::ostringstream ports;
    for (int i = 0; i < count; ++i) {
        const std::string portName = i == renamed ? name : "p" + std::to_string(i);
        ports << (i ? "," : "") << R"({"direction":"input","name":")" << portName << R"(","type":"float"})";
    }
    return ports.str();
}

struct BigNode : FilledNode {
    explicit BigNode(int copies) : FilledNode(ManyPortsOfEveryKind(copies)) {}
};

TEST(RowWidgetsTest, RowsFarFromViewAreNotMadeUntilTheyAreNeeded)
{
    BigNode shown(250); // 2,250 ports, more than 3,000 rows
    ASSERT_TRUE(shown.m_graph);
    const auto& rows = shown.m_controller.GetRows();
    std::map<std::string, int> kinds;
    for (const auto* row : rows)
        ++kinds[row->m_pWidget ? row->m_pWidget->GetType() : "?"];
    EXPECT_GE(kinds.size(), 6u) << "the rows near are of every kind";
    // A few windows' worth of rows, not one widget for each of the node's rows.
    EXPECT_LT(rows.size(), 600u);
    EXPECT_LT(shown.Added(), 700);
    EXPECT_TRUE(shown.m_pView->HasDeferredRows());

    // Made all at once (a walk over every row asks for that), the far rows
    // are each their own painted widget, hidden, and nothing more.
    shown.m_pView->BuildAllDeferredRows();
    EXPECT_FALSE(shown.m_pView->HasDeferredRows());
    ASSERT_GT(rows.size(), 3000u);
    int far = 0;
    int farWithChildren = 0;
    for (const auto* row : rows) {
        QWidget* widget = row->m_pWidget ? row->m_pWidget->GetQWidget() : nullptr;
        ASSERT_NE(widget, nullptr);
        if (widget->isVisible())
            continue;
        ++far;
        farWithChildren += widget->findChildren<QWidget*>().isEmpty() ? 0 : 1;
    }
    EXPECT_GT(far, static_cast<int>(rows.size()) * 9 / 10) << "most rows lie far from view";
    EXPECT_EQ(farWithChildren, 0) << "a far row is its own painted widget, nothing more";
    EXPECT_LE(shown.Added(), static_cast<int>(rows.size()) + static_cast<int>(rows.size()) / 32 + 200);
}

TEST(RowWidgetsTest, ScrollingMakesTheRowsThatComeNearAndKeepsWhatIsSeen)
{
    BigNode shown(250);
    ASSERT_TRUE(shown.m_graph);
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    const std::size_t first = shown.m_controller.GetRows().size();

    // To the end: the last port's rows are made and shown where they are seen.
    for (int guard = 0; guard < 8 && bar->value() != bar->maximum(); ++guard) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(bar->value(), bar->maximum());
    const auto& rows = shown.m_controller.GetRows();
    EXPECT_GT(rows.size(), first);
    EXPECT_LT(rows.size(), 1500u) << "the rows between were not all made";
    const QRect seen(QPoint(0, bar->value()), shown.m_area.viewport()->size());
    bool lastSeen = false;
    for (const auto* row : rows) {
        QWidget* widget = row->m_pWidget->GetQWidget();
        const CInspectorView::sInspectorHolder* holder = shown.m_pView->FindRowOfWidget(widget);
        if (holder && holder->m_Label == "ArraySize" && holder->m_pParent && holder->m_pParent->m_Label == "list249")
            lastSeen = widget->isVisible() && seen.intersects(widget->geometry());
    }
    EXPECT_TRUE(lastSeen) << "the last port's rows are in sight";
}

TEST(RowWidgetsTest, ALongScrollKeepsAFewWindowsOfRowsAndTheEntryBeingTyped)
{
    BigNode shown(250);
    ASSERT_TRUE(shown.m_graph);
    // An entry typed in the first number field and not written yet.
    TabInto(shown.m_pView);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(FocusedLabel(shown.m_pView), "gain0");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "0.25");
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);

    QScrollBar* bar = shown.m_area.verticalScrollBar();
    std::size_t most = 0;
    while (bar->value() < bar->maximum()) {
        bar->setValue(bar->value() + bar->pageStep());
        QCoreApplication::processEvents();
        most = std::max(most, shown.m_controller.GetRows().size());
    }
    EXPECT_LT(most, 800u) << "rows scrolled past went back to be made again";
    bar->setValue(0);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), editor) << "the row being typed in stayed";
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    const PortDescriptorAccessor gain = shown.m_graph->FindCompound("Main").FindNode("Big").FindPort("gain0");
    ASSERT_TRUE(gain.IsValid());
    EXPECT_EQ(gain.GetValue().GetStringRepresentation(6), "0.250000");
}

TEST(RowWidgetsTest, RowsMadeAboveWhatIsSeenDoNotMoveIt)
{
    // One-line ports first, then structures of three lines each: the height
    // expected of rows not made yet is wrong for every structure at first.
    std::ostringstream ports;
    for (int i = 0; i < 300; ++i)
        ports << (i ? "," : "") << R"({"direction":"input","name":"gain)" << i << R"(","type":"float"})";
    for (int i = 0; i < 1000; ++i)
        ports << R"(,{"direction":"input","name":"pair)" << i << R"(","type":"1A2B3C4D-0000-4000-8000-00000000000A"})";
    FilledNode shown(NodeOfPorts(ports.str()));
    ASSERT_TRUE(shown.m_graph);
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    bar->setValue(bar->maximum() * 2 / 3);
    QCoreApplication::processEvents();

    const int page = shown.m_area.viewport()->height();
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        const CInspectorView::sInspectorElement* atTop = shown.m_pView->HitTest(QPoint(10, bar->value() + 2));
        ASSERT_NE(atTop, nullptr);
        const std::string path = CQTInspectorView::GetLabelPath(atTop);
        const int onScreen = atTop->m_Y - bar->value();
        // Up by a window and a half: rows above what was seen are made.
        bar->setValue(bar->value() - page * 3 / 2);
        QCoreApplication::processEvents();
        const CInspectorView::sInspectorElement* again =
            CQTInspectorView::FindLabelPath(shown.m_pView->GetTopLevel(), path);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->m_Y - bar->value(), onScreen + page * 3 / 2) << path;
    }
}

TEST(RowWidgetsTest, TheLabelColumnIsAsWideBeforeFarRowsAreMadeAsAfter)
{
    // The longest label is far down: its row is made only at the end of a scroll.
    FilledNode shown(NodeOfPorts(FloatPorts(1000, 900, "a_rather_long_port_name")));
    ASSERT_TRUE(shown.m_graph);
    ASSERT_TRUE(shown.m_pView->HasDeferredRows());
    const int before = shown.m_pView->GetLabelColumnWidth();
    shown.m_pView->BuildAllDeferredRows();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.m_pView->GetLabelColumnWidth(), before);
}

TEST(RowWidgetsTest, ALongArrayMakesItsElementsAsTheyAreNeeded)
{
    std::ostringstream elements;
    for (int i = 0; i < 5000; ++i)
        elements << (i ? "," : "") << "{\"value\":" << i << "}";
    FilledNode shown(NodeOfPorts(R"({"direction":"input","name":"list","type":"5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357",)"
                                 R"("children":[)" + elements.str() + "]}"));
    ASSERT_TRUE(shown.m_graph);
    const auto& rows = shown.m_controller.GetRows();
    EXPECT_LT(rows.size(), 600u);
    EXPECT_LT(shown.Added(), 700);

    // The size row first, then the elements in order, the last one reached by End.
    TabInto(shown.m_pView);
    EXPECT_EQ(FocusedLabel(shown.m_pView), "ArraySize");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCoreApplication::processEvents();
    EXPECT_EQ(FocusedLabel(shown.m_pView), "[4999]");

    shown.m_pView->BuildAllDeferredRows();
    ASSERT_EQ(rows.size(), 5001u);
    std::vector<std::string> labels;
    for (const auto* row : rows)
        labels.push_back(shown.m_pView->FindRowOfWidget(row->m_pWidget->GetQWidget())->m_Label);
    EXPECT_EQ(labels[0], "ArraySize");
    for (int i = 0; i < 5000; i += 999)
        EXPECT_EQ(labels[static_cast<std::size_t>(i) + 1], "[" + std::to_string(i) + "]");
}

TEST(RowWidgetsTest, TheKeyboardReachesRowsNotMadeYet)
{
    BigNode shown(250);
    ASSERT_TRUE(shown.m_graph);
    TabInto(shown.m_pView);
    QCoreApplication::processEvents();
    ASSERT_EQ(FocusedLabel(shown.m_pView), "flag0");

    // End goes to the node's last line (the last array's last element),
    // Home back to its first (the node's group header).
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCoreApplication::processEvents();
    const CInspectorView::sInspectorHolder* last = shown.m_pView->FindRowOfWidget(QApplication::focusWidget());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(CQTInspectorView::GetLabelPath(last), "Big/list249/[1]");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), shown.m_pView) << "the header of the node's group";

    // Tab after Tab walks on past the rows first made, in the node's order.
    std::vector<std::string> labels;
    for (int i = 0; i < 400; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        labels.push_back(FocusedLabel(shown.m_pView));
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(labels.front(), "flag0");
    EXPECT_NE(std::find(labels.begin(), labels.end(), "flag20"), labels.end());
    EXPECT_EQ(std::count(labels.begin(), labels.end(), "flag0"), 1) << "Tab never went round to the first row";
    EXPECT_EQ(std::count(labels.begin(), labels.end(), ""), 0) << "Tab never left the rows";
}

TEST(RowWidgetsTest, ARefillKeepsTheFocusedRowAmongRowsMadeLate)
{
    BigNode shown(250);
    ASSERT_TRUE(shown.m_graph);
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    const CInspectorView::sInspectorElement* node = shown.m_pView->HitTest(QPoint(10, bar->value() + 60));
    ASSERT_NE(node, nullptr);
    // The line's row (a cell of a one-line vector, or the row itself).
    const CInspectorView::sInspectorElement* row = node->m_Kind == CInspectorView::eRow ? node
        : (node->m_Children.empty() ? nullptr : node->m_Children.front());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->m_Kind, CInspectorView::eRow);
    const std::string path = CQTInspectorView::GetLabelPath(row);
    QWidget* widget = static_cast<const CInspectorView::sInspectorHolder*>(row)->m_pWidget->GetQWidget();
    widget->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    const int onScreen = widget->mapTo(&shown.m_area, QPoint()).y();

    shown.m_controller.FillInspectorView();
    QCoreApplication::processEvents();
    const CInspectorView::sInspectorHolder* focused = shown.m_pView->FindRowOfWidget(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(CQTInspectorView::GetLabelPath(focused), path);
    // Seen where it was (the scroll value may change: rows not made yet are estimated anew).
    EXPECT_EQ(QApplication::focusWidget()->mapTo(&shown.m_area, QPoint()).y(), onScreen);
}

TEST(RowWidgetsTest, AFocusedGroupHeaderStaysThroughALongScroll)
{
    BigNode shown(250);
    ASSERT_TRUE(shown.m_graph);
    TabInto(shown.m_pView);
    ASSERT_EQ(FocusedLabel(shown.m_pView), "flag0");
    // Down to the first structure's header (the view itself holds the focus there).
    for (int i = 0; i < 20 && QApplication::focusWidget() != shown.m_pView; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), shown.m_pView);

    ScrollDownAndBack(shown);
    ASSERT_EQ(QApplication::focusWidget(), shown.m_pView);
    QTest::keyClick(shown.m_pView, Qt::Key_Down);
    const CInspectorView::sInspectorHolder* row = shown.m_pView->FindRowOfWidget(QApplication::focusWidget());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(CQTInspectorView::GetLabelPath(row), "Big/pair0/a") << "Down went on from the header";
}

TEST(RowWidgetsTest, TheFilterRevealsAMatchInRowsNotMadeYet)
{
    FilledNode shown(NodeOfPorts(FloatPorts(1000, 900, "a_rather_long_port_name")));
    ASSERT_TRUE(shown.m_graph);
    ASSERT_EQ(RowAt(shown.m_pView, "Big/a_rather_long_port_name"), nullptr) << "the row is not made yet";
    shown.m_pView->SetLabelHighlight("rather_long");
    EXPECT_TRUE(shown.m_pView->RevealFirstMatch());
    QCoreApplication::processEvents();
    const CInspectorView::sInspectorHolder* row = RowAt(shown.m_pView, "Big/a_rather_long_port_name");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(InSight(shown, row->m_pWidget->GetQWidget()));
    EXPECT_LT(shown.m_controller.GetRows().size(), 600u) << "the rows made on the way go back to be made later";
}

TEST(RowWidgetsTest, PageDownGoesAPageAtATimeAcrossRowsNotMadeYet)
{
    FilledNode shown(NodeOfPorts(FloatPorts(1000)));
    ASSERT_TRUE(shown.m_graph);
    TabInto(shown.m_pView);
    ASSERT_EQ(FocusedLabel(shown.m_pView), "p0");
    // The last row made first (End), then back to the top: the rows between are not all made.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCoreApplication::processEvents();
    ASSERT_EQ(FocusedLabel(shown.m_pView), "p999");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    QCoreApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_EQ(FocusedLabel(shown.m_pView), "p0");

    int previous = 0;
    for (int press = 0; press < 100 && previous < 999; ++press) {
        SCOPED_TRACE(press);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        QCoreApplication::processEvents();
        const std::string label = FocusedLabel(shown.m_pView);
        ASSERT_EQ(label.rfind('p', 0), 0u) << label;
        const int now = std::stoi(label.substr(1));
        EXPECT_GT(now, previous);
        EXPECT_LE(now - previous, 40) << "a page, not a jump over the rows not made";
        previous = now;
    }
    EXPECT_EQ(previous, 999);
}

// The type of a port whose row a plug-in's builder makes.
const char* const kPluginTypeKey = "7C1D2E3F-0000-4000-8000-0000000000AA";

// A node "Big" of count float ports p0, p1, ..., the one at plugged of a
// type only the test's plug-in builder serves (an alias of float).
std::string FloatsWithAPluggedPort(int count, int plugged)
{
    std::ostringstream ports;
    for (int i = 0; i < count; ++i) {
        ports << (i ? "," : "") << R"({"direction":"input","name":"p)" << i << R"(","type":")"
              << (i == plugged ? kPluginTypeKey : "float") << R"("})";
    }
    const std::string types = std::string(kTypes) + R"(,{"key":")" + kPluginTypeKey
        + R"(","name":"Plugged","contentType":"alias","aliasOf":"float"})";
    return MakeDocument(types, "{\"name\":\"Big\",\"ports\":[" + ports.str() + "]}");
}

// A plug-in's builder of rows of one type: the first row it makes asks the
// controller to fill the view again (as a change of a port's state does),
// then it makes a plain row.
class RefillingBuilder : public ITorvoAccessorLeafUIBuilder {
public:
    explicit RefillingBuilder(CInspectorController& controller) : m_controller(controller) {}
    bool CanBuildLeafUI(const UnspecifiedAccessor&) override { return true; }
    std::pair<CInspectorDataWidget*, CInspectorDataElement*> BuildLeafUI(const UnspecifiedAccessor&) override
    {
        if (!m_bRefilled) {
            m_bRefilled = true;
            m_controller.FillInspectorView();
        }
        return {new CTorvoDataWidget, new CTorvoDataElement};
    }
    bool m_bRefilled = false;

private:
    CInspectorController& m_controller;
};

TEST(RowWidgetsTest, ARefillWhileABlockIsMadeLeavesOneWholeTree)
{
    FilledNode shown(FloatsWithAPluggedPort(1000, 600));
    ASSERT_TRUE(shown.m_graph);
    auto* builder = new RefillingBuilder(shown.m_controller);
    TorvoUIBuilderRegistry::GetRegistry().RegisterDirectTypeLeafUIBuilder(builder, kPluginTypeKey);
    ASSERT_EQ(RowAt(shown.m_pView, "Big/p600"), nullptr);

    // Down to the plug-in's row: its block is made, and refills on the way.
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    for (int guard = 0; guard < 100 && !RowAt(shown.m_pView, "Big/p600"); ++guard) {
        bar->setValue(bar->value() + bar->pageStep());
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(builder->m_bRefilled);
    EXPECT_NE(RowAt(shown.m_pView, "Big/p600"), nullptr);
    // Every row of the controller is one of the view's, once.
    std::map<const QWidget*, int> seen;
    for (const auto* row : shown.m_controller.GetRows()) {
        const QWidget* widget = row->m_pWidget ? row->m_pWidget->GetQWidget() : nullptr;
        EXPECT_NE(shown.m_pView->FindRowOfWidget(widget), nullptr);
        EXPECT_EQ(++seen[widget], 1);
    }
    TorvoUIBuilderRegistry::GetRegistry().UnregisterDirectTypeLeafUIBuilder(kPluginTypeKey);
    delete builder;
}

TEST(RowWidgetsTest, ARefillFromInsideAFillLeavesOneWholeTree)
{
    // A node small enough to be made whole in its fill: the plug-in's
    // builder asks for a refill in the middle of it.
    ShownNode shown(FloatsWithAPluggedPort(20, 10));
    ASSERT_TRUE(shown.m_graph);
    auto* builder = new RefillingBuilder(shown.m_controller);
    TorvoUIBuilderRegistry::GetRegistry().RegisterDirectTypeLeafUIBuilder(builder, kPluginTypeKey);
    shown.m_controller.SetTarget(&shown.m_manager,
                                 UnspecifiedAccessor(shown.m_graph->FindCompound("Main").FindNode("Big")), nullptr);
    shown.m_controller.FillInspectorView();
    CInspectorController::DeliverDirtyRecords();
    QCoreApplication::processEvents();
    EXPECT_TRUE(builder->m_bRefilled);
    std::vector<std::string> labels;
    for (const auto* row : shown.m_controller.GetRows()) {
        const CInspectorView::sInspectorHolder* holder = shown.m_pView->FindRowOfWidget(row->m_pWidget->GetQWidget());
        ASSERT_NE(holder, nullptr);
        labels.push_back(holder->m_Label);
    }
    ASSERT_EQ(labels.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(labels[static_cast<std::size_t>(i)], "p" + std::to_string(i));
    TorvoUIBuilderRegistry::GetRegistry().UnregisterDirectTypeLeafUIBuilder(kPluginTypeKey);
    delete builder;
}

TEST(RowWidgetsTest, FoldingAndUnfoldingTheNodeShowsTheRowsInSight)
{
    BigNode shown(250);
    ASSERT_TRUE(shown.m_graph);
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    QCoreApplication::processEvents();
    TabInto(shown.m_pView);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    ASSERT_EQ(QApplication::focusWidget(), shown.m_pView) << "the node's header";
    QTest::keyClick(shown.m_pView, Qt::Key_Left);
    QCoreApplication::processEvents();
    QTest::keyClick(shown.m_pView, Qt::Key_Right);
    QCoreApplication::processEvents();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        ExpectMadeRowsInSight(shown);
        bar->setValue(bar->value() + bar->maximum() / 4);
        QCoreApplication::processEvents();
    }
}

TEST(RowWidgetsTest, AWindowMadeLargerOrSmallerShowsTheRowsInSight)
{
    BigNode shown(250);
    ASSERT_TRUE(shown.m_graph);
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    bar->setValue(bar->maximum() / 3);
    QCoreApplication::processEvents();
    const QSize sizes[] = {{900, 1200}, {260, 1200}, {700, 300}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(size.width());
        shown.m_area.resize(size);
        QCoreApplication::processEvents();
        ExpectMadeRowsInSight(shown);
    }
}

TEST(RowWidgetsTest, ShiftTabFromTheFirstRowMadeGoesToTheRowBefore)
{
    FilledNode shown(NodeOfPorts(FloatPorts(1000)));
    ASSERT_TRUE(shown.m_graph);
    TabInto(shown.m_pView);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCoreApplication::processEvents();
    ASSERT_EQ(FocusedLabel(shown.m_pView), "p999");
    // Up a block and a row at a time: each row before is reached in turn.
    for (int i = 998; i > 930; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_EQ(FocusedLabel(shown.m_pView), "p" + std::to_string(i));
    }
    for (int i = 931; i < 980; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        ASSERT_EQ(FocusedLabel(shown.m_pView), "p" + std::to_string(i + 1));
    }
}

TEST(RowWidgetsTest, ARefillAtTheEndOfALongNodeKeepsTheFocusedRowAndTheScroll)
{
    BigNode shown(250);
    ASSERT_TRUE(shown.m_graph);
    TabInto(shown.m_pView);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCoreApplication::processEvents();
    const CInspectorView::sInspectorHolder* last = shown.m_pView->FindRowOfWidget(QApplication::focusWidget());
    ASSERT_NE(last, nullptr);
    const std::string path = CQTInspectorView::GetLabelPath(last);
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    ASSERT_EQ(bar->value(), bar->maximum());
    // Where the row is seen (the rows not made yet above may be estimated
    // anew, so the scroll value itself may change).
    const int onScreen = QApplication::focusWidget()->mapTo(&shown.m_area, QPoint()).y();

    shown.m_controller.FillInspectorView();
    QCoreApplication::processEvents();
    const CInspectorView::sInspectorHolder* focused = shown.m_pView->FindRowOfWidget(QApplication::focusWidget());
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(CQTInspectorView::GetLabelPath(focused), path);
    EXPECT_EQ(bar->value(), bar->maximum()) << "still at the end";
    EXPECT_EQ(QApplication::focusWidget()->mapTo(&shown.m_area, QPoint()).y(), onScreen);
    EXPECT_TRUE(InSight(shown, focused->m_pWidget->GetQWidget()));
}

TEST(RowWidgetsTest, ARefillNearTheEndOfALongNodeShowsTheSameRows)
{
    BigNode shown(250);
    ASSERT_TRUE(shown.m_graph);
    TabInto(shown.m_pView);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCoreApplication::processEvents();
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    for (int page = 0; page < 3; ++page) {
        bar->setValue(bar->value() - bar->pageStep());
        QCoreApplication::processEvents();
    }
    const CInspectorView::sInspectorElement* atTop = shown.m_pView->HitTest(QPoint(10, bar->value() + 2));
    ASSERT_NE(atTop, nullptr);
    const std::string path = CQTInspectorView::GetLabelPath(atTop);
    const int onScreen = atTop->m_Y - bar->value();

    shown.m_controller.FillInspectorView();
    QCoreApplication::processEvents();
    const CInspectorView::sInspectorElement* again =
        CQTInspectorView::FindLabelPath(shown.m_pView->GetTopLevel(), path);
    ASSERT_NE(again, nullptr) << path;
    EXPECT_EQ(again->m_Y - bar->value(), onScreen) << path;
}

// A plug-in's builder of rows of one type that takes the row made just
// before its own away (as a host's filter changing its mind would).
class RemovingBuilder : public ITorvoAccessorLeafUIBuilder {
public:
    RemovingBuilder(CInspectorController& controller, CQTInspectorView* view) : m_controller(controller), m_pView(view)
    {
    }
    bool CanBuildLeafUI(const UnspecifiedAccessor&) override { return true; }
    std::pair<CInspectorDataWidget*, CInspectorDataElement*> BuildLeafUI(const UnspecifiedAccessor&) override
    {
        if (!m_controller.GetRows().empty() && !m_bRemoved) {
            m_bRemoved = true;
            // The row before this one in the controller's order.
            CInspectorDataElement* before = nullptr;
            for (const auto* row : m_controller.GetRows()) {
                const CInspectorView::sInspectorHolder* holder =
                    row->m_pWidget ? m_pView->FindRowOfWidget(row->m_pWidget->GetQWidget()) : nullptr;
                if (holder && holder->m_Label == "p599")
                    before = row->m_pElement;
            }
            if (before)
                m_controller.RemoveItem(before);
        }
        return {new CTorvoDataWidget, new CTorvoDataElement};
    }
    bool m_bRemoved = false;

private:
    CInspectorController& m_controller;
    CQTInspectorView* m_pView;
};

TEST(RowWidgetsTest, PortsRemovedWhileBlocksWaitLeaveNoStaleRow)
{
    FilledNode shown(NodeOfPorts(FloatPorts(1000)));
    ASSERT_TRUE(shown.m_graph);
    const NodeAccessor node = shown.m_graph->FindCompound("Main").FindNode("Big");
    CompoundModifierAccessor modifier(node);
    // Ports whose rows are not made yet: the removals refill the view when
    // the queue is delivered, and rows made before that take their ports
    // from the node as it is.
    for (const char* name : {"p500", "p700", "p999"})
        ASSERT_TRUE(modifier.RemovePort(node.FindPort(name), &shown.m_manager));
    shown.m_pView->BuildAllDeferredRows();
    for (const auto* row : shown.m_controller.GetRows()) {
        const CInspectorView::sInspectorHolder* holder = shown.m_pView->FindRowOfWidget(row->m_pWidget->GetQWidget());
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(node.FindPort(holder->m_Label).IsValid()) << holder->m_Label;
    }
    CInspectorController::DeliverDirtyRecords();
    QCoreApplication::processEvents();
    shown.m_pView->BuildAllDeferredRows();
    std::vector<std::string> labels;
    for (const auto* row : shown.m_controller.GetRows())
        labels.push_back(shown.m_pView->FindRowOfWidget(row->m_pWidget->GetQWidget())->m_Label);
    std::vector<std::string> expected;
    for (int i = 0; i < 1000; ++i) {
        if (i != 500 && i != 700 && i != 999)
            expected.push_back("p" + std::to_string(i));
    }
    EXPECT_EQ(labels, expected);
}

TEST(RowWidgetsTest, ARowRemovedWhileABlockIsMadeKeepsTheOrderOfTheRest)
{
    FilledNode shown(FloatsWithAPluggedPort(1000, 600));
    ASSERT_TRUE(shown.m_graph);
    auto* builder = new RemovingBuilder(shown.m_controller, shown.m_pView);
    TorvoUIBuilderRegistry::GetRegistry().RegisterDirectTypeLeafUIBuilder(builder, kPluginTypeKey);
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    for (int guard = 0; guard < 100 && !RowAt(shown.m_pView, "Big/p600"); ++guard) {
        bar->setValue(bar->value() + bar->pageStep());
        QCoreApplication::processEvents();
    }
    ASSERT_NE(RowAt(shown.m_pView, "Big/p600"), nullptr);
    // The tree's rows and the controller's order agree, with every row made.
    shown.m_pView->BuildAllDeferredRows();
    std::vector<std::string> tree;
    const CInspectorView::sInspectorElement* big = shown.m_pView->GetTopLevel().front();
    for (const CInspectorView::sInspectorElement* node : big->m_Children) {
        if (node->m_Kind == CInspectorView::eRow)
            tree.push_back(node->m_Label);
    }
    std::vector<std::string> order;
    for (const auto* row : shown.m_controller.GetRows())
        order.push_back(shown.m_pView->FindRowOfWidget(row->m_pWidget->GetQWidget())->m_Label);
    EXPECT_EQ(tree, order);
    auto at = std::find(tree.begin(), tree.end(), "p600");
    ASSERT_NE(at, tree.end());
    EXPECT_EQ(*(at - 1), "p598");
    for (int i = 600; i < 1000 && at != tree.end(); ++i, ++at)
        ASSERT_EQ(*at, "p" + std::to_string(i));
    TorvoUIBuilderRegistry::GetRegistry().UnregisterDirectTypeLeafUIBuilder(kPluginTypeKey);
    delete builder;
}

TEST(RowWidgetsTest, AScrubGoesOnThroughALongScroll)
{
    BigNode shown(250);
    ASSERT_TRUE(shown.m_graph);
    const CInspectorView::sInspectorHolder* row = RowAt(shown.m_pView, "Big/count0");
    ASSERT_NE(row, nullptr);
    const QRect label = shown.m_pView->GetLabelRect(row);
    const QPoint start(label.left() + 10, label.center().y());
    QTest::mousePress(shown.m_pView, Qt::LeftButton, Qt::NoModifier, start);
    for (int offset : {10, 20}) {
        const QPoint at = start + QPoint(offset, 0);
        QMouseEvent move(QEvent::MouseMove, at, shown.m_pView->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(shown.m_pView, &move);
    }
    const PortDescriptorAccessor count = shown.m_graph->FindCompound("Main").FindNode("Big").FindPort("count0");
    const std::string live = count.GetValue().GetStringRepresentation(0);
    ASSERT_NE(live, "0") << "the drag scrubs";

    ScrollDownAndBack(shown);
    EXPECT_EQ(RowAt(shown.m_pView, "Big/count0"), row) << "the scrubbed row stayed";
    QTest::mouseRelease(shown.m_pView, Qt::LeftButton, Qt::NoModifier, start + QPoint(20, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(count.GetValue().GetStringRepresentation(0), live);
    EXPECT_EQ(shown.m_stack.count(), 1) << "the scrub made its one step";
}

} // namespace
