// Element bases, data elements and the array-size element on a real graph.
#include "inspectortestsupport.h"

#include "cgenericdataelement.h"
#include "ctorvobaseelement.h"
#include "ctorvodataelement.h"
#include "ctorvodynarrayelement.h"

#include <gtest/gtest.h>

#include <string>

using namespace torvo::datamodel;
using torvotest::InspectorFixture;
using torvotest::MakeDocument;

namespace {

// The same key has to appear in the type entry and in both ports that use it, so the document is
// assembled from this constant.
const char* const kListType = "5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357";

std::string ElementDocument()
{
    // The ports cover the cases the tests need: fed has its own value 1, an override of 2 and a
    // connection; list names no children and so takes the type's size of 2; empty gives an
    // explicit empty child list and has size 0. Rate belongs to the graph and not to a node, which
    // makes it a data value without a port.
    return MakeDocument(std::string(R"({"key":")") + kListType
                            + R"(","name":"FloatList","kind":4,"elementType":"float","size":2})",
                        std::string(R"(
        {"name":"Mixer","ports":[{"name":"gain","type":"float","value":0.5},
                                 {"name":"count","type":"int32","value":3},
                                 {"name":"fed","type":"float","value":1,"override":2},
                                 {"name":"list","type":")") + kListType + R"("},
                                 {"name":"empty","type":")" + kListType + R"(","children":[]}]},
        {"name":"Source","ports":[{"name":"out","type":"float","direction":"output"}]})",
                        R"({"source":{"node":"Source","port":"out"},"target":{"node":"Mixer","port":"fed"}})", "",
                        R"({"id":"C5A1E7F3-2D9B-4C60-8E4A-1B3F5D7C9E02","name":"Rate","type":"int32","value":7})");
}

// Feeds an entry to an element the way its widget does.
void Enter(CSimpleDataElement* element, const std::string& text)
{
    // The order matters: the text has to be pending before the change is announced, because the
    // announcement carries no text itself. No widget takes part, so the tests see how the element
    // alone treats an entry.
    element->SetPendingString(text);
    element->OnCtrlValueChange();
}

class ElementTest : public ::testing::Test {
protected:
    void ShowMixer() { m_fixture.Show(m_fixture.Node("Mixer")); }
    template <class E>
    E* RowElement(const std::string& path)
    {
        // Null can mean two things: the row is missing, which is recorded as a failure here, or
        // its element is of another class than E, which is not recorded. Tests that assert on the
        // result catch both.
        CInspectorView::sInspectorHolder* row = torvotest::FindRow(m_fixture.m_view, path);
        EXPECT_NE(row, nullptr) << path;
        return row ? dynamic_cast<E*>(row->m_pElement) : nullptr;
    }
    // Reads from the graph and not from the element, so a test can tell what was written from what
    // the row merely displays.
    std::string Value(const std::string& port) { return m_fixture.Port("Mixer", port).GetValue().GetStringRepresentation(-1); }

    InspectorFixture m_fixture{ElementDocument()};
};

TEST_F(ElementTest, BindingFollowsEverySetTarget)
{
    // No view is involved here; the element is bound by hand to show what SetTarget does without
    // Connect.
    CTorvoDataElement element;
    EXPECT_FALSE(element.IsValueOverride());
    EXPECT_FALSE(element.GetPort().IsValidContext());

    element.SetTarget(m_fixture.Port("Mixer", "fed"));
    EXPECT_FALSE(element.IsValueOverride()) << "computed only by Connect and UpdateData";
    EXPECT_TRUE(element.GetPort() == m_fixture.Port("Mixer", "fed"));

    element.SetTarget(m_fixture.Port("Mixer", "gain"));
    EXPECT_TRUE(element.GetPort() == m_fixture.Port("Mixer", "gain"));
    EXPECT_TRUE(element.GetTarget() == m_fixture.Port("Mixer", "gain"));

    // The two validity checks differ: a data value gives the element a context to work in, yet the
    // port accessor itself stays invalid. Code that needs a port has to ask IsValid, not just
    // IsValidContext.
    element.SetTarget(m_fixture.m_graph->FindValue("Rate"));
    EXPECT_TRUE(element.GetPort().IsValidContext());
    EXPECT_FALSE(element.GetPort().IsValid()) << "a data value is not a port";

    // An unspecified target also takes the context away, so nothing of the earlier binding
    // remains.
    element.SetTarget(UnspecifiedAccessor());
    EXPECT_FALSE(element.GetPort().IsValidContext());

    element.SetTarget(m_fixture.Port("Mixer", "gain"));
    // The flag is set by hand so that the copy has something other than the default false to take
    // over.
    element.SetValueOverride(true);
    CTorvoDataElement copy(element);
    EXPECT_TRUE(copy.IsValueOverride());
    EXPECT_TRUE(copy.GetPort() == m_fixture.Port("Mixer", "gain"));
    EXPECT_TRUE(copy.GetTarget() == element.GetTarget());
}

