// The rows a node gets, port shape by port shape: kinds, filters, states, alternates, labels, preview.
#include "inspectortestsupport.h"

#include "ctorvodataelement.h"
#include "ctorvodatawidget.h"
#include "itorvoaccessorleafuibuilder.h"
#include "itorvoportfilter.h"
#include "torvouibuilderregistry.h"

#include <gtest/gtest.h>

#include <string>

using namespace torvo::datamodel;
using torvotest::DumpTree;
using torvotest::InspectorFixture;
using torvotest::MakeDocument;

namespace {

// Types refer to each other by key: in Mixed, m_v is a Pair and m_w is a Secret. That nesting lets
// one port exercise a plain member, a structured member and a member that gets no row.
const char* const kTypes = R"(
    {"key":"8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15","name":"Quality","kind":1,"contentType":"enum",
     "enum":[{"value":0,"name":"Low"},{"value":2,"name":"High"}]},
    {"key":"5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357","name":"FloatList","kind":4,"elementType":"float","size":2},
    {"key":"1A2B3C4D-0000-4000-8000-00000000000A","name":"Pair","kind":2,
     "members":[{"name":"m_a","type":"float"},{"name":"m_b","type":"int32"}]},
    {"key":"1A2B3C4D-0000-4000-8000-00000000000B","name":"Secret","kind":5,"valueType":"int32"},
    {"key":"1A2B3C4D-0000-4000-8000-00000000000C","name":"Mixed","kind":3,
     "members":[{"name":"m_u","type":"float"},{"name":"m_v","type":"1A2B3C4D-0000-4000-8000-00000000000A"},
                {"name":"m_w","type":"1A2B3C4D-0000-4000-8000-00000000000B"}]},
    {"key":"1A2B3C4D-0000-4000-8000-00000000000D","name":"Switch","contentType":"alias","aliasOf":"bool"})";

// These repeat the keys written in kTypes, so that ports can name the types. A key changed in one
// place must be changed in the other.
const char* const kQuality = "8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15";
const char* const kList = "5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357";
const char* const kPair = "1A2B3C4D-0000-4000-8000-00000000000A";
const char* const kSecret = "1A2B3C4D-0000-4000-8000-00000000000B";
const char* const kMixed = "1A2B3C4D-0000-4000-8000-00000000000C";
const char* const kSwitch = "1A2B3C4D-0000-4000-8000-00000000000D";

// {"name":name,"type":type<extra>}
std::string Port(const std::string& name, const std::string& type, const std::string& extra = "")
{
    // The extra text is pasted in unescaped before the closing brace, so it must start with its
    // own comma: Port("out", "float", ",\"direction\":\"output\"") gives
    // {"name":"out","type":"float","direction":"output"}.
    return "{\"name\":\"" + name + "\",\"type\":\"" + type + "\"" + extra + "}";
}

// One node body and the exact dump it must give. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct ShapeCase {
    const char* name;
    std::string ports; // JSON body of the node "N"
    // The whole DumpTree text: two spaces of indent per level and a newline after each entry. An
    // empty string means that the view has no entries at all.
    std::string expected;
};

