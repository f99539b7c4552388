// CSimpleValue: the strict text form per value type, setters, getters and equality.
#include "torvodatamodel.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

using torvo::datamodel::CSimpleValue;

namespace {

// Pins down how CSimpleValue turns text into typed values and back. A table of inputs drives the
// strict parser, random bit patterns check that the text form loses nothing, and shorter tests
// cover precision, setters, getters, equality and type names. The shown text can differ from the
// input, as "007" is shown as "7". A failed parse or a refused setter leaves a value without a
// type, never the old content. The tests share no values, but the C locale belongs to the whole
// process, so the test that switches it has to set it back.
struct TextCase {
    const char* name;
    int type;
    std::string text;
    bool valid;
    std::string shown; // the text form after a successful parse
};

// Limits come in pairs, the last value that fits and the first that does not: for int8, 127 passes
// and 128 fails. Names only label the trace of a failure.
std::vector<TextCase> TextCases()
{
    // 10000 ones are about 1.1e9999, too large for int32 and for double alike.
    const std::string longDigits(10000, '1');
    // The only nonzero digit is in decimal place 9999, so the number is 1e-9999. That is far below
    // the smallest float, and it must be refused rather than read as zero.
    const std::string longZeros = "0." + std::string(9998, '0') + "1";
    // As long as the refused texts but exactly 0.1, which shows that length alone is no reason to
    // refuse.
    const std::string paddedTenth = "0.1" + std::string(9997, '0');
    // Some rows differ by type on purpose. "-0" becomes "0" for int8, fails for uint8 and keeps
    // its sign for float. Floating-point values are shown in the shortest text that reads back the
    // same, so "1.4e-45" turns into "1e-45". A nonzero number too small for its type fails, while
    // a subnormal such as 1e-40 passes. Strings must be valid UTF-8: in "truncated" the lead byte
    // announces three bytes and only two follow in all.
    return {
        {"bool true", CSimpleValue::eBool, "true", true, "true"},
        {"bool false", CSimpleValue::eBool, "false", true, "false"},
        {"bool capital", CSimpleValue::eBool, "True", false, ""},
        {"bool digit", CSimpleValue::eBool, "1", false, ""},
        {"bool empty", CSimpleValue::eBool, "", false, ""},
        {"bool space", CSimpleValue::eBool, " true", false, ""},
        {"int8 max", CSimpleValue::eInt8, "127", true, "127"},
        {"int8 min", CSimpleValue::eInt8, "-128", true, "-128"},
        {"int8 past max", CSimpleValue::eInt8, "128", false, ""},
        {"int8 past min", CSimpleValue::eInt8, "-129", false, ""},
        {"int8 minus zero", CSimpleValue::eInt8, "-0", true, "0"},
        {"int8 plus", CSimpleValue::eInt8, "+1", false, ""},
        {"int8 leading space", CSimpleValue::eInt8, " 1", false, ""},
        {"int8 trailing space", CSimpleValue::eInt8, "1 ", false, ""},
        {"int8 hex", CSimpleValue::eInt8, "0x10", false, ""},
        {"int8 exponent", CSimpleValue::eInt8, "1e2", false, ""},
        {"int8 fraction", CSimpleValue::eInt8, "1.0", false, ""},
        {"int8 empty", CSimpleValue::eInt8, "", false, ""},
        {"int8 leading zeros", CSimpleValue::eInt8, "007", true, "7"},
        {"int8 minus only", CSimpleValue::eInt8, "-", false, ""},
        {"uint8 max", CSimpleValue::eUInt8, "255", true, "255"},
        {"uint8 past max", CSimpleValue::eUInt8, "256", false, ""},
        {"uint8 negative", CSimpleValue::eUInt8, "-1", false, ""},
        {"uint8 minus zero", CSimpleValue::eUInt8, "-0", false, ""},
        {"int16 max", CSimpleValue::eInt16, "32767", true, "32767"},
        {"int16 min", CSimpleValue::eInt16, "-32768", true, "-32768"},
        {"int16 past max", CSimpleValue::eInt16, "32768", false, ""},
        {"int32 max", CSimpleValue::eInt32, "2147483647", true, "2147483647"},
        {"int32 min", CSimpleValue::eInt32, "-2147483648", true, "-2147483648"},
        {"int32 past max", CSimpleValue::eInt32, "2147483648", false, ""},
        {"int32 grouping", CSimpleValue::eInt32, "1,000", false, ""},
        {"int32 10000 digits", CSimpleValue::eInt32, longDigits, false, ""},
        {"uint16 max", CSimpleValue::eUInt16, "65535", true, "65535"},
        {"uint16 past max", CSimpleValue::eUInt16, "65536", false, ""},
        {"uint32 max", CSimpleValue::eUInt32, "4294967295", true, "4294967295"},
        {"uint32 past max", CSimpleValue::eUInt32, "4294967296", false, ""},
        {"int64 max", CSimpleValue::eInt64, "9223372036854775807", true, "9223372036854775807"},
        {"int64 min", CSimpleValue::eInt64, "-9223372036854775808", true, "-9223372036854775808"},
        {"int64 past max", CSimpleValue::eInt64, "9223372036854775808", false, ""},
        {"uint64 max", CSimpleValue::eUInt64, "18446744073709551615", true, "18446744073709551615"},
        {"uint64 past max", CSimpleValue::eUInt64, "18446744073709551616", false, ""},
        {"uint64 negative", CSimpleValue::eUInt64, "-1", false, ""},
        {"float tenth", CSimpleValue::eFloat, "0.1", true, "0.1"},
        {"float minus zero", CSimpleValue::eFloat, "-0", true, "-0"},
        {"float largest", CSimpleValue::eFloat, "3.4028235e38", true, "3.4028235e+38"},
        {"float past range", CSimpleValue::eFloat, "1e39", false, ""},
        {"float 1e999", CSimpleValue::eFloat, "1e999", false, ""},
        {"float underflow", CSimpleValue::eFloat, "1e-50", false, ""},
        {"float subnormal", CSimpleValue::eFloat, "1e-40", true, "1e-40"},
        {"float smallest", CSimpleValue::eFloat, "1.4e-45", true, "1e-45"},
        {"double smallest", CSimpleValue::eDouble, "4.9e-324", true, "5e-324"},
        {"double underflow", CSimpleValue::eDouble, "1e-400", false, ""},
        {"double negative underflow", CSimpleValue::eDouble, "-1e-400", false, ""},
        {"double largest", CSimpleValue::eDouble, "1.7976931348623157e308", true, "1.7976931348623157e+308"},
        {"double past range", CSimpleValue::eDouble, "1.8e308", false, ""},
        {"float nan", CSimpleValue::eFloat, "nan", false, ""},
        {"float inf", CSimpleValue::eFloat, "inf", false, ""},
        {"float minus inf", CSimpleValue::eFloat, "-inf", false, ""},
        {"float hex", CSimpleValue::eFloat, "0x10", false, ""},
        {"float plus", CSimpleValue::eFloat, "+1", false, ""},
        {"float leading space", CSimpleValue::eFloat, " 1", false, ""},
        {"float trailing space", CSimpleValue::eFloat, "1 ", false, ""},
        {"float empty", CSimpleValue::eFloat, "", false, ""},
        {"float comma", CSimpleValue::eFloat, "1,5", false, ""},
        {"float no leading digit", CSimpleValue::eFloat, ".5", true, "0.5"},
        {"float exponent", CSimpleValue::eFloat, "1E5", true, "1e+05"}, // the shorter of the two forms
        {"float plain", CSimpleValue::eFloat, "12345", true, "12345"},
        {"float dangling exponent", CSimpleValue::eFloat, "1e", false, ""},
        {"float 10000 chars underflow", CSimpleValue::eFloat, longZeros, false, ""},
        {"double tenth", CSimpleValue::eDouble, "0.1", true, "0.1"},
        {"double third", CSimpleValue::eDouble, "0.3333333333333333", true, "0.3333333333333333"},
        {"double large", CSimpleValue::eDouble, "1e308", true, "1e+308"},
        {"double 1e999", CSimpleValue::eDouble, "1e999", false, ""},
        {"double smallest", CSimpleValue::eDouble, "4.9e-324", true, "5e-324"},
        {"double minus zero", CSimpleValue::eDouble, "-0", true, "-0"},
        {"double NaN", CSimpleValue::eDouble, "NaN", false, ""},
        {"double Infinity", CSimpleValue::eDouble, "Infinity", false, ""},
        {"double 10000 digits", CSimpleValue::eDouble, longDigits, false, ""},
        {"double 10000 chars", CSimpleValue::eDouble, paddedTenth, true, "0.1"},
        {"string empty", CSimpleValue::eString, "", true, ""},
        {"string spaces kept", CSimpleValue::eString, "  a b  ", true, "  a b  "},
        {"string utf8", CSimpleValue::eString, "h\xC3\xA9llo \xE2\x82\xAC", true, "h\xC3\xA9llo \xE2\x82\xAC"},
        {"string bad byte", CSimpleValue::eString, "a\xFF", false, ""},
        {"string overlong", CSimpleValue::eString, "\xC0\xAF", false, ""},
        {"string surrogate", CSimpleValue::eString, "\xED\xA0\x80", false, ""},
        {"string truncated", CSimpleValue::eString, "\xE2\x82", false, ""},
        {"string 10000 chars", CSimpleValue::eString, std::string(10000, 'x'), true, std::string(10000, 'x')},
        {"type none", CSimpleValue::eNone, "1", false, ""},
        {"type unknown", 99, "1", false, ""},
    };
}

// Checks four things for each row: the result, the validity, the type and the text. On failure the
// type must be 0 and the text empty, whatever type was asked for.
TEST(CSimpleValueText, ParsesStrictlyAndShowsTheTextForm)
{
    for (const TextCase& testCase : TextCases()) {
        SCOPED_TRACE(testCase.name);
        CSimpleValue value;
        value.SetInt32Value(7); // a failed parse must not leave this behind
        bool parsed = value.SetFromStringRepresentation(testCase.text, testCase.type);
        EXPECT_EQ(parsed, testCase.valid);
        EXPECT_EQ(value.IsValid(), testCase.valid);
        EXPECT_EQ(value.GetType(), testCase.valid ? testCase.type : 0);
        // A precision of -1 asks for the shortest form that reads back to the same value.
        EXPECT_EQ(value.GetStringRepresentation(-1), testCase.shown);
    }
}

// Draws raw bits instead of numbers, which spreads the samples over all exponents and both signs
// and includes subnormals. A range of ordinary numbers would hardly reach those.
TEST(CSimpleValueText, TextFormReadsBackToTheSameValue)
{
    // The fixed seed gives the same sequence on each run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 200000; ++i) {
        std::uint32_t raw = bits(random);
        float number = 0.0f;
        // Copying the bytes reinterprets the bits without breaking the aliasing rules that a
        // pointer cast would.
        std::memcpy(&number, &raw, sizeof(number));
        // The setters refuse NaN and infinity. A float has 8 exponent bits and one pattern of the
        // 256 is not finite, so about 780 of the 200000 draws are skipped.
        if (!std::isfinite(number))
            continue;
        CSimpleValue value;
        value.SetFloatValue(number);
        CSimpleValue back;
        // ASSERT stops at the first failure, where EXPECT could print many thousands of them.
        ASSERT_TRUE(back.SetFromStringRepresentation(value.GetStringRepresentation(-1), CSimpleValue::eFloat))
            << value.GetStringRepresentation(-1);
        // Equality tells 0.0 from -0.0, so a lost sign would fail here too.
        ASSERT_EQ(back, value) << value.GetStringRepresentation(-1);
    }
    // The same check for double needs 64 random bits. Its 11 exponent bits make skipped draws
    // rarer, about 49 in 100000.
    std::uniform_int_distribution<std::uint64_t> wide;
    for (int i = 0; i < 100000; ++i) {
        std::uint64_t raw = wide(random);
        double number = 0.0;
        std::memcpy(&number, &raw, sizeof(number));
        if (!std::isfinite(number))
            continue;
        CSimpleValue value;
        value.SetDoubleValue(number);
        CSimpleValue back;
        ASSERT_TRUE(back.SetFromStringRepresentation(value.GetStringRepresentation(-1), CSimpleValue::eDouble));
        ASSERT_EQ(back, value) << value.GetStringRepresentation(-1);
    }
}

