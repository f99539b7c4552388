// A node of thousands of rows of every kind: the rows far from what can be seen hold no widget of their own.
#include "inspectortestsupport.h"

#include "cinspectordatawidget.h"

#include <QApplication>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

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

TEST(RowWidgetsTest, RowsFarFromViewHoldNoWidgetOfTheirOwn)
{
    ShownNode shown(ManyPortsOfEveryKind(250));
    ASSERT_TRUE(shown.m_graph);
    const int before = static_cast<int>(QApplication::allWidgets().size());
    shown.m_controller.SetTarget(&shown.m_manager,
                                 UnspecifiedAccessor(shown.m_graph->FindCompound("Main").FindNode("Big")), nullptr);
    shown.m_controller.FillInspectorView();
    QCoreApplication::processEvents();

    const auto& rows = shown.m_controller.GetRows();
    ASSERT_GT(rows.size(), 3000u);
    std::map<std::string, int> kinds;
    int far = 0;
    int farWithChildren = 0;
    for (const auto* row : rows) {
        QWidget* widget = row->m_pWidget ? row->m_pWidget->GetQWidget() : nullptr;
        ASSERT_NE(widget, nullptr);
        ++kinds[row->m_pWidget->GetType()];
        if (widget->isVisible())
            continue;
        ++far;
        farWithChildren += widget->findChildren<QWidget*>().isEmpty() ? 0 : 1;
    }
    EXPECT_GE(kinds.size(), 6u) << "rows of every kind";
    EXPECT_GT(far, static_cast<int>(rows.size()) * 9 / 10) << "most rows lie far from view";
    EXPECT_EQ(farWithChildren, 0) << "a far row is its own painted widget, nothing more";
    const int added = static_cast<int>(QApplication::allWidgets().size()) - before;
    // One painted widget a row, the holders of the far rows and what the rows
    // near add (an open editor, a nested view): nothing else grows with the rows.
    EXPECT_LE(added, static_cast<int>(rows.size()) + static_cast<int>(rows.size()) / 32 + 200);
}

} // namespace