// The table is rebuilt on each call: for the number of cases, for a test's name and for its data.
// An index must mean the same case each time, so the order may not depend on anything that changes
// between calls.
std::vector<ShapeCase> ShapeCases()
{
    // Some expectations are easy to misread. A label loses one leading "m_" and no more: "m_m_y"
    // becomes "m_y", "m_" becomes empty and "mm_x" stays whole. The members of vector3 share a
    // line, but Mixed becomes a group because one of its members is itself structured. A locked
    // array disables its elements but not its ArraySize row. A node whose ports are all hidden
    // loses its own group too, so its dump is empty.
    return {
        {"EveryLeafKind",
         "\"ports\":[" + Port("gain", "float") + "," + Port("flag", "bool") + "," + Port("label", "text") + ","
             + Port("quality", kQuality) + "," + Port("asset", "assetReference") + ","
             + Port("out", "float", ",\"direction\":\"output\"") + "]",
         "group \"N\"\n"
         "  row \"gain\" torvo.kelbase.data/torvo.kelbase\n"
         "  row \"flag\" torvo.kelbase.bool/torvo.bool\n"
         "  row \"label\" torvo.kelbase.data/torvo.text\n"
         "  row \"quality\" torvo.kelbase.enum/torvo.enumbase\n"
         "  row \"asset\" qt.brantol.uid/qt.brantol.uid\n"
         "  row \"out\" torvo.kelbase.data/torvo.kelbase\n"},
        {"AnAliasOfBoolOnAPortIsAPlainValue", "\"ports\":[" + Port("on", kSwitch) + "]",
         "group \"N\"\n  row \"on\" torvo.kelbase.data/torvo.kelbase\n"},
        {"SimpleMembersOnOneLine", "\"ports\":[" + Port("m_offset", "vector3") + "]",
         "group \"N\"\n"
         "  line \"offset\"\n"
         "    row \"x\" torvo.kelbase.data/torvo.kelbase\n"
         "    row \"y\" torvo.kelbase.data/torvo.kelbase\n"
         "    row \"z\" torvo.kelbase.data/torvo.kelbase\n"},
        {"OneLineTypeWithAStructuredMemberIsAGroup", "\"ports\":[" + Port("mix", kMixed) + "]",
         "group \"N\"\n"
         "  group \"mix\"\n"
         "    row \"u\" torvo.kelbase.data/torvo.kelbase\n"
         "    group \"v\"\n"
         "      row \"a\" torvo.kelbase.data/torvo.kelbase\n"
         "      row \"b\" torvo.kelbase.data/torvo.kelbase\n"},
        {"Structure", "\"ports\":[" + Port("pair", kPair) + "]",
         "group \"N\"\n"
         "  group \"pair\"\n"
         "    row \"a\" torvo.kelbase.data/torvo.kelbase\n"
         "    row \"b\" torvo.kelbase.data/torvo.kelbase\n"},
        {"DynamicArray", "\"ports\":[" + Port("list", kList) + "]",
         "group \"N\"\n"
         "  group \"list\"\n"
         "    row \"ArraySize\" torvo.kelbase.dynarray/torvo.dynarray\n"
         "    row \"[0]\" torvo.kelbase.data/torvo.kelbase\n"
         "    row \"[1]\" torvo.kelbase.data/torvo.kelbase\n"},
        {"EmptyDynamicArray", "\"ports\":[" + Port("m_list", kList, ",\"children\":[]") + "]",
         "group \"N\"\n"
         "  group \"list\"\n"
         "    row \"ArraySize\" torvo.kelbase.dynarray/torvo.dynarray\n"},
        {"HiddenPortsAndSubPorts",
         "\"ports\":[" + Port("secret", "float", ",\"state\":\"hidden\"") + ","
             + Port("hiddenPair", kPair, ",\"state\":\"hidden\"") + ","
             + Port("hiddenFlag", "bool", ",\"state\":\"hidden\"") + ","
             + Port("pair", kPair, ",\"children\":[{\"name\":\"m_a\",\"state\":\"hidden\"}]") + "]",
         "group \"N\"\n"
         "  group \"pair\"\n"
         "    row \"b\" torvo.kelbase.data/torvo.kelbase\n"},
        {"LockedPortsAreShownDisabledButTheArraySizeStaysEnabled",
         "\"ports\":[" + Port("locked", "float", ",\"state\":\"locked\"") + ","
             + Port("lockedFlag", "bool", ",\"state\":\"locked\"") + ","
             + Port("lockedList", kList, ",\"state\":\"locked\"") + ","
             + Port("lockedOffset", "vector3", ",\"state\":\"locked\"") + "]",
         "group \"N\"\n"
         "  row \"locked\" torvo.kelbase.data/torvo.kelbase disabled\n"
         "  row \"lockedFlag\" torvo.kelbase.bool/torvo.bool disabled\n"
         "  group \"lockedList\"\n"
         "    row \"ArraySize\" torvo.kelbase.dynarray/torvo.dynarray\n"
         "    row \"[0]\" torvo.kelbase.data/torvo.kelbase disabled\n"
         "    row \"[1]\" torvo.kelbase.data/torvo.kelbase disabled\n"
         "  line \"lockedOffset\"\n"
         "    row \"x\" torvo.kelbase.data/torvo.kelbase disabled\n"
         "    row \"y\" torvo.kelbase.data/torvo.kelbase disabled\n"
         "    row \"z\" torvo.kelbase.data/torvo.kelbase disabled\n"},
        {"NeverShownKind", "\"ports\":[" + Port("never", kSecret) + "," + Port("shown", "float") + "]",
         "group \"N\"\n  row \"shown\" torvo.kelbase.data/torvo.kelbase\n"},
        {"Labels",
         "\"ports\":[" + Port("m_gain", "float") + "," + Port("m_", "float") + "," + Port("m", "float") + ","
             + Port("mm_x", "float") + "," + Port("m_m_y", "float") + "]",
         "group \"N\"\n"
         "  row \"gain\" torvo.kelbase.data/torvo.kelbase\n"
         "  row \"\" torvo.kelbase.data/torvo.kelbase\n"
         "  row \"m\" torvo.kelbase.data/torvo.kelbase\n"
         "  row \"mm_x\" torvo.kelbase.data/torvo.kelbase\n"
         "  row \"m_y\" torvo.kelbase.data/torvo.kelbase\n"},
        {"AlternatePortsReplaceThePortList",
         "\"ports\":[" + Port("a", "float") + "," + Port("b", "float") + "],\"alternatePorts\":["
             + Port("d", "bool") + "," + Port("c", "float") + "]",
         "group \"N\"\n"
         "  row \"d\" torvo.kelbase.bool/torvo.bool\n"
         "  row \"c\" torvo.kelbase.data/torvo.kelbase\n"},
        {"NoPortsLeavesNoGroup", "\"ports\":[" + Port("secret", "float", ",\"state\":\"hidden\"") + "]", ""},
    };
}