// Parsing and printing must use a point even where the C locale uses a comma, or stored text would
// change meaning from one machine to the next.
TEST(CSimpleValueText, DoesNotDependOnTheCLocale)
{
    // setlocale returns null when the locale is not installed and then leaves the current one in
    // place, so the skip below needs no cleanup.
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!german)
        german = std::setlocale(LC_ALL, "fr_FR.UTF-8");
    if (!german)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    CSimpleValue value;
    EXPECT_TRUE(value.SetFromStringRepresentation("0.5", CSimpleValue::eDouble));
    EXPECT_EQ(value.GetStringRepresentation(-1), "0.5");
    // The comma is refused even while it is the locale's own decimal sign.
    EXPECT_FALSE(value.SetFromStringRepresentation("0,5", CSimpleValue::eDouble));
    // The checks above use EXPECT, which does not leave the test, so this reset is reached after a
    // failure too.
    std::setlocale(LC_ALL, "C");
}

// A precision of 0 or more gives that many decimals, but only for floating-point values.
TEST(CSimpleValueText, PrecisionGivesFixedDecimals)
{
    CSimpleValue value;
    value.SetFloatValue(1.5f);
    EXPECT_EQ(value.GetStringRepresentation(2), "1.50");
    value.SetDoubleValue(-0.125);
    // -0.125 rounds to zero at no decimals, and the sign stays in the text.
    EXPECT_EQ(value.GetStringRepresentation(0), "-0");
    value.SetInt32Value(12);
    // Integers ignore the precision, so no ".000" is added.
    EXPECT_EQ(value.GetStringRepresentation(3), "12");
    EXPECT_EQ(CSimpleValue().GetStringRepresentation(-1), "");
}

