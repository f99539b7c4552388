// Connected inputs and outputs: the sign in the label, the value drawn as not in use, what tooltips and screen readers say.
#include "inspectortestsupport.h"

#include "ctorvodrivenlook.h"
#include "iinspectorrowextension.h"

#include <QAccessible>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

using torvotest::InspectorFixture;

namespace {

// A drives B.in; B.v's y is driven on its own, B.free by nothing.
std::string ConnectedDocument()
{
    // Both connections start at A.out, so both driven rows are expected to give the same sentence.
    // The second one targets the sub-port v/m_y, which the view lists as B/v/y; the row for x
    // stays without a driver and serves as the counterexample.
    return torvotest::MakeDocument("", R"({"name":"A","ports":[{"name":"out","type":"float","direction":"output"}]},
            {"name":"B","ports":[{"name":"in","type":"float","value":2},{"name":"free","type":"float"},
                                 {"name":"v","type":"vector3"}]})",
                                   R"({"source":{"node":"A","port":"out"},"target":{"node":"B","port":"in"}},
                                      {"source":{"node":"A","port":"out"},"target":{"node":"B","port":"v/m_y"}})");
}

// gtest builds a new object for each test, so a value typed or a connection removed in one test
// does not reach the next.
class ConnectedInputTest : public ::testing::Test {
protected:
    void Show(const char* node)
    {
        ASSERT_TRUE(m_fixture.ShowOnScreen(m_fixture.Node(node), 420, 300));
    }
    // A missing row is recorded as a failure together with a dump of the tree, but EXPECT does not
    // stop the test and null is still returned. Assert on the result before using it where a
    // missing row is a likely outcome of a change.
    CInspectorView::sInspectorHolder* Row(const std::string& path)
    {
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(m_fixture.m_view, path);
        EXPECT_NE(row, nullptr) << path << "\n" << torvotest::DumpTree(m_fixture.m_view);
        return row;
    }
    // Pixels of the label's right end (where the sign goes) that differ
    // from the label's background at its left edge.
    int MarkedPixels(const std::string& path)
    {
        // The grab covers the label's rectangle alone, so image column 0 is the label's left edge
        // and the last 16 columns are the strip for the sign. In an image 120 pixels wide these
        // are columns 104 to 119. Label text reaching into the strip would be counted as well, so
        // this suits rows with short labels.
        const QRect label = m_fixture.m_view.GetLabelRect(Row(path));
        const QImage image = m_fixture.m_view.grab(label).toImage();
        // One pixel in from the corner is taken as the background; it has to be free of text and
        // frame for the count to mean anything.
        const QRgb background = image.pixel(1, 1);
        int marked = 0;
        for (int x = image.width() - 16; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y)
                marked += image.pixel(x, y) != background ? 1 : 0;
        }
        return marked;
    }

    InspectorFixture m_fixture{ConnectedDocument()};
};

TEST_F(ConnectedInputTest, AConnectedInputCarriesALinkAndIsDrawnAsNotInUse)
{
    Show("B");
    IInspectorRowExtension* extension = m_fixture.m_view.GetRowExtension();
    ASSERT_NE(extension, nullptr);
    const struct {
        const char* row;
        IInspectorRowExtension::eLabelBadge badge;
        bool dimmed;
        const char* toolTip;
    } cases[] = {
        {"B/in", IInspectorRowExtension::eDrivenBadge, true, "Driven by A.out"},
        {"B/free", IInspectorRowExtension::eNoBadge, false, ""},
        {"B/v/y", IInspectorRowExtension::eDrivenBadge, true, "Driven by A.out"},
        {"B/v/x", IInspectorRowExtension::eNoBadge, false, ""},
    };
    // The trace puts the row path into the message of whichever check fails, since the four rows
    // share the same lines.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        CInspectorView::sInspectorHolder* row = Row(c.row);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(extension->GetLabelBadge(row), c.badge);
        EXPECT_EQ(CTorvoDrivenLook::IsShown(row->m_pElement), c.dimmed);
        EXPECT_EQ(row->m_pWidget->GetQWidget()->toolTip().toStdString(), c.toolTip);
    }
    // The link is drawn where a label has room for it.
    EXPECT_GT(MarkedPixels("B/in"), 0);
    // The exact zero is the counterpart of the check above: it shows that the strip stays plain
    // without a sign, so the pixels found for B/in are not part of the normal label.
    EXPECT_EQ(MarkedPixels("B/free"), 0);

    // A screen reader hears it after the type and state.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Row("B/in")->m_pWidget->GetQWidget());
    ASSERT_NE(face, nullptr);
    // The description joins the type and override state with the sentence the tooltip shows, so a
    // change to that sentence has to be made in both expectations.
    EXPECT_EQ(face->text(QAccessible::Description).toStdString(), "float, not overridden. Driven by A.out");

    // The value stays editable and is written as the port's own.
    ASSERT_TRUE(torvotest::TypeInto(dynamic_cast<CQTSimpleDataWidget*>(Row("B/in")->m_pWidget), "3"));
    // The entry is looked for in the port's own value, which the document sets to 2, because the
    // connection stays in place while the user types.
    EXPECT_EQ(m_fixture.Port("B", "in").GetOwnValue().GetStringRepresentation(-1), "3");
}

TEST_F(ConnectedInputTest, AnOutputIsMarkedAsOneAndNotDimmed)
{
    Show("A");
    CInspectorView::sInspectorHolder* out = Row("A/out");
    ASSERT_NE(out, nullptr);
    // An output also gets a sign, but a different badge from a driven input, and its value is not
    // drawn as out of use.
    EXPECT_EQ(m_fixture.m_view.GetRowExtension()->GetLabelBadge(out), IInspectorRowExtension::eOutputBadge);
    EXPECT_FALSE(CTorvoDrivenLook::IsShown(out->m_pElement));
    EXPECT_GT(MarkedPixels("A/out"), 0);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(out->m_pWidget->GetQWidget());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->text(QAccessible::Description).toStdString(), "float, not overridden. Output of the node");
}

TEST_F(ConnectedInputTest, ARefillAfterTheConnectionWentTakesTheLookAway)
{
    Show("B");
    // This establishes the starting state; without it the checks at the end would also pass if the
    // look had never been applied.
    ASSERT_TRUE(CTorvoDrivenLook::IsShown(Row("B/in")->m_pElement));
    torvo::datamodel::CompoundModifierAccessor modifier = m_fixture.Modifier();
    torvo::datamodel::ConnectionIterator connections = m_fixture.Main().GetConnections();
    ASSERT_FALSE(connections.IsDone());
    // The test removes whichever connection comes first, so it makes sure that this is the one
    // into B.in. If the document's connections were reordered, the removal would hit v/m_y and the
    // checks below would look at the wrong row.
    ASSERT_EQ(connections.Get().GetTargetPort().GetName(), "in");
    ASSERT_TRUE(modifier.RemoveConnection(connections.Get(), &m_fixture.m_manager));
    // The row is examined after the queued update has been delivered, and it is looked up again
    // then instead of being kept from before.
    InspectorFixture::Deliver();
    CInspectorView::sInspectorHolder* row = Row("B/in");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(CTorvoDrivenLook::IsShown(row->m_pElement));
    EXPECT_EQ(m_fixture.m_view.GetRowExtension()->GetLabelBadge(row), IInspectorRowExtension::eNoBadge);
    EXPECT_TRUE(row->m_pWidget->GetQWidget()->toolTip().isEmpty());
}

} // namespace
