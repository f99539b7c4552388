// Editing a node end to end: typing values, undo, resizing arrays, overrides and removing the node.
#include "inspectortestsupport.h"

#include "ctorvoboolwidget.h"
#include "ctorvodatawidget.h"
#include "ctorvodynarraywidget.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>

using namespace torvo::datamodel;
using torvotest::DumpTree;
using torvotest::InspectorFixture;
using torvotest::MakeDocument;

namespace {

// The key does double duty: it defines the array type in the document's type list and names that
// type on the port "list". Both places must use the same text.
const char* const kList = "5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357";

// The port "list" gives no elements of its own, so it starts with the two that its type declares.
// The resize tests count from there.
std::string MixerDocument()
{
    return MakeDocument(std::string(R"({"key":")") + kList + R"(","name":"FloatList","kind":4,"elementType":"float","size":2})",
                        std::string(R"({"name":"Mixer","ports":[
                            {"name":"gain","type":"float","value":0.5},
                            {"name":"flag","type":"bool","value":false},
                            {"name":"bias","type":"float","value":1,"override":3},
                            {"name":"list","type":")") + kList + R"("}]})");
}

class EditingTest : public ::testing::Test {
protected:
    // The rows are filled before the window is shown, and the wait is fatal on failure because the
    // tests send real mouse and key events to these widgets.
    void SetUp() override
    {
        m_fixture.Show(m_fixture.Node("Mixer"));
        m_fixture.m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_fixture.m_view));
    }
    // Null comes back in two cases: no row at the path, which is reported here, and a row whose
    // widget is not a W, which is not. Callers that use the pointer at once should assert it
    // first.
    template <class W>
    W* Field(const std::string& path)
    {
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(m_fixture.m_view, path);
        EXPECT_NE(row, nullptr) << path;
        return row ? dynamic_cast<W*>(row->m_pWidget) : nullptr;
    }
    // Reads the graph, not the widget, so a test can compare what was stored with what the row
    // displays.
    std::string Value(const std::string& port) { return m_fixture.Port("Mixer", port).GetValue().GetStringRepresentation(-1); }

    // GoogleTest builds a new fixture object for each test, so each starts with its own graph,
    // undo stack and fill count.
    InspectorFixture m_fixture{MixerDocument()};
};

TEST_F(EditingTest, ATypedValueBecomesOneUndoableCommandAndTheRowFollowsUndoAndRedo)
{
    auto* gain = Field<CTorvoDataWidget>("Mixer/gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->GetDisplayText().toStdString(), "0.5");

    ASSERT_TRUE(torvotest::TypeInto(gain, "2.25"));
    EXPECT_EQ(Value("gain"), "2.25");
    EXPECT_EQ(m_fixture.m_stack.count(), 1);
    EXPECT_EQ(gain->GetDisplayText().toStdString(), "2.25");
    EXPECT_FALSE(gain->IsEditing());

    m_fixture.m_stack.undo();
    EXPECT_EQ(Value("gain"), "0.5");
    EXPECT_EQ(gain->GetDisplayText().toStdString(), "0.5") << "the graph's notice refreshed the row";
    m_fixture.m_stack.redo();
    EXPECT_EQ(gain->GetDisplayText().toStdString(), "2.25");
    // The single fill is the one from SetUp. Since edit, undo and redo add none, the gain pointer
    // taken at the start stays usable throughout.
    EXPECT_EQ(m_fixture.m_controller.m_Fills, 1) << "values are refreshed in place";
}

TEST_F(EditingTest, AnEntryThatDoesNotParseWritesNothing)
{
    auto* gain = Field<CTorvoDataWidget>("Mixer/gain");
    ASSERT_TRUE(torvotest::TypeInto(gain, "loud"));
    EXPECT_EQ(Value("gain"), "0.5");
    EXPECT_EQ(m_fixture.m_stack.count(), 0);
}

TEST_F(EditingTest, ResizingAnArrayQueuesOneRefillThatShowsTheNewElements)
{
    auto* size = Field<CTorvoDynArrayWidget>("Mixer/list/ArraySize");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->GetDisplayText().toStdString(), "2");

    ASSERT_TRUE(torvotest::TypeInto(size, "3"));
    // The graph already holds three elements here while the view still shows two; the two agree
    // again only after Deliver.
    EXPECT_EQ(m_fixture.Port("Mixer", "list").GetArraySize(), 3u);
    EXPECT_EQ(m_fixture.m_stack.count(), 1);
    EXPECT_EQ(m_fixture.m_controller.m_Fills, 1) << "the rows are rebuilt only on delivery";
    EXPECT_TRUE(CInspectorController::HasPendingDirtyRecords());

    InspectorFixture::Deliver();
    EXPECT_EQ(m_fixture.m_controller.m_Fills, 2);
    // Element names count from zero, so growing from 2 to 3 adds exactly "[2]".
    EXPECT_NE(torvotest::FindRow(m_fixture.m_view, "Mixer/list/[2]"), nullptr);
    // The row is looked up again because the refill rebuilt the rows, and the earlier size pointer
    // must not be used after it.
    EXPECT_EQ(Field<CTorvoDynArrayWidget>("Mixer/list/ArraySize")->GetDisplayText().toStdString(), "3");

    m_fixture.m_stack.undo();
    InspectorFixture::Deliver();
    // Three fills in total: the first show, the resize and its undo.
    EXPECT_EQ(m_fixture.m_controller.m_Fills, 3);
    EXPECT_EQ(torvotest::FindRow(m_fixture.m_view, "Mixer/list/[2]"), nullptr);
    EXPECT_NE(torvotest::FindRow(m_fixture.m_view, "Mixer/list/[1]"), nullptr);
}

