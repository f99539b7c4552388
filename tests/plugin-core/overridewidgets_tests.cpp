// Override-marking widgets: type strings, widths, the painted mark and presses on it.
#include "inspectortestsupport.h"

#include "ctorvobaseelement.h"
#include "ctorvoboolwidget.h"
#include "ctorvodatawidget.h"
#include "ctorvodynarraywidget.h"
#include "ctorvoenumwidget.h"
#include "ctorvotextwidget.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

using namespace torvo::datamodel;
using torvotest::InspectorFixture;
using torvotest::MakeDocument;

namespace {

using torvotest::kFloatListType;
using torvotest::kQualityType;

// Checks the widgets that can show an override mark: their type strings, the width they ask for,
// where the mark is painted and which presses remove the override. The fixtures show one node in a
// visible view, reach widgets and elements through their rows and send real mouse events. Painting
// is tested by rendering a widget with and without the element's flag and comparing pixels. Press
// tests compare the graph's override state with the undo count, so a consumed press can be told
// from one that reached the field.
std::string WidgetDocument()
{
    return MakeDocument(
        torvotest::QualityAndListTypes(1),
        std::string(R"({"name":"Mixer","ports":[)") + torvotest::OverrideMarkPorts() + std::string(R"(,
            {"name":"label","type":"text","value":"a","override":"b"},
            {"name":"quality","type":")") + kQualityType + R"(","override":2},
            {"name":"list","type":")" + kFloatListType + R"("}]})",
        "", "",
        R"({"id":"C5A1E7F3-2D9B-4C60-8E4A-1B3F5D7C9E02","name":"Enabled","type":"bool","value":true},
           {"id":"C5A1E7F3-2D9B-4C60-8E4A-1B3F5D7C9E03","name":"Title","type":"text","value":"t"})");
}

// Shares a shown view of "Mixer" among the painting and press tests. Each test gets a new fixture,
// so its undo stack starts empty.
class OverrideWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fixture.Show(m_fixture.Node("Mixer"));
        m_fixture.m_view.show();
        // Painting and mouse events need a window that is really on screen. If this fails in
        // SetUp, the test body doesn't run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_fixture.m_view));
    }
    template <class W>
    W* Widget(const std::string& label)
    {
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(m_fixture.m_view, "Mixer/" + label);
        EXPECT_NE(row, nullptr) << label;
        // Null stands for a missing row or for a widget of another class, so the cast also checks
        // that the port's type got the expected widget.
        return row ? dynamic_cast<W*>(row->m_pWidget) : nullptr;
    }
    CTorvoBaseElement* Element(const std::string& label)
    {
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(m_fixture.m_view, "Mixer/" + label);
        // Reports nothing itself when the row is missing. The tests fetch the widget of the same
        // row first, which would flag that.
        return row ? dynamic_cast<CTorvoBaseElement*>(row->m_pElement) : nullptr;
    }
    // Asks the data model and not the element's flag, so a stale mark on the row can't pass for a
    // real override.
    bool Overridden(const std::string& port) { return m_fixture.Port("Mixer", port).HasNodeOverrideValue(false); }

    InspectorFixture m_fixture{WidgetDocument()};
};

// The columns where two renderings of a widget differ, as [first, last];
// (-1, -1) when they are equal. Rows below maxRow must not differ at all.
std::pair<int, int> DifferingColumns(const QImage& a, const QImage& b, int maxRow)
{
    // -1 stands for "no difference yet" and is what comes back for equal images.
    int first = -1;
    int last = -1;
    // The loops run over the size of the first image, so both images must be of the same size.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            // A difference further down is recorded as a failure without ending the scan, so the
            // column range is still complete.
            EXPECT_LE(y, maxRow) << "the mark is 20 rows high";
            // The scan goes row by row, so a later row can start further left than the first
            // difference found; the minimum has to be kept over all rows.
            if (first < 0 || x < first)
                first = x;
            last = std::max(last, x);
        }
    }
    return {first, last};
}

