// Rows made as they are needed on a big node: keys and refills far from the rows they reach, and the height of rows not made yet.
#include "cgraph.h"
#include "cgraphfile.h"
#include "cqtinspectorview.h"
#include "ctorvocontroller.h"
#include "cundostackcommandmanager.h"
#include "generatedgraphs.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

using namespace torvo::datamodel;

namespace {

const char* const kTypes = R"({"key":"1A2B3C4D-0000-4000-8000-00000000000A","name":"Pair","kind":2,
    "members":[{"name":"m_a","type":"float"},{"name":"m_b","type":"text"}]},
    {"key":"8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15","name":"Quality","kind":1,"contentType":"enum",
     "enum":[{"value":0,"name":"Low"},{"value":2,"name":"High"}]},
    {"key":"5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357","name":"FloatList","kind":4,"elementType":"float","size":0})";

// Node "Big" of 400 ports p0..p399 (with longArray, then an array "long" of
// 320 elements) in the scroll area of a small shown window:
// rows of several kinds and heights first (choices, vectors, structures,
// check boxes), numbers after them, so that rows made at the top take another
// height than the rows made last had.
struct ShownBigNode {
    explicit ShownBigNode(bool longArray = false)
    {
        std::ostringstream ports;
        const char* const first[] = {R"(,"type":"8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15"})", R"(,"type":"vector3"})",
                                     R"(,"type":"1A2B3C4D-0000-4000-8000-00000000000A"})", R"(,"type":"bool"})"};
        for (int i = 0; i < 400; ++i) {
            ports << (i ? "," : "") << R"({"direction":"input","name":"p)" << i << '"';
            ports << (i < 32 ? first[i % 4] : R"(,"type":"float"})");
        }
        if (longArray) {
            ports << R"(,{"direction":"input","name":"long","type":"5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357","children":[)";
            for (int i = 0; i < 320; ++i)
                ports << (i ? "," : "") << R"({"value":)" << i << "}";
            ports << "]}";
        }
        std::string error;
        m_graph = CGraphFile::FromJson(
            torvo::test::GraphDocument(kTypes, R"({"name":"Big","ports":[)" + ports.str() + "]}"), "big.json", &error);
        EXPECT_TRUE(m_graph) << error;
        m_pView = new CQTInspectorView;
        m_controller.SetView(m_pView);
        m_pView->SetController(&m_controller);
        m_area.setWidget(m_pView);
        m_area.setWidgetResizable(true);
        m_area.resize(480, 360);
        m_area.show();
        m_area.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_area));
        if (!m_graph)
            return;
        m_controller.SetTarget(&m_manager, UnspecifiedAccessor(m_graph->FindCompound("Main").FindNode("Big")),
                               nullptr);
        m_controller.FillInspectorView();
        QCoreApplication::processEvents();
    }
    ~ShownBigNode() { delete m_area.takeWidget(); }

    std::string FocusedLabel() const
    {
        const CInspectorView::sInspectorHolder* row = m_pView->FindRowOfWidget(QApplication::focusWidget());
        return row ? row->m_Label : std::string();
    }

    std::unique_ptr<CGraph> m_graph;
    QUndoStack m_stack;
    pkf::fwk::CUndoStackCommandManager m_manager{&m_stack};
    CTorvoController m_controller;
    QScrollArea m_area;
    CQTInspectorView* m_pView = nullptr;
};

struct sFarKey {
    const char* name;
    const char* from;  // the row that has the focus first (empty: the node's header)
    bool scrollToEnd;  // where the view is when the key comes: the end, or the top
    bool refill;       // the view is filled again before the key
    Qt::Key key;
    const char* lands; // the row that has the focus afterwards (empty: the node's header)
};

void PrintTo(const sFarKey& entry, std::ostream* out)
{
    *out << entry.name;
}