TEST_F(EditingTest, ANegativeArraySizeIsRefused)
{
    auto* size = Field<CTorvoDynArrayWidget>("Mixer/list/ArraySize");
    ASSERT_TRUE(torvotest::TypeInto(size, "-1"));
    EXPECT_EQ(m_fixture.Port("Mixer", "list").GetArraySize(), 2u);
    EXPECT_EQ(m_fixture.m_stack.count(), 0);
    // No pending record means the refused entry did not even queue a refill.
    EXPECT_FALSE(CInspectorController::HasPendingDirtyRecords());
}

TEST_F(EditingTest, ACheckBoxClickBecomesAnOverrideThatTheMarkRemovesAgain)
{
    auto* flag = Field<CTorvoBoolWidget>("Mixer/flag");
    ASSERT_NE(flag, nullptr);
    // A fixed size makes the click positions below predictable: x = 8 lands on the box, x = 30 on
    // the override mark beside it.
    flag->resize(60, 20);
    QTest::mouseClick(flag, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    EXPECT_EQ(Value("flag"), "true");
    EXPECT_TRUE(m_fixture.Port("Mixer", "flag").HasNodeOverrideValue(false));
    EXPECT_TRUE(flag->IsChecked());

    QTest::mouseClick(flag, Qt::LeftButton, Qt::NoModifier, QPoint(30, 8));
    EXPECT_FALSE(m_fixture.Port("Mixer", "flag").HasNodeOverrideValue(false));
    EXPECT_EQ(Value("flag"), "false");
    EXPECT_FALSE(flag->IsChecked());
    // Setting and removing the override are two separate commands, so one undo takes back only the
    // removal.
    EXPECT_EQ(m_fixture.m_stack.count(), 2);

    // Undoing the removal brings the override, and its mark, back.
    m_fixture.m_stack.undo();
    EXPECT_TRUE(flag->IsChecked());
    EXPECT_TRUE(m_fixture.Port("Mixer", "flag").HasNodeOverrideValue(false));
}

TEST_F(EditingTest, RemovingTheNodeEmptiesTheInspectorAtOnce)
{
    ASSERT_FALSE(m_fixture.m_view.GetTopLevel().empty());
    ASSERT_TRUE(m_fixture.Modifier().RemoveNode(m_fixture.Node("Mixer"), &m_fixture.m_manager));
    // Nothing is delivered between the removal and these checks, so the view and controller must
    // be cleared during the removal itself.
    EXPECT_TRUE(m_fixture.m_view.GetTopLevel().empty());
    EXPECT_TRUE(m_fixture.m_controller.GetControllerData().empty());
    EXPECT_EQ(m_fixture.m_controller.GetUIController(), nullptr);
    EXPECT_EQ(m_fixture.m_controller.GetCommandManager(), nullptr);

    // The inspector let go of the node: bringing it back shows nothing by itself.
    m_fixture.m_stack.undo();
    // Delivering first gives any queued refill its chance to run; without it the empty view below
    // would prove little.
    InspectorFixture::Deliver();
    EXPECT_TRUE(m_fixture.Node("Mixer").IsValid());
    EXPECT_TRUE(m_fixture.m_view.GetTopLevel().empty());
}

TEST_F(EditingTest, DestroyingTheGraphEmptiesTheInspector)
{
    // The view and controller outlive the graph here, so they must drop their references while it
    // is being destroyed.
    m_fixture.m_graph.reset();
    EXPECT_TRUE(m_fixture.m_view.GetTopLevel().empty());
    EXPECT_EQ(m_fixture.m_controller.GetUIController(), nullptr);
}

} // namespace
