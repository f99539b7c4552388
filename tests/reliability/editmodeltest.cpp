// The edit model check: seeded random steps through a real inspector, a failure shrunk to its shortest step list.
#include "editmodelrun.h"
#include "generatedgraphs.h"
#include "modelstep.h"
#include "stepshrinker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// TORVO_MODEL_SEED and TORVO_MODEL_STEPS replace the defaults, to reproduce
// a reported failure or to run longer.
const std::uint64_t kDefaultSeed = 20240611;
const int kDefaultSteps = 3000;
// On the big node each step checks against a fresh fill of every row.
const int kDefaultBigNodeSteps = 300;
// Replays allowed while shrinking a failing list.
const int kShrinkReplays = 400;

std::uint64_t SeedFromEnvironment()
{
    const char* text = std::getenv("TORVO_MODEL_SEED");
    return text && *text ? std::strtoull(text, nullptr, 10) : kDefaultSeed;
}

int StepsFromEnvironment(int steps)
{
    const char* text = std::getenv("TORVO_MODEL_STEPS");
    return text && *text ? std::atoi(text) : steps;
}

std::string SampleJson()
{
    std::ifstream file(std::string(TORVO_SOURCE_DIR) + "/examples/sample.json", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Node "Big": 40 copies of ports of eight kinds (a check box, numbers, a
// text, a choice, a one-line vector, a structure and a short array), then an
// array of 320 elements; node "Small" beside it.
std::string BigNodeJson()
{
    const std::string types = R"(
        {"key":"8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15","name":"Quality","kind":1,"contentType":"enum",
         "enum":[{"value":0,"name":"Low"},{"value":2,"name":"High"}]},
        {"key":"5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357","name":"FloatList","kind":4,"elementType":"float","size":0},
        {"key":"1A2B3C4D-0000-4000-8000-00000000000A","name":"Pair","kind":2,
         "members":[{"name":"m_a","type":"float"},{"name":"m_b","type":"text"}]})";
    const char* const kinds[][2] = {{"flag", "bool"},
                                    {"gain", "float"},
                                    {"count", "int32"},
                                    {"label", "text"},
                                    {"quality", "8E4F1C62-5B0A-4D7E-9F31-2A6C8B0D4E15"},
                                    {"offset", "vector3"},
                                    {"pair", "1A2B3C4D-0000-4000-8000-00000000000A"},
                                    {"list", "5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357"}};
    std::ostringstream ports;
    for (int i = 0; i < 40; ++i) {
        for (const auto& kind : kinds) {
            ports << (ports.tellp() > 0 ? "," : "") << R"({"direction":"input","name":")" << kind[0] << i
                  << R"(","type":")" << kind[1] << '"';
            if (std::string(kind[0]) == "list")
                ports << R"(,"children":[{"value":0.5},{"value":1.5}])";
            ports << "}";
        }
    }
    ports << R"(,{"direction":"input","name":"long","type":"5D2C8A41-7E3B-4F19-9A06-C1B4E8D2F357","children":[)";
    for (int i = 0; i < 320; ++i)
        ports << (i ? "," : "") << R"({"value":)" << i << "}";
    ports << "]}";
    return torvo::test::GraphDocument(types, R"({"name":"Big","ports":[)" + ports.str()
                                                 + R"(]},{"name":"Small","ports":[{"name":"s","type":"float"}]})");
}

struct sRunResult {
    int failedStep = -1; // index of the failing step, -1 when all passed
    std::string failure;
    std::vector<std::string> actions; // what each step did
    std::map<std::string, int> counts;
    std::string loadError;
};

sRunResult RunSteps(const std::string& json, const std::vector<sModelStep>& steps, bool inScrollArea = false)
{
    sRunResult result;
    CEditModelRun run(json, inScrollArea);
    result.loadError = run.GetLoadError();
    if (!result.loadError.empty())
        return result;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const bool passed = run.Run(steps[i]);


        result.actions.push_back(run.GetLastAction());
        if (!passed) {
            result.failedStep = static_cast<int>(i);
            result.failure = run.GetFailure();
            break;
        }
    }
    result.counts = run.GetCounts();
    return result;
}

std::string DescribeSteps(const std::vector<sModelStep>& steps, const std::vector<std::string>& actions)
{
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        text += "\n  " + std::to_string(i + 1) + ". " + steps[i].Describe();
        if (i < actions.size())
            text += "  -- " + actions[i];
    }
    return text;
}

// How a seeded run is made: on which graph, with which steps, in which view.
struct sModelSetup {
    std::string json;
    bool valueTargets = false;
    bool bigView = false; // in a scroll area, with the steps that move through it
    int steps = kDefaultSteps;
};