// The rows the key leads to lie far from what is seen: they are made where
// the view is not, and the key must land on them all the same. After a
// refill, the rows Tab or Down made far above what is seen were put back at
// once, and made again, without end.
const sFarKey kFarKeys[] = {
    {"home_at_the_end", "", true, false, Qt::Key_Home, ""},
    {"down_from_the_header_at_the_end", "", true, false, Qt::Key_Down, "p0"},
    {"end_at_the_top", "", false, false, Qt::Key_End, "p399"},
    {"tab_from_the_first_rows_at_the_end", "p31", true, false, Qt::Key_Tab, "p32"},
    {"down_from_the_first_rows_at_the_end", "p31", true, false, Qt::Key_Down, "p32"},
    {"tab_from_the_header_after_a_refill_at_the_end", "", true, true, Qt::Key_Tab, "p0"},
    {"down_from_the_header_after_a_refill_at_the_end", "", true, true, Qt::Key_Down, "p0"},
};

class DeferredRowKeys : public ::testing::TestWithParam<sFarKey> {};

TEST_P(DeferredRowKeys, LandOnRowsMadeFarFromWhatIsSeen)
{
    const sFarKey& entry = GetParam();
    ShownBigNode shown;
    ASSERT_TRUE(shown.m_graph);
    ASSERT_TRUE(shown.m_pView->HasDeferredRows());
    shown.m_pView->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // Home: the first line, the node's header (the view holds the focus).
    QTest::keyClick(shown.m_pView, Qt::Key_Home);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), shown.m_pView);
    // Tab after Tab to the row the key comes from.
    for (int guard = 0; guard < 100 && shown.FocusedLabel() != entry.from; ++guard) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(shown.FocusedLabel(), entry.from);
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    if (entry.scrollToEnd) {
        for (int guard = 0; guard < 8 && bar->value() != bar->maximum(); ++guard) {
            bar->setValue(bar->maximum());
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(bar->value(), bar->maximum());
    }
    if (entry.refill) {
        shown.m_controller.FillInspectorView();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), shown.m_pView) << "a refill keeps the header's focus";
    }

    QTest::keyClick(QApplication::focusWidget(), entry.key);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.FocusedLabel(), entry.lands);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    const QRect seen(QPoint(0, bar->value()), shown.m_area.viewport()->size());
    EXPECT_TRUE(seen.intersects(QRect(focused->mapTo(shown.m_pView, QPoint(0, 0)), focused->size())))
        << "the focused row is in sight";
}

// A refill while the focused row lies far from what is seen (its rows not
// among those the scroll position makes) keeps the focus on that row.
TEST(DeferredRowKeysRefill, ARefillKeepsAFocusedRowFarFromWhatIsSeen)
{
    ShownBigNode shown;
    ASSERT_TRUE(shown.m_graph);
    shown.m_pView->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(shown.m_pView, Qt::Key_Home);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_EQ(shown.FocusedLabel(), "p0");
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    for (int guard = 0; guard < 8 && bar->value() != bar->maximum(); ++guard) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    shown.m_controller.FillInspectorView();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown.FocusedLabel(), "p0");
}

// End from the top makes the last rows, the last port a long array whose
// elements are deferred in turn: the height the view gives the rows not made
// yet stays near what they take once made (it grew sevenfold when the
// elements' own estimate was counted as rows made).
TEST(DeferredRowHeights, EndFromTheTopKeepsTheHeightNearWhatTheRowsTake)
{
    ShownBigNode shown(true);
    ASSERT_TRUE(shown.m_graph);
    shown.m_pView->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(shown.m_pView, Qt::Key_Home);
    QCoreApplication::processEvents();
    QScrollBar* bar = shown.m_area.verticalScrollBar();
    const int before = bar->maximum();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCoreApplication::processEvents();
    const int afterEnd = bar->maximum();
    shown.m_pView->BuildAllDeferredRows();
    QCoreApplication::processEvents();
    const int made = bar->maximum();
    EXPECT_LT(afterEnd, made * 3 / 2) << "scroll range " << before << " at first, " << afterEnd << " after End, "
                                       << made << " with every row made";
}

INSTANTIATE_TEST_SUITE_P(Keys, DeferredRowKeys, ::testing::ValuesIn(kFarKeys),
                         [](const ::testing::TestParamInfo<sFarKey>& info) { return info.param.name; });

} // namespace
