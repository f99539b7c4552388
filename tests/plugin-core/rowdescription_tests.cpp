// What a port is for: the label's tooltip and the accessible description, from the graph file's descriptions.
#include "inspectortestsupport.h"

#include "cinspectoraccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>

using torvotest::InspectorFixture;

namespace {

const char* const kLevelType = "EEEEEEEE-0000-4000-8000-000000000002";

std::string DescribedDocument()
{
    return torvotest::MakeDocument(
        torvotest::QualityAndListTypes(2) + R"(,{"key":")" + kLevelType + R"(","name":"Level","kind":1,
            "valueType":"uint8","default":7,"description":"How loud, from 0 to 255."})",
        std::string(R"({"name":"Mixer","ports":[
            {"name":"gain","type":"float","value":0.5,"description":"How loud the mix is."},
            {"name":"level","type":")") + kLevelType + R"("},
            {"name":"quality","type":")" + torvotest::kQualityType + R"(","description":"How hard it works."},
            {"name":"offset","type":"vector3","description":"Where it sits."},
            {"name":"plain","type":"int32"}]})");
}

class RowDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_fixture.ShowOnScreen(m_fixture.Node("Mixer"), 420, 400));
    }
    // The tooltip a hover over the row's label shows.
    QString LabelToolTip(const std::string& path)
    {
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
        QAccessibleInterface* face = row ? QAccessible::queryAccessibleInterface(row->m_pWidget->GetQWidget()) : nullptr;
        return face ? face->text(QAccessible::Description) : QString();
    }

    InspectorFixture m_fixture{DescribedDocument()};
};

TEST_F(RowDescriptionTest, TheLabelsTooltipSaysWhatThePortIsForItsTypeDefaultAndRange)
{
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

TEST_F(RowDescriptionTest, TheAccessibleDescriptionIncludesIt)
{
    EXPECT_EQ(AccessibleDescription("gain").toStdString(), "float, not overridden. How loud the mix is.");
    EXPECT_EQ(AccessibleDescription("level").toStdString(), "Level, not overridden. How loud, from 0 to 255.");
    EXPECT_EQ(AccessibleDescription("plain").toStdString(), "int32, not overridden");
}

TEST(RowDescription, AFileWithoutDescriptionsShowsTypesOnly)
{
    InspectorFixture fixture(torvotest::MakeDocument("", R"({"name":"N","ports":[{"name":"on","type":"bool"}]})"));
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
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Type: bool"));
}

} // namespace
