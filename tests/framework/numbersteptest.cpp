// Stepping numbers written as text: the step follows the shown precision.
#include "cinspectornumberstep.h"

#include <gtest/gtest.h>

namespace {

// Runs a table of texts and step counts through Stepped, then checks StepSize and IsSteppable
// directly. The last written digit sets the unit: "0.25" steps by 0.01, so -10 steps give "0.15".
struct StepCase {
    const char* text;
    int steps;
    const char* stepped;
};

TEST(NumberStep, StepsByOneUnitOfTheLastShownDigit)
{
    // Text that is no number, a leading plus sign, and a step past either 64-bit limit come back
    // unchanged. Trailing zeros stay, as in "1.00", to keep the precision.
    const StepCase cases[] = {
        {"3", 1, "4"},
        {"3", -10, "-7"},
        {"9", 1, "10"},
        {"0.5", 3, "0.8"},
        {"0.25", -10, "0.15"},
        {"0.99", 1, "1.00"},
        {"-0.1", 1, "0.0"},
        {"-0.01", 1, "0.00"},
        {"1.5e-07", 1, "1.6e-07"},
        {"1e+05", 1, "2e+05"},
        {"9223372036854775807", 1, "9223372036854775807"},
        {"-9223372036854775808", -1, "-9223372036854775808"},
        {"9223372036854775806", 1, "9223372036854775807"},
        {"abc", 1, "abc"},
        {"", 1, ""},
        {"1.", 1, "2"},
        {"+1", 1, "+1"},
    };
    for (const StepCase& step : cases) {
        SCOPED_TRACE(step.text);
        EXPECT_EQ(CInspectorNumberStep::Stepped(QString::fromLatin1(step.text), step.steps).toStdString(),
                  step.stepped);
    }
    EXPECT_DOUBLE_EQ(CInspectorNumberStep::StepSize("0.25"), 0.01);
    EXPECT_DOUBLE_EQ(CInspectorNumberStep::StepSize("12"), 1.0);
    EXPECT_EQ(CInspectorNumberStep::StepSize("x"), 0.0);
    EXPECT_FALSE(CInspectorNumberStep::IsSteppable(QString(100000, QLatin1Char('1')) + "x"));
}

} // namespace
