// The leaf builders as the registry holds them: what each makes for a port, a data value and anything else.
#include "inspectorfixture.h"

#include "cgenericassetuidelement.h"
#include "cinspectordataelement.h"
#include "cinspectordatawidget.h"
#include "ctorvoassetuidelement.h"
#include "itorvoaccessorleafuibuilder.h"
#include "torvoenumbuilder.h"
#include "torvouibuilderregistry.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

using namespace torvo::datamodel;

namespace {

// One key serves both kinds of target, and the port flag decides which element is expected. For
// kBool a port gives "torvo.kelbase.bool" and a data value "generic.kelbase.bool", while the
// widget is "torvo.bool" for both.
struct LeafCase {
    const char* name;
    const char* key;     // the builder's type key
    bool port;           // a port of node Shapes, else a data value
    const char* item;    // port or value name
    const char* elementType;
    const char* widgetType;
};

void PrintTo(const LeafCase& value, std::ostream* out)
{
    *out << value.name;
}

class LeafBuilderTest : public ::testing::TestWithParam<LeafCase> {
};

TEST_P(LeafBuilderTest, MakesTheElementOfTheTargetKind)
{
    const LeafCase& leaf = GetParam();
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    // Looking the builder up by key leaves out the registry's own choice by target, so the test
    // covers the builder alone. The pointer is not owned here and must not be deleted.
    ITorvoAccessorLeafUIBuilder* builder = TorvoUIBuilderRegistry::GetRegistry().GetAccessorLeafUIBuilder(leaf.key);
    ASSERT_NE(builder, nullptr);

    // Port and value accessors are different types, so both are converted explicitly to give the
    // conditional one result type.
    const UnspecifiedAccessor target = leaf.port ? UnspecifiedAccessor(fixture.Port("Shapes", leaf.item))
                                                 : UnspecifiedAccessor(fixture.Value(leaf.item));
    // The pair holds the widget first and the element second, as raw pointers the caller owns.
    // They are wrapped before the first assertion, because a failed one returns at once and would
    // leak them.
    const auto made = builder->BuildLeafUI(target);
    std::unique_ptr<CInspectorDataWidget> widget(made.first);
    std::unique_ptr<CInspectorDataElement> element(made.second);
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(element, nullptr);
    // Type names are C strings, so their text is compared; EXPECT_EQ would compare addresses.
    EXPECT_STREQ(element->GetType(), leaf.elementType);
    EXPECT_STREQ(widget->GetType(), leaf.widgetType);

    // Nothing a builder could bind: no half pair.
    const auto nothing = builder->BuildLeafUI(UnspecifiedAccessor());
    EXPECT_EQ(nothing.first, nullptr);
    EXPECT_EQ(nothing.second, nullptr);
}

// Type keys for the registry lookup. A key that no builder is registered for shows up in the
// tests' null assertions.
const char* const kBool = "DEA427F9-9A87-461F-957F-D59BF41DA64F";
const char* const kText = "D79A2CDE-75C8-4E46-BC76-9D91A0FB46C7";
const char* const kAsset = "4AC5DAF5-9C58-4E53-8EF3-DCF92F22ABF5";

// Each key appears once with a port and once with a data value. AssetPort expects "qt.brantol.uid"
// twice because the element and the widget report the same type name.
INSTANTIATE_TEST_SUITE_P(
    Builders, LeafBuilderTest,
    ::testing::Values(LeafCase{"BoolPort", kBool, true, "m_flag", "torvo.kelbase.bool", "torvo.bool"},
                      LeafCase{"BoolValue", kBool, false, "m_toggle", "generic.kelbase.bool", "torvo.bool"},
                      LeafCase{"TextPort", kText, true, "title", "torvo.kelbase.data", "torvo.text"},
                      LeafCase{"TextValue", kText, false, "caption", "generic.kelbase.data", "torvo.text"},
                      LeafCase{"AssetPort", kAsset, true, "asset", "qt.brantol.uid", "qt.brantol.uid"},
                      LeafCase{"AssetValue", kAsset, false, "target", "torvo.generic.uid", "qt.brantol.uid"}),
    [](const ::testing::TestParamInfo<LeafCase>& info) { return info.param.name; });

// The builder makes a different class for a port than for a data value, so the type filter has to
// be checked on each.
TEST(AssetUIDBuilder, BothElementsListCompounds)
{
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    ITorvoAccessorLeafUIBuilder* builder = TorvoUIBuilderRegistry::GetRegistry().GetAccessorLeafUIBuilder(kAsset);
    ASSERT_NE(builder, nullptr);
    // This builder says yes even to an empty accessor, although LeafBuilderTest expects a null
    // pair from BuildLeafUI for the same input. A positive answer here is therefore no promise of
    // a result, and callers must check the pair.
    EXPECT_TRUE(builder->CanBuildLeafUI(UnspecifiedAccessor()));

    const auto forPort = builder->BuildLeafUI(fixture.Port("Shapes", "asset"));
    std::unique_ptr<CInspectorDataWidget> portWidget(forPort.first);
    std::unique_ptr<CInspectorDataElement> portElement(forPort.second);
    // The typed pointer only looks at the element; portElement keeps ownership.
    auto* portUID = dynamic_cast<CTorvoAssetUIDElement*>(portElement.get());
    ASSERT_NE(portUID, nullptr);
    EXPECT_STREQ(portUID->GetTypeFilter(), TorvoType::gCompound);

    const auto forValue = builder->BuildLeafUI(fixture.Value("target"));
    std::unique_ptr<CInspectorDataWidget> valueWidget(forValue.first);
    std::unique_ptr<CInspectorDataElement> valueElement(forValue.second);
    auto* valueUID = dynamic_cast<CGenericAssetUIDElement*>(valueElement.get());
    ASSERT_NE(valueUID, nullptr);
    EXPECT_STREQ(valueUID->GetTypeFilter(), TorvoType::gCompound);
}

struct EnumTestCase {
    const char* name;
    bool port;
    const char* item;
    // Expected twice over: as the answer of the enumeration builder itself, and as whether the
    // registry finds a builder for the target.
    bool accepted;
};

void PrintTo(const EnumTestCase& value, std::ostream* out)
{
    *out << value.name;
}

class EnumAcceptanceTest : public ::testing::TestWithParam<EnumTestCase> {
};

// Asks a builder made on the spot first and the registry second. The first checks the acceptance
// rule by itself, the second checks that no other registered builder claims a target the rule
// turns down.
TEST_P(EnumAcceptanceTest, AcceptsEnumerationsOnly)
{
    const EnumTestCase& test = GetParam();
    InspectorFixture fixture;
    ASSERT_TRUE(fixture.graph) << fixture.loadError;
    const UnspecifiedAccessor target = test.port ? UnspecifiedAccessor(fixture.Port("Shapes", test.item))
                                                 : UnspecifiedAccessor(fixture.Value(test.item));
    TorvoEnumBuilder builder;
    EXPECT_EQ(builder.CanBuildLeafUI(target), test.accepted);
    // The registry asks it after the direct builders, in registration order.
    EXPECT_EQ(TorvoUIBuilderRegistry::GetRegistry().GetAccessorLeafUIBuilder(target) != nullptr, test.accepted);
}

// BoolPort shows that the two registry lookups differ: kBool finds a builder by key, yet asking
// with the m_flag port itself must find none. An alias of an enumeration is turned down as well,
// so the rule does not look through aliases.
INSTANTIATE_TEST_SUITE_P(Targets, EnumAcceptanceTest,
                         ::testing::Values(EnumTestCase{"EnumPort", true, "quality", true},
                                           EnumTestCase{"NegativeEnumPort", true, "mode", true},
                                           EnumTestCase{"BoolPort", true, "m_flag", false},
                                           EnumTestCase{"EnumValue", false, "quality", true},
                                           EnumTestCase{"AliasOfEnumValue", false, "aliasQuality", false},
                                           EnumTestCase{"StructureValue", false, "m_settings", false}),
                         [](const ::testing::TestParamInfo<EnumTestCase>& info) { return info.param.name; });

// Unlike the asset UID builder, this one must answer no when there is no target, since it decides
// by looking at the target's type.
TEST(EnumBuilder, RefusesAnEmptyAccessor)
{
    TorvoEnumBuilder builder;
    EXPECT_FALSE(builder.CanBuildLeafUI(UnspecifiedAccessor()));
}

} // namespace