QImage Render(QWidget* widget)
{
    // Both images get one format without alpha, so pixel() compares plain colours.
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(OverrideWidgetTest, EveryWidgetAnswersItsTypeAndClassName)
{
    CTorvoBoolWidget boolWidget;
    CTorvoDataWidget dataWidget;
    CTorvoTextWidget textWidget;
    CTorvoEnumWidget enumWidget;
    CTorvoDynArrayWidget arrayWidget;
    // The same object is listed through two unrelated bases, because GetType belongs to the
    // inspector interface and the meta-object to QObject.
    const struct {
        CInspectorDataWidget* widget;
        QObject* object;
        const char* type;
        const char* className;
    } cases[] = {
        {&boolWidget, &boolWidget, "torvo.bool", "CTorvoBoolWidget"},
        {&dataWidget, &dataWidget, "torvo.kelbase", "CTorvoDataWidget"},
        {&textWidget, &textWidget, "torvo.text", "CTorvoTextWidget"},
        {&enumWidget, &enumWidget, "torvo.enumbase", "CTorvoEnumWidget"},
        {&arrayWidget, &arrayWidget, "torvo.dynarray", "CTorvoDynArrayWidget"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(c.widget->GetType(), c.type);
        EXPECT_STREQ(c.object->metaObject()->className(), c.className);
        // qt_metacast answers the address of the class itself. It equals the QObject address
        // because Qt needs the QObject base to come first.
        EXPECT_EQ(c.object->qt_metacast(c.className), static_cast<void*>(c.object));
        // The counts include inherited members, so equality with the superclass means that nothing
        // was added.
        EXPECT_EQ(c.object->metaObject()->methodCount(), c.object->metaObject()->superClass()->methodCount())
            << "no signals or slots of its own";
        EXPECT_EQ(c.object->metaObject()->propertyCount(), c.object->metaObject()->superClass()->propertyCount());
    }
    // Without an element the bool and text widgets ask for the narrow width.
    EXPECT_EQ(boolWidget.GetRequiredWidth(), 20);
    EXPECT_EQ(textWidget.GetRequiredWidth(), 20);
}

TEST_F(OverrideWidgetTest, PortBoundBoolAndTextWidgetsAskForRoomForTheMark)
{
    // 40 is the narrow width of 20 plus 20 columns for the mark, which the bool widget paints in
    // columns 20 to 39.
    EXPECT_EQ(Widget<CTorvoBoolWidget>("flag")->GetRequiredWidth(), 40);
    // The width depends on the binding to a port and not on the override, so a row needn't be laid
    // out again when the mark comes or goes.
    EXPECT_EQ(Widget<CTorvoBoolWidget>("plainFlag")->GetRequiredWidth(), 40) << "whether or not overridden";
    EXPECT_EQ(Widget<CTorvoTextWidget>("label")->GetRequiredWidth(), 40);

    InspectorFixture data(WidgetDocument());
    // A data value is shown through a generic element and has no override mark, so the same widget
    // class asks for 20 here.
    data.Show(data.m_graph->FindValue("Enabled"));
    auto* generic = dynamic_cast<CTorvoBoolWidget*>(torvotest::FindRow(data.m_view, "Enabled")->m_pWidget);
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->GetRequiredWidth(), 20);
    // This fills the view anew for another target, so the widget found before isn't used from here
    // on.
    data.Show(data.m_graph->FindValue("Title"));
    auto* text = dynamic_cast<CTorvoTextWidget*>(torvotest::FindRow(data.m_view, "Title")->m_pWidget);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetRequiredWidth(), 20);
}

TEST_F(OverrideWidgetTest, TheBoolMarkIsPaintedInColumns20To39)
{
    auto* widget = Widget<CTorvoBoolWidget>("flag");
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(Element("flag")->IsValueOverride());
    // A fixed size gives the columns known numbers, and a height of 24 leaves rows 20 to 23 below
    // the mark to be checked as unchanged.
    widget->resize(80, 24);
    const QImage marked = Render(widget);
    marked.save("/tmp/torvo-bool-mark.png");
    // Changes the element's flag and leaves the graph alone. Value and check state stay as they
    // are, so the mark alone can differ between the two images.
    Element("flag")->SetValueOverride(false);
    const QImage plain = Render(widget);
    EXPECT_EQ(DifferingColumns(marked, plain, 19), std::make_pair(20, 39));
}

TEST_F(OverrideWidgetTest, TheDataMarkIsFlushWithTheRightEdge)
{
    auto* widget = Widget<CTorvoDataWidget>("gain");
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(Element("gain")->IsValueOverride());
    widget->resize(200, 24);
    const QImage marked = Render(widget);
    marked.save("/tmp/torvo-data-mark.png");
    Element("gain")->SetValueOverride(false);
    const QImage plain = Render(widget);
    // The mark is 20 columns wide and counted from the right: 200 - 20 = 180 is its first column
    // and 199 its last.
    EXPECT_EQ(DifferingColumns(marked, plain, 19), std::make_pair(180, 199));
}

TEST_F(OverrideWidgetTest, TheWholeInspectorRendersWithTheMarks)
{
    // Kept as /tmp/torvo-override-view.png for a look at the result.
    const QImage image = Render(&m_fixture.m_view);
    ASSERT_FALSE(image.isNull());
    image.save("/tmp/torvo-override-view.png");
}

struct PressCase {
    const char* name;
    int x;
    int y;
    Qt::MouseButton button;
    // True if the press takes the override away, false if it goes on to the field or check box
    // below.
    bool removes;
};

