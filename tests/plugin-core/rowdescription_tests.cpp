// What a port is for: the label's tooltip and the accessible description, from the graph file's descriptions.
#include "inspectortestsupport.h"

#include "cinspectoraccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using torvotest::InspectorFixture;

namespace {

// DescribedDocument defines types under these keys and names them again in its ports, and
// kPairType also in a member of Nest, which puts one group inside another.
const char* const kLevelType = "EEEEEEEE-0000-4000-8000-000000000002";
const char* const kPairType = "EEEEEEEE-0000-4000-8000-000000000003";
const char* const kNestType = "EEEEEEEE-0000-4000-8000-000000000004";

std::string DescribedDocument()
{
    // The ports cover the places a description can come from: gain and quality have their own,
    // level and pair take their type's, nest has one although its type has none, and plain has
    // none at all. The appended types start with a comma because QualityAndListTypes returns a
    // list body without brackets.
    return torvotest::MakeDocument(
        torvotest::QualityAndListTypes(2) + R"(,{"key":")" + kLevelType + R"(","name":"Level","kind":1,
            "valueType":"uint8","default":7,"description":"How loud, from 0 to 255."},
           {"key":")" + kPairType + R"(","name":"Pair","kind":2,"description":"Two sides.",
            "members":[{"name":"a","type":"float"},{"name":"b","type":"float"}]},
           {"key":")" + kNestType + R"(","name":"Nest","kind":2,
            "members":[{"name":"m_inner","type":")" + kPairType + R"("},{"name":"c","type":"float"}]})",
        std::string(R"({"name":"Mixer","ports":[
            {"name":"gain","type":"float","value":0.5,"description":"How loud the mix is."},
            {"name":"level","type":")") + kLevelType + R"("},
            {"name":"quality","type":")" + torvotest::kQualityType + R"(","description":"How hard it works."},
            {"name":"offset","type":"vector3","description":"Where it sits."},
            {"name":"plain","type":"int32"},
            {"name":"pair","type":")" + kPairType + R"("},
            {"name":"nest","type":")" + kNestType + R"(","description":"Layers."},
            {"name":"list","type":")" + torvotest::kFloatListType + R"(","description":"Samples."}]})");
}

// GoogleTest builds a new object of this class for each test, so each one loads its own document
// and shows it. The helpers then ask the same view in two ways: by a hover event sent to a label,
// and through the accessibility interfaces.
class RowDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Label rectangles and hovers need a view that is laid out and on screen. A fatal failure
        // in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(m_fixture.ShowOnScreen(m_fixture.Node("Mixer"), 420, 700));
    }
    // The group or single line with that label path ("Mixer/nest/inner"), or null.
    CInspectorView::sInspectorElement* Node(const std::string& path)
    {
        // Takes an element of whatever kind, where FindRow answers with rows alone.
        // "Mixer/nest/inner" has 16 characters and is cut at 0 to 5, 6 to 10 and 11 to 16; begin
        // then becomes 17 and the loop ends.
        const std::vector<CInspectorView::sInspectorElement*>* level = &m_fixture.m_view.GetTopLevel();
        CInspectorView::sInspectorElement* node = nullptr;
        std::size_t begin = 0;
        while (begin <= path.size()) {
            // The clamp to the path's size matters: find answers npos for the last segment, and
            // npos + 1 would wrap to 0 and start the walk again.
            const std::size_t end = std::min(path.find('/', begin), path.size());
            const std::string label = path.substr(begin, end - begin);
            const auto found = std::find_if(level->begin(), level->end(),
                                            [&label](const CInspectorView::sInspectorElement* e) { return e->m_Label == label; });
            if (found == level->end())
                return nullptr;
            node = *found;
            level = &node->m_Children;
            begin = end + 1;
        }
        return node;
    }
    // The tooltip a hover over the label of a row, a single line or a group header shows.
    QString ToolTipOver(const CInspectorView::sInspectorElement* node)
    {
        // Keeps the previous case's text from being taken for this one's. Qt may leave a tip up
        // for a moment after hideText, so the result also depends on the event having been
        // accepted.
        QToolTip::hideText();
        const QRect label = m_fixture.m_view.GetLabelRect(node);
        // Three pixels inside the label's left edge and halfway down. The event carries this point
        // both in view and in screen coordinates.
        const QPoint pos(label.left() + 3, label.center().y());
        QHelpEvent help(QEvent::ToolTip, pos, m_fixture.m_view.mapToGlobal(pos));
        // sendEvent is synchronous, so there is no hover delay to wait for and the result can be
        // read at once.
        QApplication::sendEvent(&m_fixture.m_view, &help);
        // The view ignores a hover where it shows no tooltip.
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    // The screen reader's description of the group header with that label.
    QString HeaderDescription(const std::string& label)
    {
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&m_fixture.m_view);
        for (int i = 0; view && i < view->childCount(); ++i) {
            QAccessibleInterface* child = view->child(i);
            // The role keeps a row with the same label from matching. The first header with the
            // label is taken, so a label asked for here should be unique among the headers.
            if (child && child->role() == QAccessible::TreeItem && child->text(QAccessible::Name).toStdString() == label)
                return child->text(QAccessible::Description);
        }
        // A text of its own, so that a missing header is not mistaken for one with an empty
        // description.
        return QStringLiteral("<no header %1>").arg(QString::fromStdString(label));
    }
    // The tooltip a hover over the row's label shows.
    QString LabelToolTip(const std::string& path)
    {
        // The path is relative to the node: "offset/x" stands for "Mixer/offset/x".
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(m_fixture.m_view, "Mixer/" + path);
        EXPECT_NE(row, nullptr) << path;
        if (!row)
            return QString();
        QToolTip::hideText();
        const QRect label = m_fixture.m_view.GetLabelRect(row);
        const QPoint pos(label.left() + 3, label.center().y());
        QHelpEvent help(QEvent::ToolTip, pos, m_fixture.m_view.mapToGlobal(pos));
        QApplication::sendEvent(&m_fixture.m_view, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }
    QString AccessibleDescription(const std::string& path)
    {
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(m_fixture.m_view, "Mixer/" + path);
        // A missing row or interface gives an empty string, which fails a comparison with the
        // expected text.
        QAccessibleInterface* face = row ? QAccessible::queryAccessibleInterface(row->m_pWidget->GetQWidget()) : nullptr;
        return face ? face->text(QAccessible::Description) : QString();
    }

    InspectorFixture m_fixture{DescribedDocument()};
};