// Runs the seeded steps; on a failure, shrinks the list and reports it.
void RunSeededModel(const sModelSetup& setup)
{
    const std::string& json = setup.json;
    ASSERT_FALSE(json.empty()) << "the graph is missing";
    const std::uint64_t seed = SeedFromEnvironment();
    const std::vector<sModelStep> steps =
        GenerateModelSteps(seed, StepsFromEnvironment(setup.steps), setup.valueTargets, setup.bigView);


    const bool area = setup.bigView;

    const sRunResult result = RunSteps(json, steps, area);
    ASSERT_TRUE(result.loadError.empty()) << result.loadError;
    std::string counts;
    for (const auto& entry : result.counts)
        counts += " " + entry.first + "=" + std::to_string(entry.second);
    std::printf("edit model: seed %llu, %zu steps:%s\n", static_cast<unsigned long long>(seed), steps.size(),
                counts.c_str());
    if (result.failedStep < 0)
        return;

    const std::vector<sModelStep> failing(steps.begin(), steps.begin() + result.failedStep + 1);
    const std::vector<sModelStep> shortest = ShrinkSteps(
        failing,
        [&json, area](const std::vector<sModelStep>& candidate) { return RunSteps(json, candidate, area).failedStep >= 0; },
        kShrinkReplays);
    const sRunResult replay = RunSteps(json, shortest, area);
    ADD_FAILURE() << "edit model failed at step " << result.failedStep + 1 << " of seed " << seed << ": "
                  << result.failure << "\nshortest failing list (" << shortest.size() << " steps), failing with: "
                  << replay.failure << DescribeSteps(shortest, replay.actions) << "\nreproduce: TORVO_MODEL_SEED="
                  << seed << " TORVO_MODEL_STEPS=" << result.failedStep + 1 << " --gtest_filter="
                  << ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() << "."
                  << ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Nodes and ports as targets: every port-bound row kind, structural edits
// elsewhere, undo and redo.
TEST(EditModel, RandomStepsOnNodesAndPorts)
{
    RunSeededModel({SampleJson(), false});
}

// The same with plain data values among the targets as well.
TEST(EditModel, RandomStepsOnNodesPortsAndDataValues)
{
    RunSeededModel({SampleJson(), true});
}

// A node big enough to make its rows as they are needed, in a small window:
// scrolling, the wheel and the keys make rows and put far ones back, edits go
// to the rows near and, elsewhere, to ports whose rows are not made.
TEST(EditModel, RandomStepsOnANodeThatMakesItsRowsWhenNeeded)
{
    RunSeededModel({BigNodeJson(), false, true, kDefaultBigNodeSteps});
}

// Step lists that once failed, shrunk, kept as they were printed. They name
// rows and items of examples/sample.json by position.
struct sRegressionList {
    const char* name;
    std::vector<sModelStep> steps;
};

void PrintTo(const sRegressionList& entry, std::ostream* out)
{
    *out << entry.name;
}

const std::vector<sRegressionList>& RegressionLists()
{
    using S = sModelStep;
    static const std::vector<sRegressionList> lists = {
        // The text field ignored the undo after the same text was committed twice.
        {"text_field_follows_undo_after_an_unchanged_commit",
         {{S::eRemovePort, 848074100u, 2530510699u},
          {S::eRemoveNode, 652726734u, 2483669545u},
          {S::eSelectPort, 3899477808u, 3298390588u},
          {S::eTypeValue, 2853154972u, 2449169237u},
          {S::eTypeValue, 1198963986u, 3916988661u},
          {S::eUndo, 6855428u, 1944163180u}}},
        // The row of a plain data value kept the toggled state after undo.
        {"data_value_row_follows_undo",
         {{S::eSelectValue, 4127473519u, 1466494724u},
          {S::eToggle, 3562611318u, 1615111589u},
          {S::eUndo, 2514775038u, 500274069u}}},
        // A port hidden elsewhere stayed shown until the next refill.
        {"hidden_port_leaves_at_once",
         {{S::eRemoveOverride, 2074127910u, 22543773u},
          {S::eSetPortState, 691693950u, 2859313943u}}},
        // A selected port removed by an undo stayed in the selection, which then showed nothing.
        {"removed_port_leaves_the_selection",
         {{S::eAddNode, 424245056u, 400443916u},
          {S::eRemovePort, 1882202990u, 3494868654u},
          {S::eAddPort, 4175827858u, 3626238261u},
          {S::eRemovePort, 1488441342u, 3644137112u},
          {S::eRemovePort, 3378296803u, 2380523100u},
          {S::eAddPort, 2883535394u, 1531298727u},
          {S::eAddPort, 4160526102u, 404922326u},
          {S::eRemovePort, 690687743u, 2155120482u},
          {S::eAddPort, 1216764292u, 1311969018u},
          {S::eSetPortState, 2483339073u, 2971851259u},
          {S::eAddPort, 2985869858u, 1705521978u},
          {S::eRemoveOverride, 1465440118u, 2460576759u},
          {S::eAddPort, 2606742243u, 3019872880u},
          {S::eAddPort, 82539102u, 2741939293u},
          {S::eSelectPort, 4063607983u, 2194767827u},
          {S::eSelectSeveral, 65980936u, 3146319126u},
          {S::eUndo, 35902800u, 1593925081u}}},
    };
    return lists;
}

class EditModelRegression : public ::testing::TestWithParam<sRegressionList> {};

TEST_P(EditModelRegression, StillPasses)
{
    const sRunResult result = RunSteps(SampleJson(), GetParam().steps);
    ASSERT_TRUE(result.loadError.empty()) << result.loadError;
    EXPECT_LT(result.failedStep, 0) << result.failure << DescribeSteps(GetParam().steps, result.actions);
}

INSTANTIATE_TEST_SUITE_P(Lists, EditModelRegression, ::testing::ValuesIn(RegressionLists()),
                         [](const ::testing::TestParamInfo<sRegressionList>& info) { return info.param.name; });

// On the big node in its scroll area: two structures removed elsewhere, a
// scroll, Shift+Tab, Tab, two pages down, End, a jump, then a pick in a
// choice row made out of sight. Its popup closed from inside its own click
// once reached a row widget deleted while Qt was still handling events for it.
TEST(EditModel, PickOnTheBigNodeAfterStructuresWentAndTheKeysWalked)
{
    using S = sModelStep;
    const std::vector<sModelStep> steps = {
        {S::eRemovePort, 1331611210u, 2511484429u}, {S::eScroll, 3589295675u, 3050716187u},
        {S::eRemovePort, 4158684905u, 3975401297u}, {S::eKey, 4001854280u, 3465387763u},
        {S::eKey, 3776275992u, 1968424026u},        {S::eScroll, 4223532558u, 4002681905u},
        {S::eScroll, 1650914871u, 590784120u},      {S::eKey, 3380105530u, 4063776182u},
        {S::eScroll, 863574427u, 1254056482u},      {S::ePickChoice, 366498784u, 3817434864u}};
    const sRunResult result = RunSteps(BigNodeJson(), steps, true);
    ASSERT_TRUE(result.loadError.empty()) << result.loadError;
    EXPECT_LT(result.failedStep, 0) << result.failure << DescribeSteps(steps, result.actions);
}

// A port removed elsewhere, a value typed, a scroll to the end, then a pick
// in a choice row out of sight: the row shown for the popup was put back
// before the popup had the focus, and the pick wrote nothing.
TEST(EditModel, PickInARowShownForItsPopupAfterAScrollToTheEnd)
{
    using S = sModelStep;
    const std::vector<sModelStep> steps = {{S::eRemovePort, 3630688665u, 4188763602u},
                                           {S::eTypeValue, 1381665015u, 2772139546u},
                                           {S::eScroll, 3668737842u, 2423346358u},
                                           {S::ePickChoice, 3420682276u, 251188457u}};
    const sRunResult result = RunSteps(BigNodeJson(), steps, true);
    ASSERT_TRUE(result.loadError.empty()) << result.loadError;
    EXPECT_LT(result.failedStep, 0) << result.failure << DescribeSteps(steps, result.actions);
}

// The shrinker on a failure that needs two particular steps, in order, out
// of a long list: it must find exactly those two.
TEST(EditModel, ShrinkerKeepsOnlyTheStepsThatMatter)
{
    std::vector<sModelStep> steps = GenerateModelSteps(7, 500);
    for (sModelStep& step : steps) {
        if (step.kind == sModelStep::eRemoveNode)
            step.kind = sModelStep::eUndo;
    }
    steps[120].kind = sModelStep::eRemoveNode;
    steps[120].which = 1;
    steps[377].kind = sModelStep::eRemoveNode;
    steps[377].which = 2;
    auto fails = [](const std::vector<sModelStep>& candidate) {
        bool first = false;
        for (const sModelStep& step : candidate) {
            if (step.kind == sModelStep::eRemoveNode && step.which == 1)
                first = true;
            else if (first && step.kind == sModelStep::eRemoveNode && step.which == 2)
                return true;
        }
        return false;
    };
    const std::vector<sModelStep> shortest = ShrinkSteps(steps, fails, 1000);
    ASSERT_EQ(shortest.size(), 2u);
    EXPECT_EQ(shortest[0].which, 1u);
    EXPECT_EQ(shortest[1].which, 2u);
}

} // namespace