// The parameter is an index into ShapeCases, not the case itself.
class RowTreeTest : public ::testing::TestWithParam<std::size_t> {
};

TEST_P(RowTreeTest, TheNodeShowsTheExpectedRows)
{
    // This must be a copy. ShapeCases returns a temporary vector that is gone at the end of the
    // statement, so a reference to its element would dangle.
    const ShapeCase testCase = ShapeCases()[GetParam()];
    InspectorFixture fixture(MakeDocument(kTypes, "{\"name\":\"N\"," + testCase.ports + "}"));
    fixture.Show(fixture.Node("N"));
    EXPECT_EQ(DumpTree(fixture.m_view), testCase.expected);
}

// The range stops before its upper bound, so it yields the indices 0 to size - 1, and a case added
// to the table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Shapes, RowTreeTest, ::testing::Range<std::size_t>(0, ShapeCases().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             // Names each instance after its case instead of its index, for
                             // example Shapes/RowTreeTest.TheNodeShowsTheExpectedRows/Structure,
                             // which can be used in a test filter.
                             return std::string(ShapeCases()[info.param].name);
                         });

// Two nodes for the tests below: "N" mixes a value, a structure, an array and a check box, while
// "Read" is a getData node with an entry port and one further port.
std::string MixedNode()
{
    return MakeDocument(kTypes, "{\"name\":\"N\",\"ports\":[" + Port("gain", "float") + "," + Port("pair", kPair) + ","
                                    + Port("list", kList) + "," + Port("flag", "bool") + "]},"
                                    + "{\"name\":\"Read\",\"kind\":\"getData\",\"ports\":["
                                    + Port("m_entry", "text", ",\"value\":\"Speed\"") + "," + Port("extra", "float")
                                    + "]}");
}

// Refuses any port whose whole name equals the given one, at whatever depth it is asked about; the
// comparison is exact, not by prefix.
class RefuseByName : public ITorvoPortFilter {
public:
    explicit RefuseByName(std::string name)
        : m_Name(std::move(name))
    {
    }
    bool AcceptPort(const PortDescriptorAccessor& port) override { return port.GetName() != m_Name; }

private:
    std::string m_Name;
};

TEST(RowTree, AFilteredPortGetsNoRowAndNeitherDoItsSubPorts)
{
    InspectorFixture fixture(MixedNode());
    // Both filters are installed before Show, because Show is what fills the rows. A port has to
    // pass both: "pair" disappears with its members through the first filter, and the second one
    // takes a single element out of the array.
    fixture.m_controller.InstallPortFilter(new RefuseByName("pair"));
    fixture.m_controller.InstallPortFilter(new RefuseByName("[1]"));
    fixture.Show(fixture.Node("N"));
    // "[0]" and ArraySize remain, so refusing one element does not remove its group or its
    // siblings. ArraySize still stands although one element has no row.
    EXPECT_EQ(DumpTree(fixture.m_view), "group \"N\"\n"
                                        "  row \"gain\" torvo.kelbase.data/torvo.kelbase\n"
                                        "  group \"list\"\n"
                                        "    row \"ArraySize\" torvo.kelbase.dynarray/torvo.dynarray\n"
                                        "    row \"[0]\" torvo.kelbase.data/torvo.kelbase\n"
                                        "  row \"flag\" torvo.kelbase.bool/torvo.bool\n");
}

// A leaf builder that serves anything with a plain value row.
class AnyValueBuilder : public ITorvoAccessorLeafUIBuilder {
public:
    // Accepting every accessor leaves the type's kind as the one thing that can keep the port out
    // of the tree.
    bool CanBuildLeafUI(const UnspecifiedAccessor&) override { return true; }
    std::pair<CInspectorDataWidget*, CInspectorDataElement*> BuildLeafUI(const UnspecifiedAccessor&) override
    {
        // Each call makes a new widget and element. They are the same kinds that a plain value row
        // uses, so a row built here would show up plainly in the dump.
        return {new CTorvoDataWidget, new CTorvoDataElement};
    }
};

