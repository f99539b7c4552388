// Which element and widget each value shape gets, and what the row shows.
#include "inspectorfixture.h"

#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Runs one parameterized test over a table of value shapes. Each case loads a fresh fixture, shows
// either the node Shapes or a single data value, finds the row by its label path and compares
// element type, widget type, shown text and choices with the table. A new shape needs an entry in
// the table and a matching item in the fixture's graph file.
const char* const kNull = "00000000-0000-0000-0000-000000000000";
const char* const kMain = "091E09D5-046D-4C5B-A3C3-77499B2F0C53";
const char* const kOther = "03843330-7726-411D-BFDE-7D7B4F1C35C4";
const char* const kThird = "34FD9134-A479-4BBF-9A8F-E124F5554A33";

std::vector<std::string> QualityChoices()
{
    return {"0=Low", "1=Medium", "2=High"};
}

// The null id comes first as None, ahead of the compounds. The vectors are compared element by
// element, so the order counts as well as the content.
std::vector<std::string> CompoundChoices()
{
    return {std::string(kNull) + "=None", std::string(kMain) + "=Main", std::string(kOther) + "=Other",
            std::string(kThird) + "=Third"};
}

struct ShapeCase {
    const char* name;    // case name
    bool port;           // a port of node Shapes, else a plain data value
    // Read only when port is false. A port case shows the whole node, and path alone picks its
    // row.
    const char* item;    // port or value name
    // Made of labels, not names: the port m_flag is found as Shapes/flag.
    const char* path;    // label path of the row
    const char* elementType;
    const char* widgetType;
    std::string value;
    std::vector<std::string> choices;
};

std::vector<ShapeCase> Shapes()
{
    // A stray enum value such as 7 is shown as it is, with the choices unchanged. Ids are grouped
    // as 4, 2, 2 and 2 bytes and then the rest: 12 bytes leave 2 for the last group, 20 bytes
    // leave 10. An alias of an enum gets the plain data element and no choices.
    return {
        {"BoolPortTrue", true, "m_flag", "Shapes/flag", "torvo.kelbase.bool", "torvo.bool", "true", {}},
        {"BoolPortDefault", true, "unset", "Shapes/unset", "torvo.kelbase.bool", "torvo.bool", "false", {}},
        {"TextPort", true, "title", "Shapes/title", "torvo.kelbase.data", "torvo.text", "hello", {}},
        {"EnumPortInKeyOrder", true, "quality", "Shapes/quality", "torvo.kelbase.enum", "torvo.enumbase", "1",
         QualityChoices()},
        {"EnumPortNegativeKeyFirst", true, "mode", "Shapes/mode", "torvo.kelbase.enum", "torvo.enumbase", "-1",
         {"-1=Auto", "0=Off", "3=On"}},
        {"EnumPortValueNotAKey", true, "stray", "Shapes/stray", "torvo.kelbase.enum", "torvo.enumbase", "7",
         QualityChoices()},
        {"AssetPort", true, "asset", "Shapes/asset", "qt.brantol.uid", "qt.brantol.uid", kOther, CompoundChoices()},
        {"AssetPortBytesZeroToFifteen", true, "counting", "Shapes/counting", "qt.brantol.uid", "qt.brantol.uid",
         "00010203-0405-0607-0809-0A0B0C0D0E0F", CompoundChoices()},
        {"AssetPortTwelveBytes", true, "short", "Shapes/short", "qt.brantol.uid", "qt.brantol.uid",
         "ABABABAB-ABAB-ABAB-ABAB-ABAB", CompoundChoices()},
        {"AssetPortTwentyBytes", true, "long", "Shapes/long", "qt.brantol.uid", "qt.brantol.uid",
         "00010203-0405-0607-0809-0A0B0C0D0E0F10111213", CompoundChoices()},
        {"BoolAliasValue", false, "m_toggle", "toggle", "generic.kelbase.bool", "torvo.bool", "true", {}},
        {"AliasOfAliasOfTextValue", false, "caption", "caption", "generic.kelbase.data", "torvo.text", "deep", {}},
        {"AliasOfEnumValueFallsThrough", false, "aliasQuality", "aliasQuality", "generic.kelbase.data",
         "torvo.kelbase", "2", {}},
        {"EnumValue", false, "quality", "quality", "generic.kelbase.enum", "torvo.enumbase", "1", QualityChoices()},
        {"AssetValue", false, "target", "target", "torvo.generic.uid", "qt.brantol.uid", kThird, CompoundChoices()},
    };
}

// Test output names the case, not its bytes.
void PrintTo(const ShapeCase& value, std::ostream* out)
{
    *out << value.name;
}

class ValueShapeTest : public ::testing::TestWithParam<ShapeCase> {
};

TEST_P(ValueShapeTest, RowShowsValueAndChoices)
{
    const ShapeCase& shape = GetParam();
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    if (shape.port)
        fixture.Show(fixture.Node("Shapes"));
    else
        fixture.Show(fixture.Value(shape.item));

    const ViewItem row = fixture.Row(shape.path);
    // Stops here when the row is missing, before the pointers are used, and prints the tree that
    // was built instead.
    ASSERT_NE(row.element, nullptr) << DescribeView(fixture.view);
    // GetType returns a C string, so the text has to be compared; EXPECT_EQ would compare
    // addresses.
    EXPECT_STREQ(row.element->GetType(), shape.elementType);
    EXPECT_STREQ(row.widget->GetType(), shape.widgetType);
    EXPECT_EQ(ShownValue(row.element), shape.value);
    EXPECT_EQ(ShownChoices(row.element), shape.choices);
}

// GoogleTest needs case names that are unique and free of spaces and punctuation. The first one
// runs as Shapes/ValueShapeTest.RowShowsValueAndChoices/BoolPortTrue.
INSTANTIATE_TEST_SUITE_P(Shapes, ValueShapeTest, ::testing::ValuesIn(Shapes()),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

} // namespace