TEST_F(RowDescriptionTest, TheLabelsTooltipSaysWhatThePortIsForItsTypeDefaultAndRange)
{
    // The float range runs from the smallest subnormal to the largest finite value. The value 0.5
    // of gain brings no "Default" line, since that line comes from a type's default, as with
    // Level. The row offset/x does not repeat the description of offset.
    const struct {
        const char* row;
        const char* toolTip;
    } cases[] = {
        {"gain", "How loud the mix is.\nType: float\nRange: 0 or a magnitude from 1.4e-45 to 3.4028235e38"},
        // No description of its own: the type's, and the type's default.
        {"level", "How loud, from 0 to 255.\nType: Level\nDefault: 7\nRange: 0 to 255"},
        // An enumeration has its choices, not a range.
        {"quality", "How hard it works.\nType: Quality"},
        {"offset/x", "Type: float\nRange: 0 or a magnitude from 1.4e-45 to 3.4028235e38"},
        {"plain", "Type: int32\nRange: -2147483648 to 2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(LabelToolTip(c.row).toStdString(), c.toolTip);
    }
}

// A group or a single line made for a port tells what its row would: the
// port's description (else its type's), its type and default; a node's group
// tells nothing. A screen reader hears it after the header's state.
TEST_F(RowDescriptionTest, GroupsMadeForAPortTellWhatTheirRowWould)
{
    // The heard text is the tooltip with its line break turned into a space, placed behind the
    // header's state. The group "inner" comes from the member m_inner, which has no description,
    // so the text of Pair shows.
    const struct {
        const char* path;
        const char* toolTip;
        const char* heard; // null: a single line, which has no header
    } cases[] = {
        {"Mixer/pair", "Two sides.\nType: Pair", "group, expanded. Two sides. Type: Pair"},
        {"Mixer/nest", "Layers.\nType: Nest", "group, expanded. Layers. Type: Nest"},
        {"Mixer/nest/inner", "Two sides.\nType: Pair", "group, expanded. Two sides. Type: Pair"},
        {"Mixer/list", "Samples.\nType: FloatList", "group, expanded. Samples. Type: FloatList"},
        {"Mixer/offset", "Where it sits.\nType: vector3", nullptr},
        {"Mixer", "", "group, expanded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CInspectorView::sInspectorElement* node = Node(c.path);
        // The dump shows which labels the view does have when a path finds nothing.
        ASSERT_NE(node, nullptr) << torvotest::DumpTree(m_fixture.m_view);
        EXPECT_EQ(ToolTipOver(node).toStdString(), c.toolTip);
        if (c.heard) {
            const std::string path = c.path;
            const std::string label = path.substr(path.rfind('/') + 1); // the whole path without a slash
            EXPECT_EQ(HeaderDescription(label).toStdString(), c.heard);
        }
    }
}

TEST_F(RowDescriptionTest, TheAccessibleDescriptionIncludesIt)
{
    // The order is type, override state, description. Range and default appear in the tooltip but
    // not here.
    EXPECT_EQ(AccessibleDescription("gain").toStdString(), "float, not overridden. How loud the mix is.");
    EXPECT_EQ(AccessibleDescription("level").toStdString(), "Level, not overridden. How loud, from 0 to 255.");
    EXPECT_EQ(AccessibleDescription("plain").toStdString(), "int32, not overridden");
}

TEST(RowDescription, AFileWithoutDescriptionsShowsTypesOnly)
{
    InspectorFixture fixture(torvotest::MakeDocument("", R"({"name":"N","ports":[{"name":"on","type":"bool"}]})"));
    // The view is filled before it is shown, at a size smaller than the fixture's.
    fixture.Show(fixture.Node("N"));
    fixture.m_view.resize(300, 200);
    fixture.m_view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fixture.m_view));
    CInspectorView::sInspectorHolder* row = torvotest::FindRow(fixture.m_view, "N/on");
    ASSERT_NE(row, nullptr);
    const QRect label = fixture.m_view.GetLabelRect(row);
    const QPoint pos(label.left() + 3, label.center().y());
    QHelpEvent help(QEvent::ToolTip, pos, fixture.m_view.mapToGlobal(pos));
    QApplication::sendEvent(&fixture.m_view, &help);
    // Compares the whole text, so a blank line in place of the missing description, or a range for
    // a bool, would fail too.
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Type: bool"));
}

} // namespace