TEST_F(ElementTest, AConnectedInputShowsNoOverrideMarkWhateverItCarries)
{
    ShowMixer();
    // These two conditions show that fed really carries an override that counts, so the missing
    // mark on its row comes from the connection and not from missing data.
    ASSERT_TRUE(m_fixture.Port("Mixer", "fed").HasNodeOverrideValue(true));
    ASSERT_TRUE(m_fixture.Port("Mixer", "fed").NeedsOverrideCheck());
    EXPECT_FALSE(RowElement<CTorvoDataElement>("Mixer/fed")->IsValueOverride());

    // Without the connection the override shows.
    CompoundModifierAccessor modifier = m_fixture.Modifier();
    // Removing the source node takes its connection along. The row is fetched anew after the
    // delivery, once the view has caught up with the graph.
    ASSERT_TRUE(modifier.RemoveNode(m_fixture.Node("Source"), &m_fixture.m_manager));
    InspectorFixture::Deliver();
    EXPECT_TRUE(RowElement<CTorvoDataElement>("Mixer/fed")->IsValueOverride());
}

TEST_F(ElementTest, APortEntryIsParsedWithThePortsTypeAndWrittenAsItsValue)
{
    ShowMixer();
    auto* element = RowElement<CTorvoDataElement>("Mixer/count");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->GetValueString(), "3");

    // Three places are compared after a refusal: the undo stack stays empty, the port keeps 3, and
    // the element keeps the typed text so that the user can correct it.
    Enter(element, "2.5"); // not an int32
    EXPECT_EQ(m_fixture.m_stack.count(), 0);
    EXPECT_EQ(element->GetValueString(), "2.5") << "the row keeps a rejected entry";
    EXPECT_EQ(Value("count"), "3");

    Enter(element, "12");
    EXPECT_EQ(m_fixture.m_stack.count(), 1);
    EXPECT_EQ(Value("count"), "12");
    EXPECT_EQ(element->GetValueString(), "12");

    // There is no shortcut for an unchanged value, so repeating 12 adds a second command to the
    // undo stack.
    Enter(element, "12"); // equal entries are written all the same
    EXPECT_EQ(m_fixture.m_stack.count(), 2);
}

TEST_F(ElementTest, WritingAnOverriddenPortReplacesItsOverrideValue)
{
    ShowMixer();
    // The connection has to go first, since a connected input shows no override mark.
    ASSERT_TRUE(m_fixture.Modifier().RemoveNode(m_fixture.Node("Source"), &m_fixture.m_manager));
    InspectorFixture::Deliver();
    auto* element = RowElement<CTorvoDataElement>("Mixer/fed");
    ASSERT_TRUE(element->IsValueOverride());
    // The count is taken after the node was removed, so the check below measures the entry alone,
    // whatever the removal put on the stack.
    const int commands = m_fixture.m_stack.count();
    Enter(element, "4");
    EXPECT_EQ(m_fixture.m_stack.count(), commands + 1);
    // The entry lands in the override, which goes from 2 to 4, while the port's own value of 1
    // stays underneath.
    EXPECT_EQ(m_fixture.Port("Mixer", "fed").GetOwnValue().GetStringRepresentation(-1), "1");
    EXPECT_EQ(m_fixture.Port("Mixer", "fed").GetValue().GetStringRepresentation(-1), "4");
    EXPECT_TRUE(element->IsValueOverride()) << "the port stays overridden, with the new value";
}

TEST_F(ElementTest, AnUnboundDataElementShowsNothing)
{
    CTorvoDataElement element;
    // Connecting without a target is allowed and yields an empty text; the same is expected of the
    // three element classes.
    element.Connect();
    EXPECT_EQ(element.GetValueString(), "");
    CGenericDataElement generic;
    generic.Connect();
    EXPECT_EQ(generic.GetValueString(), "");
    CTorvoDynArrayElement sizeElement;
    sizeElement.Connect();
    EXPECT_EQ(sizeElement.GetValueString(), "");
}