TEST(RowTree, ANeverShownKindStaysHiddenEvenWithALeafBuilderForItsType)
{
    // The registry is reached through a static call and is shared beyond this test, so the
    // registration has to be undone before the test ends or later tests would find the builder.
    TorvoUIBuilderRegistry& registry = TorvoUIBuilderRegistry::GetRegistry();
    auto* builder = new AnyValueBuilder;
    registry.RegisterDirectTypeLeafUIBuilder(builder, kSecret);
    {
        // The inner block destroys the fixture, and with it the view and its rows, before the
        // builder is unregistered and deleted.
        InspectorFixture fixture(MakeDocument(kTypes, "{\"name\":\"N\",\"ports\":[" + Port("never", kSecret) + ","
                                                          + Port("shown", "float") + "]}"));
        fixture.Show(fixture.Node("N"));
        EXPECT_EQ(DumpTree(fixture.m_view), "group \"N\"\n  row \"shown\" torvo.kelbase.data/torvo.kelbase\n");
    }
    // Unregister first, then delete: in the other order the registry would hold a pointer to a
    // dead builder for a moment.
    registry.UnregisterDirectTypeLeafUIBuilder(kSecret);
    delete builder;
}

TEST(RowTree, InPreviewModeEveryPortRowIsReadOnly)
{
    InspectorFixture fixture(MixedNode());
    // The mode is set before Show, so the rows are built under it.
    fixture.m_controller.SetPreviewMode(true);
    fixture.Show(fixture.Node("N"));
    // Preview reaches further than the locked state: here the ArraySize row is read-only as well,
    // while a locked array leaves that row enabled. Groups carry no mark of their own.
    EXPECT_EQ(DumpTree(fixture.m_view), "group \"N\"\n"
                                        "  row \"gain\" torvo.kelbase.data/torvo.kelbase read-only\n"
                                        "  group \"pair\"\n"
                                        "    row \"a\" torvo.kelbase.data/torvo.kelbase read-only\n"
                                        "    row \"b\" torvo.kelbase.data/torvo.kelbase read-only\n"
                                        "  group \"list\"\n"
                                        "    row \"ArraySize\" torvo.kelbase.dynarray/torvo.dynarray read-only\n"
                                        "    row \"[0]\" torvo.kelbase.data/torvo.kelbase read-only\n"
                                        "    row \"[1]\" torvo.kelbase.data/torvo.kelbase read-only\n"
                                        "  row \"flag\" torvo.kelbase.bool/torvo.bool read-only\n");
}

TEST(RowTree, APortTargetShowsJustThatPort)
{
    InspectorFixture fixture(MixedNode());
    // With a port as target there is no group for the node "N"; the port's own group becomes the
    // top level.
    fixture.Show(fixture.Port("N", "pair"));
    EXPECT_EQ(DumpTree(fixture.m_view), "group \"pair\"\n"
                                        "  row \"a\" torvo.kelbase.data/torvo.kelbase\n"
                                        "  row \"b\" torvo.kelbase.data/torvo.kelbase\n");
    // A path is made of port names, not labels, hence "m_b" here and "b" in the dump. The second
    // Show replaces the first target's rows, and a plain port gives a single row without a group.
    fixture.Show(fixture.Port("N", "pair/m_b"));
    EXPECT_EQ(DumpTree(fixture.m_view), "row \"b\" torvo.kelbase.data/torvo.kelbase\n");
}

TEST(RowTree, AChildInspectorPutsThePortsAtTheTopLevel)
{
    InspectorFixture fixture(MixedNode());
    // As a child, the inspector leaves out the node's group, so each entry moves up one level:
    // "gain" has no indent here, and the members of "pair" have two spaces instead of four.
    fixture.m_controller.SetAsChild(true);
    fixture.Show(fixture.Node("N"));
    EXPECT_EQ(DumpTree(fixture.m_view), "row \"gain\" torvo.kelbase.data/torvo.kelbase\n"
                                        "group \"pair\"\n"
                                        "  row \"a\" torvo.kelbase.data/torvo.kelbase\n"
                                        "  row \"b\" torvo.kelbase.data/torvo.kelbase\n"
                                        "group \"list\"\n"
                                        "  row \"ArraySize\" torvo.kelbase.dynarray/torvo.dynarray\n"
                                        "  row \"[0]\" torvo.kelbase.data/torvo.kelbase\n"
                                        "  row \"[1]\" torvo.kelbase.data/torvo.kelbase\n"
                                        "row \"flag\" torvo.kelbase.bool/torvo.bool\n");
}

TEST(RowTree, ASetGetDataNodeShowsOnlyItsEntryPickerInsideTheNodeGroup)
{
    InspectorFixture fixture(MixedNode());
    // "Read" has two ports, but "extra" gets no row. The entry port is declared as text, yet it is
    // served by the dictionary widget and not by the text row that such a port gets on other
    // nodes.
    fixture.Show(fixture.Node("Read"));
    EXPECT_EQ(DumpTree(fixture.m_view), "group \"Read\"\n"
                                        "  row \"entry\" torvo.dictionary.data/torvo.dictionary.widget\n");
}

} // namespace