void PrintTo(const PressCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

// The base is a plain fixture without a parameter, so the parameter interface is mixed in beside
// it.
class BoolPressTest : public OverrideWidgetTest, public ::testing::WithParamInterface<PressCase> {
};

TEST_P(BoolPressTest, OnlyPressesRightOfColumn20RemoveTheOverrideAndTheyNeverToggle)
{
    const PressCase& press = GetParam();
    auto* widget = Widget<CTorvoBoolWidget>("flag");
    ASSERT_NE(widget, nullptr);
    widget->resize(80, 24);
    const bool checked = widget->IsChecked();
    // The own value is false and the override true. A checked box shows that the override is in
    // effect before the press.
    ASSERT_TRUE(checked);

    QTest::mousePress(widget, press.button, Qt::NoModifier, QPoint(press.x, press.y));
    // A check box toggles on release, so both events are needed to show that a press on the mark
    // doesn't toggle it as well.
    QTest::mouseRelease(widget, press.button, Qt::NoModifier, QPoint(press.x, press.y));

    // Holds in both branches: either the removal or the newly written override makes one command.
    // A press that did both would give 2.
    EXPECT_EQ(m_fixture.m_stack.count(), 1);
    if (press.removes) {
        EXPECT_FALSE(Overridden("flag"));
        EXPECT_FALSE(Element("flag")->IsValueOverride()) << "the graph's notice refreshed the row";
        EXPECT_FALSE(m_fixture.Port("Mixer", "flag").GetValue().GetBoolValue()) << "the own value shows again";
    } else {
        // The check box took the press: a new override value of the toggled state.
        EXPECT_TRUE(Overridden("flag"));
        EXPECT_EQ(m_fixture.Port("Mixer", "flag").GetValue().GetBoolValue(), !checked);
    }
}

// The border is strict: 20 still belongs to the check box and 21 is the first column that removes.
// Beyond it the painted button doesn't limit the area, so x = 70, y = 22 and the right mouse
// button remove the override too.
const PressCase kBoolPresses[] = {
    {"AtTheLeftColumn", 20, 5, Qt::LeftButton, false},
    {"LeftOfTheButton", 5, 5, Qt::LeftButton, false},
    {"OneRightOfTheLeftColumn", 21, 5, Qt::LeftButton, true},
    {"AtTheRightColumn", 39, 5, Qt::LeftButton, true},
    {"RightOfTheButton", 70, 5, Qt::LeftButton, true},
    {"BelowTheButton", 30, 22, Qt::LeftButton, true},
    {"WithTheRightButton", 30, 5, Qt::RightButton, true},
};

INSTANTIATE_TEST_SUITE_P(Presses, BoolPressTest, ::testing::ValuesIn(kBoolPresses),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(OverrideWidgetTest, ABoolWithoutOverridePassesEveryPressToTheCheckBox)
{
    auto* widget = Widget<CTorvoBoolWidget>("plainFlag");
    ASSERT_NE(widget, nullptr);
    widget->resize(80, 24);
    // The same spot would remove the override on "flag". Without one there is no mark to hit, and
    // the click turns false into true.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(30, 5));
    EXPECT_TRUE(m_fixture.Port("Mixer", "plainFlag").GetValue().GetBoolValue());
    EXPECT_TRUE(Overridden("plainFlag")) << "a check-box change is written as an override";
    EXPECT_TRUE(Element("plainFlag")->IsValueOverride());
}

// Runs the same case type against the value field, whose border is counted from the right edge.
class DataPressTest : public OverrideWidgetTest, public ::testing::WithParamInterface<PressCase> {
};

TEST_P(DataPressTest, OnlyPressesRightOfWidthMinus20RemoveTheOverride)
{
    const PressCase& press = GetParam();
    auto* widget = Widget<CTorvoDataWidget>("gain");
    ASSERT_NE(widget, nullptr);
    // The width has to be set before the press, since the border is width - 20 and the cases
    // assume 200.
    widget->resize(200, 24);
    // No release follows, because the field opens its editor on the press.
    QTest::mousePress(widget, press.button, Qt::NoModifier, QPoint(press.x, press.y));

    if (press.removes) {
        EXPECT_FALSE(Overridden("gain"));
        EXPECT_EQ(m_fixture.m_stack.count(), 1);
        EXPECT_FALSE(widget->IsEditing()) << "the press is consumed";
        // The override was 0.75 and the own value is 0.5, so the text shows that the row was
        // refreshed after the removal.
        EXPECT_EQ(widget->GetDisplayText().toStdString(), "0.5") << "the row shows the own value again";
    } else {
        EXPECT_TRUE(Overridden("gain"));
        // Opening the editor writes nothing yet; a command comes with a committed entry.
        EXPECT_EQ(m_fixture.m_stack.count(), 0);
        EXPECT_TRUE(widget->IsEditing()) << "the field took the press";
    }
}

// With a width of 200 the border is 180. A press at 180 still opens the editor and 181 is the
// first to remove; y = 22 counts although the mark ends at row 19.
const PressCase kDataPresses[] = {
    {"AtTheLeftColumn", 180, 5, Qt::LeftButton, false},
    {"InTheField", 40, 5, Qt::LeftButton, false},
    {"OneRightOfTheLeftColumn", 181, 5, Qt::LeftButton, true},
    {"AtTheRightEdge", 199, 5, Qt::LeftButton, true},
    {"BelowTheButton", 190, 22, Qt::LeftButton, true},
};

INSTANTIATE_TEST_SUITE_P(Presses, DataPressTest, ::testing::ValuesIn(kDataPresses),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST_F(OverrideWidgetTest, TextEnumAndArrayWidgetsNeverRemoveAnOverride)
{
    auto* text = Widget<CTorvoTextWidget>("label");
    auto* choice = Widget<CTorvoEnumWidget>("quality");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(choice, nullptr);
    // Without an override on "label" the press below would prove nothing about its removal.
    ASSERT_TRUE(Element("label")->IsValueOverride());
    auto* sizeRow = torvotest::FindRow(m_fixture.m_view, "Mixer/list/ArraySize");
    ASSERT_NE(sizeRow, nullptr);
    auto* sizeField = dynamic_cast<CTorvoDynArrayWidget*>(sizeRow->m_pWidget);
    ASSERT_NE(sizeField, nullptr);
    // Even with the flag forced on, the array-size field shows no mark.
    dynamic_cast<CTorvoBaseElement*>(sizeRow->m_pElement)->SetValueOverride(true);

    // The casts give the three classes one common pointer type, which the braced list needs.
    for (QWidget* widget : {static_cast<QWidget*>(text), static_cast<QWidget*>(choice),
                            static_cast<QWidget*>(sizeField)}) {
        widget->resize(200, 24);
        // x = 195 lies in the last 20 of 200 columns, where the data widget would remove the
        // override.
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(195, 5));
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(195, 5));
    }
    EXPECT_TRUE(Overridden("label"));
    EXPECT_TRUE(Overridden("quality"));
    // Zero also rules out that one of the clicks wrote a value.
    EXPECT_EQ(m_fixture.m_stack.count(), 0);
}


// Preview mode: every row is read-only; the marks still show, and no press on them writes.
class PreviewPressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Preview mode is set before the fill, so the rows that Show builds are read-only from the
        // start.
        m_fixture.m_controller.SetPreviewMode(true);
        m_fixture.Show(m_fixture.Node("Mixer"));
        m_fixture.m_view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_fixture.m_view));
    }
    CInspectorView::sInspectorHolder* Row(const std::string& label)
    {
        return torvotest::FindRow(m_fixture.m_view, "Mixer/" + label);
    }
    bool Overridden(const std::string& port) { return m_fixture.Port("Mixer", port).HasNodeOverrideValue(false); }

    InspectorFixture m_fixture{WidgetDocument()};
};

