// Elements bound straight to targets they were not built for: what they show instead of failing.
#include "inspectorfixture.h"

#include "cgenericenumelement.h"
#include "citemlibrarybaseelement.h"
#include "ctorvoassetuidelement.h"
#include "ctorvoenumelement.h"
#include "dictionaryelement.h"
#include "uidelement.h"
#include "uidgenericelement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace torvo::datamodel;

namespace {

// EmptyAccessor matches neither branch of the test, so the element is given a default-constructed
// accessor.
enum class Target { EmptyAccessor, ShapesPort, Value };

struct BindingCase {
    const char* name;
    // A factory instead of an element, because the cases are copied by the test framework. Each
    // call makes a new element, which the caller owns.
    std::function<CInspectorDataElement*()> make;
    Target target;
    // Not read for EmptyAccessor, where the table leaves it empty.
    const char* item;
    std::string value;          // value text after Connect
    int choices;                // number of choices after Connect
    std::string firstChoice;    // "key=label" of the first, when any
};

void PrintTo(const BindingCase& value, std::ostream* out)
{
    *out << value.name;
}

const std::string kNone = "00000000-0000-0000-0000-000000000000=None";

// Value text and choices are expected apart from each other, as an element may have one without
// the other. The generic enumeration element on aliasQuality still shows "2" but offers no
// choices, while the asset UID element on a bool port shows no text yet lists four choices, None
// among them.
std::vector<BindingCase> Bindings()
{
    auto torvoEnum = [] { return static_cast<CInspectorDataElement*>(new CTorvoEnumElement); };
    auto genericEnum = [] { return static_cast<CInspectorDataElement*>(new CGenericEnumElement); };
    auto plainUID = [] { return static_cast<CInspectorDataElement*>(new UIDElement); };
    auto plainGenericUID = [] { return static_cast<CInspectorDataElement*>(new UIDGenericElement); };
    auto assetUID = [] { return static_cast<CInspectorDataElement*>(new CTorvoAssetUIDElement(TorvoType::gCompound)); };
    auto dictionary = [] { return static_cast<CInspectorDataElement*>(new DictionaryElement); };
    return {
        {"EnumOnTextPortShowsNothing", torvoEnum, Target::ShapesPort, "title", "", 0, ""},
        {"EnumOnEmptyTarget", torvoEnum, Target::EmptyAccessor, "", "", 0, ""},
        {"GenericEnumOnAliasOfEnumHasNoChoices", genericEnum, Target::Value, "aliasQuality", "2", 0, ""},
        {"GenericEnumOnTextValue", genericEnum, Target::Value, "caption", "", 0, ""},
        {"PlainUIDNeverListsChoices", plainUID, Target::ShapesPort, "asset",
         "03843330-7726-411D-BFDE-7D7B4F1C35C4", 0, ""},
        {"PlainGenericUIDNeverListsChoices", plainGenericUID, Target::Value, "target",
         "34FD9134-A479-4BBF-9A8F-E124F5554A33", 0, ""},
        // Not a byte array: no UID text, but the choices still start with None.
        {"AssetUIDOnBoolPort", assetUID, Target::ShapesPort, "m_flag", "", 4, kNone},
        {"AssetUIDOnEmptyTarget", assetUID, Target::EmptyAccessor, "", "", 1, kNone},
        {"DictionaryOnDataValue", dictionary, Target::Value, "caption", "", 0, ""},
        {"DictionaryOnEmptyTarget", dictionary, Target::EmptyAccessor, "", "", 0, ""},
    };
}

class ElementBindingTest : public ::testing::TestWithParam<BindingCase> {
};

TEST_P(ElementBindingTest, ConnectShowsWhatTheTargetHas)
{
    const BindingCase& binding = GetParam();
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    // Declared after the fixture and so destroyed before it: the graph outlives the element that
    // is bound to it.
    std::unique_ptr<CInspectorDataElement> element(binding.make());
    UnspecifiedAccessor target;
    if (binding.target == Target::ShapesPort)
        target = fixture.Port("Shapes", binding.item);
    else if (binding.target == Target::Value)
        target = fixture.Value(binding.item);
    // SetTarget is reached through this base, so an element added to the table must derive from
    // it. The pointer does not own the element.
    auto* bound = dynamic_cast<CItemLibraryBaseElement*>(element.get());
    ASSERT_NE(bound, nullptr);
    // The target has to be set before Connect, whose result is what the test looks at.
    bound->SetTarget(target);

    element->Connect();
    // The plain UID elements fill their value text on update only.
    element->UpdateData();
    EXPECT_EQ(ShownValue(element.get()), binding.value);
    const std::vector<std::string> choices = ShownChoices(element.get());
    ASSERT_EQ(static_cast<int>(choices.size()), binding.choices);
    // Calling front() on an empty vector is undefined, and most cases expect no choices.
    if (!choices.empty()) {
        EXPECT_EQ(choices.front(), binding.firstChoice);
    }
    // Disconnecting is part of the test too: it must work for an empty target as well as for a
    // bound one.
    element->Disconnect();
}

// The table is built once and its cases are copied; the case name completes the test name and so
// must be unique.
INSTANTIATE_TEST_SUITE_P(Elements, ElementBindingTest, ::testing::ValuesIn(Bindings()),
                         [](const ::testing::TestParamInfo<BindingCase>& info) { return info.param.name; });

} // namespace
