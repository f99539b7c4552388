// Plain data values as rows: the row tree of each value shape, preview mode, a member edit and its undo.
#include "inspectorfixture.h"

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "cqtsimpledatawidget.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

using namespace torvo::datamodel;

namespace {

// Fills an inspector with data values of the fixture graph and checks the rows that result. The
// shape cases compare the whole view with a text in which group: and line: mark containers and
// braces hold their members. The other tests use m_settings to check the read-only state and an
// edit typed into a row. Each test builds its own InspectorFixture, so undo counts start from a
// fresh stack.
struct DataShapeCase {
    const char* name;
    const char* value; // data value name
    const char* tree;  // DescribeView of the filled view
};

// Test output names the case, not its bytes.
void PrintTo(const DataShapeCase& value, std::ostream* out)
{
    *out << value.name;
}

class DataShapeTest : public ::testing::TestWithParam<DataShapeCase> {
};

TEST_P(DataShapeTest, RowTree)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Value(GetParam().value));
    EXPECT_EQ(DescribeView(fixture.view), GetParam().tree);
}

// GoogleTest builds the test names from the case names, so these must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DataShapeTest,
    ::testing::Values(DataShapeCase{"AliasOfBoolIsOneRow", "m_toggle", "toggle"},
                      DataShapeCase{"AliasOfAliasOfTextIsOneRow", "caption", "caption"},
                      DataShapeCase{"AliasOfEnumIsOneRow", "aliasQuality", "aliasQuality"},
                      DataShapeCase{"SimpleMembersOnOneLine", "m_offset", "line:offset{x,y,z}"},
                      DataShapeCase{"StructureIsAGroup", "m_settings", "group:settings{count,line:offset{x,y,z},enabled}"},
                      DataShapeCase{"OneLineKindWithStructuredMemberIsAGroup", "pair",
                                    "group:pair{weight,line:position{x,y,z}}"},
                      DataShapeCase{"StructureWithoutMembersGivesNothing", "nothing", ""}),
    [](const ::testing::TestParamInfo<DataShapeCase>& info) { return info.param.name; });

TEST(DataBuilder, PreviewModeMakesEveryRowReadOnly)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    // Set before Show, so that the rows are created with preview mode already on.
    fixture.controller.SetPreviewMode(true);
    fixture.Show(fixture.Value("m_settings"));

    int rows = 0;
    for (const ViewItem& entry : ListView(fixture.view)) {
        if (!entry.element)
            continue;
        ++rows;
        EXPECT_TRUE(entry.element->IsReadOnly()) << entry.path;
    }
    // The tree of m_settings has five leaves: count, x, y, z and enabled. Without this count the
    // loop would also pass on a view that has no data rows.
    EXPECT_EQ(rows, 5);
}

TEST(DataBuilder, WithoutPreviewRowsAreEditable)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Value("m_settings"));
    for (const ViewItem& entry : ListView(fixture.view)) {
        if (entry.element) {
            EXPECT_FALSE(entry.element->IsReadOnly()) << entry.path;
        }
    }
}

TEST(DataBuilder, MemberEditIsOneUndoableWrite)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    const DataAccessor settings = fixture.Value("m_settings");
    fixture.Show(settings);
    fixture.view.show();
    const DataAccessor count = settings.GetMemberAt(0);
    ASSERT_EQ(count.GetValue().GetInt32Value(), 4);

    auto* field = dynamic_cast<CQTSimpleDataWidget*>(fixture.Row("settings/count").widget);
    ASSERT_NE(field, nullptr);
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(10, field->height() / 2));
    ASSERT_TRUE(field->IsEditing());
    // Selecting the old text first makes the typed 9 replace the 4; otherwise the digit would be
    // added to it.
    field->GetEditor()->selectAll();
    QTest::keyClicks(field->GetEditor(), "9");
    QTest::keyClick(field->GetEditor(), Qt::Key_Return);

    // Return commits the edit: the value, the undo stack and the row are checked apart, since a
    // write could reach one and miss another.
    EXPECT_EQ(count.GetValue().GetInt32Value(), 9);
    EXPECT_EQ(fixture.stack.count(), 1);
    EXPECT_EQ(ShownValue(fixture.Row("settings/count").element), "9");

    fixture.stack.undo();
    EXPECT_EQ(count.GetValue().GetInt32Value(), 4);
    // Plain data values send no notifications; a refill shows the restored value.
    fixture.controller.FillInspectorView();
    EXPECT_EQ(ShownValue(fixture.Row("settings/count").element), "4");
}

} // namespace