// NaN, infinity and broken UTF-8 have no text the parser would accept, so the setters refuse them
// and leave the value invalid. A later good value makes the same object usable again.
TEST(CSimpleValueSetters, RefuseWhatTheTextFormCannotHold)
{
    CSimpleValue value;
    value.SetFloatValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(value.IsValid());
    value.SetDoubleValue(std::numeric_limits<double>::infinity());
    EXPECT_FALSE(value.IsValid());
    value.SetStringValue("bad \xFF");
    EXPECT_FALSE(value.IsValid());
    value.SetStringValue("good");
    EXPECT_TRUE(value.IsValid());
}

// The integer and bool getters do not convert. An int8 holding 5 gives 0 when read as int32, or
// the caller's default where one is passed. The text form works whatever type is held.
TEST(CSimpleValueGetters, AnswerOnlyForTheirExactType)
{
    CSimpleValue value;
    value.SetInt8Value(5);
    EXPECT_EQ(value.GetInt32Value(), 0);
    EXPECT_EQ(value.GetInt32ValueWithDefault(9), 9);
    EXPECT_EQ(value.GetStringRepresentation(-1), "5");
    value.SetInt32Value(-3);
    EXPECT_EQ(value.GetInt32Value(), -3);
    // An int32 of -3 is not read as true; the bool getter gives false, and the variant with a
    // default gives that default.
    EXPECT_FALSE(value.GetBoolValue());
    EXPECT_TRUE(value.GetBoolValueWithDefault(true));
    value.SetUInt8Value(200);
    EXPECT_EQ(value.GetUInt8Value(), 200);
    EXPECT_EQ(value.GetUInt64Value(), 0u);
    value.SetFloatValue(0.5f);
    // GetDoubleValue also answers for a float, and 0.5 is exact in both types.
    EXPECT_EQ(value.GetDoubleValue(), 0.5);
    EXPECT_EQ(value.GetStringValue(), "");
    value.SetBoolValue(true);
    // The stored true wins over the default false, so a default counts only when the type does not
    // match.
    EXPECT_TRUE(value.GetBoolValueWithDefault(false));
    value.Invalidate();
    EXPECT_EQ(value.GetType(), CSimpleValue::eNone);
}