TEST_F(ElementTest, ADataValueEntryGoesThroughItsOwnModifier)
{
    m_fixture.Show(m_fixture.m_graph->FindValue("Rate"));
    auto* element = RowElement<CGenericDataElement>("Rate");
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element->GetType(), "generic.kelbase.data");
    EXPECT_EQ(element->GetValueString(), "7");

    // A word is refused without a command, so the count of 1 after the next entry belongs to -8
    // alone.
    Enter(element, "seven");
    EXPECT_EQ(m_fixture.m_stack.count(), 0);
    Enter(element, "-8");
    EXPECT_EQ(m_fixture.m_stack.count(), 1);
    EXPECT_EQ(m_fixture.m_graph->FindValue("Rate").GetValue().GetStringRepresentation(-1), "-8");
    EXPECT_EQ(element->GetValueString(), "-8");
}

struct SizeCase {
    const char* name;
    const char* entry;
    bool resized;
    // Kept as text because it is compared with the element's string as well as with the array's
    // size. Refused entries leave it at the starting size, 2.
    const char* sizeAfter;
};

// gtest finds this function through the type of its argument and prints the case name in messages
// instead of the raw bytes of the struct.
void PrintTo(const SizeCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class ArraySizeTest : public ::testing::TestWithParam<SizeCase> {
};

TEST_P(ArraySizeTest, OnlyASizeTheArrayCanTakeIsWritten)
{
    const SizeCase& testCase = GetParam();
    // Every case gets its own document, so each one starts from size 2 and an empty undo stack.
    InspectorFixture fixture(ElementDocument());
    fixture.Show(fixture.Node("Mixer"));
    CInspectorView::sInspectorHolder* row = torvotest::FindRow(fixture.m_view, "Mixer/list/ArraySize");
    ASSERT_NE(row, nullptr);
    auto* element = dynamic_cast<CTorvoDynArrayElement*>(row->m_pElement);
    ASSERT_NE(element, nullptr);
    EXPECT_STREQ(element->GetType(), "torvo.kelbase.dynarray");
    EXPECT_EQ(element->GetValueString(), "2");

    Enter(element, testCase.entry);
    EXPECT_EQ(fixture.m_stack.count(), testCase.resized ? 1 : 0);
    EXPECT_EQ(std::to_string(fixture.Port("Mixer", "list").GetArraySize()), testCase.sizeAfter);
    EXPECT_FALSE(element->IsValueOverride());
    // An accepted entry is replaced by the resulting size, so "+=1" on two elements turns into
    // "3". A refused one stays as typed.
    if (testCase.resized) {
        EXPECT_EQ(element->GetValueString(), testCase.sizeAfter) << "refreshed at once";
        // This has to be checked before events are delivered, because delivery would work off the
        // queued record.
        EXPECT_TRUE(CInspectorController::HasPendingDirtyRecords()) << "the rows follow with one queued refill";
    } else {
        EXPECT_EQ(element->GetValueString(), testCase.entry);
    }
}

// Relative entries start from size 2: "+=1" gives 3, while "-=3" gives -1 and is refused. "3.0"
// passes because its value is whole. 4294967296 is 2 to the power of 32; cut to 32 bits it would
// become 0, a size the array accepts, so the range has to be checked before any narrowing.
// SameSize still counts as a resize and leaves a command.
const SizeCase kSizeCases[] = {
    {"Grow", "5", true, "5"},
    {"Shrink", "1", true, "1"},
    {"Empty", "0", true, "0"},
    {"SameSize", "2", true, "2"},
    {"NotANumber", "five", false, "2"},
    {"NotAnInteger", "2.5", false, "2"},
    {"ZeroFraction", "3.0", true, "3"},
    {"Expression", "2*2", true, "4"},
    {"Relative", "+=1", true, "3"},
    {"RelativeBelowZero", "-=3", false, "2"},
    {"Negative", "-1", false, "2"},
    {"MostNegative", "-2147483648", false, "2"},
    {"AboveTheLimit", "100001", false, "2"},
    {"AboveTheValueType", "4294967296", false, "2"},
};

// The case names become part of the test names, so they have to be unique and consist of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Entries, ArraySizeTest, ::testing::ValuesIn(kSizeCases),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

TEST_F(ElementTest, TheArraySizeRowShowsTheCountOnlyForArrays)
{
    ShowMixer();
    // An empty array shows "0", which keeps it apart from a target that is no array and shows
    // nothing, as checked below with the float port gain.
    EXPECT_EQ(RowElement<CTorvoDynArrayElement>("Mixer/empty/ArraySize")->GetValueString(), "0");

    CTorvoDynArrayElement bound;
    bound.SetTarget(m_fixture.Port("Mixer", "gain"));
    bound.Connect();
    EXPECT_EQ(bound.GetValueString(), "");
}

} // namespace