TEST_F(PreviewPressTest, APressOnTheMarkOfAReadOnlyRowRemovesNothing)
{
    struct MarkCase {
        const char* port;
        QPoint press;
    };
    // Each point lies on its widget's mark: column 30 is within 20 to 39 for the bool, and column
    // 190 within 180 to 199 for the data field at a width of 200.
    const MarkCase cases[] = {{"flag", QPoint(30, 5)}, {"gain", QPoint(190, 5)}};
    for (const MarkCase& mark : cases) {
        SCOPED_TRACE(mark.port);
        CInspectorView::sInspectorHolder* row = Row(mark.port);
        ASSERT_NE(row, nullptr);
        // A precondition: on a writable row these presses would remove the override.
        ASSERT_TRUE(row->m_pElement->IsReadOnly());
        auto* element = dynamic_cast<CTorvoBaseElement*>(row->m_pElement);
        ASSERT_NE(element, nullptr);
        EXPECT_TRUE(element->IsValueOverride()) << "the mark shows the state";
        QWidget* widget = row->m_pWidget->GetQWidget();
        widget->resize(200, 24);
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, mark.press);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, mark.press);
        EXPECT_TRUE(Overridden(mark.port));
        // The stack is shared by both cases and stays at zero throughout, so no baseline is taken.
        EXPECT_EQ(m_fixture.m_stack.count(), 0);
        EXPECT_TRUE(element->IsValueOverride()) << "the mark still shows";

        // Asked directly, a read-only element removes nothing either.
        element->RemoveValueOverride();
        // The direct call bypasses the widget's mouse handling, so the element itself has to
        // refuse when it is read-only.
        EXPECT_TRUE(Overridden(mark.port));
        EXPECT_EQ(m_fixture.m_stack.count(), 0);
    }
}

} // namespace
