// Set/get data nodes: one dictionary picker for the first port, its enabled state and preview mode.
#include "inspectorfixture.h"

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "cqtenumdatawidget.h"
#include "itorvoportfilter.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace torvo::datamodel;

namespace {

// Refuses the ports of one name.
class RefusePortNamed : public ITorvoPortFilter {
public:
    explicit RefusePortNamed(std::string name)
        : m_name(std::move(name))
    {
    }
    // Compares the port's name in the graph, such as m_entry, and not the label entry under which
    // its row appears.
    bool AcceptPort(const PortDescriptorAccessor& port) override { return port.GetName() != m_name; }

private:
    std::string m_name;
};

TEST(SetGetDataNode, OneGroupWithOnePickerForTheFirstPort)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Read speed"));
    EXPECT_EQ(DescribeView(fixture.view), "group:Read speed{entry}");
    const ViewItem row = fixture.Row("Read speed/entry");
    ASSERT_NE(row.widget, nullptr);
    EXPECT_STREQ(row.widget->GetType(), "torvo.dictionary.widget");
    EXPECT_TRUE(row.widget->GetQWidget()->isEnabled());
}

TEST(SetGetDataNode, FilteredFirstPortShowsNoRow)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    // Installed before Show, because the rows are created during that fill and a later filter
    // would not affect them.
    fixture.controller.InstallPortFilter(new RefusePortNamed("m_entry"));
    fixture.Show(fixture.Node("Read speed"));
    // The empty group is dropped as well.
    EXPECT_EQ(DescribeView(fixture.view), "");
}

TEST(SetGetDataNode, LockedPortDisablesThePicker)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Write locked"));
    const ViewItem row = fixture.Row("Write locked/entry");
    ASSERT_NE(row.widget, nullptr) << DescribeView(fixture.view);
    // A locked port still gets its row, so the entry can be read; only the widget is disabled,
    // which blocks picking.
    EXPECT_FALSE(row.widget->GetQWidget()->isEnabled());
}

TEST(SetGetDataNode, PickerStaysEditableInPreviewMode)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    // In this mode the rows of plain data values become read-only, but the picker is an exception.
    fixture.controller.SetPreviewMode(true);
    fixture.Show(fixture.Node("Read speed"));
    const ViewItem row = fixture.Row("Read speed/entry");
    ASSERT_NE(row.element, nullptr);
    EXPECT_FALSE(row.element->IsReadOnly());
    EXPECT_TRUE(row.widget->GetQWidget()->isEnabled());

    // The enabled state alone does not prove that an edit gets through, so the test also picks an
    // entry and expects the port value and one undo command.
    ASSERT_TRUE(PickChoice(dynamic_cast<CQTEnumDataWidget*>(row.widget), "alpha"));
    EXPECT_EQ(fixture.Port("Read speed", "m_entry").GetValue().GetStringValue(), "alpha");
    EXPECT_EQ(fixture.stack.count(), 1);
}

TEST(SetGetDataNode, NestedUnderAChildControllerHasNoGroup)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    // Makes the controller act as one inside a nested inspector. It must be set before Show, since
    // the fill decides about the group: the row path is then entry and not Read speed/entry.
    fixture.controller.SetAsChild(true);
    fixture.Show(fixture.Node("Read speed"));
    EXPECT_EQ(DescribeView(fixture.view), "entry");
}

} // namespace
