// Dictionary entry picker: choices from the global dictionary, picks written to the port.
#include "inspectorfixture.h"

#include "cinspectordataelement.h"
#include "cqtenumdatawidget.h"
#include "csimpledataelement.h"

#include <gtest/gtest.h>

using namespace torvo::datamodel;

namespace {

// Checks the picker row for the m_entry port of two nodes: the choices it lists, the entry it
// shows and what a pick writes. The expected choices are shared by the tests and hold alpha twice,
// because repeats in the dictionary are kept. Picks go through the popup or typed keys, and one
// test drives the element directly. Results are read from the port, the undo stack and the row,
// which is looked up again after a change.
const std::vector<std::string> kEntries{"alpha=alpha", "beta=beta", "alpha=alpha"};

TEST(DictionaryPicker, ListsEveryEntryInDictionaryOrderWithRepeats)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Read speed"));
    const ViewItem row = fixture.Row("Read speed/entry");
    ASSERT_NE(row.element, nullptr) << DescribeView(fixture.view);
    EXPECT_STREQ(row.element->GetType(), "torvo.dictionary.data");
    EXPECT_STREQ(row.widget->GetType(), "torvo.dictionary.widget");
    EXPECT_EQ(ShownValue(row.element), "beta");
    EXPECT_EQ(ShownChoices(row.element), kEntries);
}

TEST(DictionaryPicker, NameOutsideTheDictionaryStillShows)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Write locked"));
    const ViewItem row = fixture.Row("Write locked/entry");
    ASSERT_NE(row.element, nullptr) << DescribeView(fixture.view);
    // The value gamma is not among the choices. The row must show it as it stands and must not add
    // it to the list or fall back to a listed entry.
    EXPECT_EQ(ShownValue(row.element), "gamma");
    EXPECT_EQ(ShownChoices(row.element), kEntries);
}

TEST(DictionaryPicker, DisconnectThenConnectListsEachChoiceOnce)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Read speed"));
    CInspectorDataElement* element = fixture.Row("Read speed/entry").element;

    // Disconnect empties the list and Connect fills it again, on the same element.
    element->Disconnect();
    EXPECT_TRUE(ShownChoices(element).empty());
    element->Connect();
    EXPECT_EQ(ShownChoices(element), kEntries);
    element->UpdateData();
    // A second Connect without a Disconnect must replace the choices and not append to them;
    // otherwise the three entries would become six.
    element->Connect();
    EXPECT_EQ(ShownChoices(element), kEntries);
}

TEST(DictionaryPicker, PickIsWrittenAsThePortValueAndUndone)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Read speed"));
    const PortDescriptorAccessor port = fixture.Port("Read speed", "m_entry");

    ASSERT_TRUE(PickChoice(dynamic_cast<CQTEnumDataWidget*>(fixture.Row("Read speed/entry").widget), "alpha"));
    EXPECT_EQ(port.GetValue().GetStringValue(), "alpha");
    // GetValue alone cannot tell where the name was stored. These two checks show that the pick
    // went to the port's own value and created no node override.
    EXPECT_EQ(port.GetOwnValue().GetStringValue(), "alpha");
    EXPECT_FALSE(port.HasNodeOverrideValue(false));
    EXPECT_EQ(fixture.stack.count(), 1);
    EXPECT_EQ(ShownValue(fixture.Row("Read speed/entry").element), "alpha");

    fixture.stack.undo();
    EXPECT_EQ(port.GetValue().GetStringValue(), "beta");
    // The row follows the undo without a new fill of the view.
    EXPECT_EQ(ShownValue(fixture.Row("Read speed/entry").element), "beta");
}

TEST(DictionaryPicker, TypingInTheFilterAndReturnPicks)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Read speed"));
    // The text alp matches both alpha entries, so whichever of them Return picks, the port gets
    // the same name.
    ASSERT_TRUE(PickChoiceByKeys(dynamic_cast<CQTEnumDataWidget*>(fixture.Row("Read speed/entry").widget), "alp"));
    EXPECT_EQ(fixture.Port("Read speed", "m_entry").GetValue().GetStringValue(), "alpha");
    EXPECT_EQ(fixture.stack.count(), 1);
}

TEST(DictionaryPicker, ReportedNameIsWrittenEvenWhenUnchanged)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Read speed"));
    const ViewItem row = fixture.Row("Read speed/entry");

    // The popup does not report a pick of the current choice at all...
    ASSERT_TRUE(PickChoice(dynamic_cast<CQTEnumDataWidget*>(row.widget), "beta"));
    EXPECT_EQ(fixture.stack.count(), 0);

    // ...but every change the framework reports is written, also the current name.
    auto* element = dynamic_cast<CSimpleDataElement*>(row.element);
    ASSERT_NE(element, nullptr);
    // Imitates the framework's report of a change: the pending text has to be set first, because
    // OnCtrlValueChange is what writes it to the port.
    element->SetPendingString("beta");
    element->OnCtrlValueChange();
    // Writing beta over beta still adds a command, so the stack count is the only sign of the
    // write.
    EXPECT_EQ(fixture.stack.count(), 1);
    EXPECT_EQ(fixture.Port("Read speed", "m_entry").GetValue().GetStringValue(), "beta");
}

TEST(DictionaryPicker, UsesTheSearchablePopup)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    fixture.Show(fixture.Node("Read speed"));
    auto* widget = dynamic_cast<CQTEnumDataWidget*>(fixture.Row("Read speed/entry").widget);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetPopupMode(), CQTEnumDataWidget::ePopupSearchable);
    widget->SetPopupMode(CQTEnumDataWidget::ePopupList);
    // InitFromElement sets the popup mode again, so a mode changed from outside lasts only until
    // the next initialization.
    widget->InitFromElement();
    EXPECT_EQ(widget->GetPopupMode(), CQTEnumDataWidget::ePopupSearchable);
}

} // namespace
