// Dirty records: their tags, and how one delivery of queued refills and relayouts is merged.
#include "controllertesthelpers.h"

#include "srefillrecord.h"
#include "srelayoutchildren.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace torvo::datamodel;
using namespace torvotest;

namespace {

// Queues dirty records in chosen orders, delivers them once and compares the number of fills and
// layouts with a table. The fixture's counters are read before posting, after posting and after
// the delivery, so deferral and merging are checked apart. A separate test pins the tags, which
// tell record kinds apart by address and not by text. Tests that look at rows or counters after
// posting must call Deliver first.
TEST(DirtyRecordTags, EachKindAnswersTheAddressOfItsOwnTag)
{
    sRefillInspector refill;
    sRelayoutChildren relayout;
    EXPECT_STREQ(refill.GetType(), "Refill inspector");
    EXPECT_STREQ(relayout.GetType(), "Reapply layout on children");
    // EXPECT_EQ on two const char* compares addresses, unlike EXPECT_STREQ above, so a second
    // record must answer the very same pointer.
    EXPECT_EQ(refill.GetType(), sRefillInspector().GetType());
    EXPECT_EQ(relayout.GetType(), sRelayoutChildren::s_Tag);
    EXPECT_NE(static_cast<const void*>(refill.GetType()), static_cast<const void*>(relayout.GetType()));
}

// One delivery of queued records: R refill (PostRefillInspector), L relayout
// (PostLayoutRequest), X a record of another kind whose tag reads like the
// refill tag.
struct MergeCase {
    const char* name;
    const char* records;
    int fills;
    // Layouts beyond the one that each fill makes. For "RLL" one fill and one layout are counted,
    // which leaves 1 - 1 = 0; for "LLL" no fill and one layout leave 1.
    int separateLayouts;
};

void PrintTo(const MergeCase& testCase, std::ostream* out)
{
    *out << testCase.name;
}

class DirtyMergeTest : public ::testing::TestWithParam<MergeCase> {
};

TEST_P(DirtyMergeTest, OneDeliveryGivesAtMostOneRefillOrOneRelayout)
{
    const MergeCase& testCase = GetParam();
    InspectorFixture fixture(MixerDocument());
    fixture.Show(fixture.Node("Mixer"));
    const int fillsBefore = fixture.m_controller.m_Fills;
    const int layoutsBefore = fixture.m_view.m_Layouts;

    for (const char* record = testCase.records; *record; ++record) {
        switch (*record) {
        case 'R':
            fixture.m_controller.PostRefillInspector();
            break;
        case 'L':
            fixture.m_controller.PostLayoutRequest();
            break;
        default:
            // Its tag has the refill text at another address. Merging by text would take "XX" for
            // two refills and give one fill instead of none.
            fixture.m_controller.DirtifyController(new ForeignRecord);
            break;
        }
    }
    EXPECT_EQ(fixture.m_controller.m_Fills, fillsBefore) << "posting does no work on the spot";
    EXPECT_EQ(fixture.m_view.m_Layouts, layoutsBefore);

    InspectorFixture::Deliver();
    const int fills = fixture.m_controller.m_Fills - fillsBefore;
    EXPECT_EQ(fills, testCase.fills);
    // Every fill lays out once itself.
    EXPECT_EQ(fixture.m_view.m_Layouts - layoutsBefore - fills, testCase.separateLayouts);
    EXPECT_FALSE(CInspectorController::HasPendingDirtyRecords());
}

const MergeCase kMergeCases[] = {
    {"RelayoutThenRefill", "LR", 1, 0},
    {"RefillThenRelayouts", "RLL", 1, 0},
    {"ThreeRelayouts", "LLL", 0, 1},
    {"TwoRefills", "RR", 1, 0},
    {"OtherKindsOnly", "XX", 0, 0},
    {"OtherKindThenRelayout", "XL", 0, 1},
    {"OtherKindThenRefill", "XRL", 1, 0},
    {"NothingQueued", "", 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Deliveries, DirtyMergeTest, ::testing::ValuesIn(kMergeCases),
                         [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

} // namespace