// The type is part of the value, so an int32 of 1 differs from an int16 of 1. Two values without a
// type are equal.
TEST(CSimpleValueEquality, ComparesTypeAndExactValue)
{
    CSimpleValue a;
    CSimpleValue b;
    EXPECT_EQ(a, b);
    a.SetInt32Value(1);
    b.SetInt16Value(1);
    EXPECT_NE(a, b);
    a.SetDoubleValue(0.0);
    b.SetDoubleValue(-0.0);
    // Unlike the built-in comparison, which treats 0.0 and -0.0 as equal, this one tells them
    // apart, just as their text forms differ.
    EXPECT_NE(a, b);
    b.SetDoubleValue(0.0);
    EXPECT_EQ(a, b);
    a.SetStringValue("x");
    b.SetStringValue("x");
    EXPECT_EQ(a, b);
}

// Runs over the whole range from eBool to eLastType, so a new type without a matching name in both
// directions fails here.
TEST(CSimpleValueNames, RoundTripEveryType)
{
    for (int type = CSimpleValue::eBool; type <= CSimpleValue::eLastType; ++type)
        EXPECT_EQ(CSimpleValue::GetTypeFromName(CSimpleValue::GetTypeName(type)), type);
    EXPECT_STREQ(CSimpleValue::GetTypeName(0), "");
    // Numbers outside the range, 0 below and 13 above, give an empty name rather than a null
    // pointer.
    EXPECT_STREQ(CSimpleValue::GetTypeName(13), "");
    // An unknown spelling gives 0, the number of the missing type.
    EXPECT_EQ(CSimpleValue::GetTypeFromName("Int32"), 0);
}

} // namespace
