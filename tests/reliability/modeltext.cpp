// Choosing the texts of the edit model.
#include "modeltext.h"

#include "torvodatamodel.h"

#include <cstdio>
#include <limits>

using torvo::datamodel::CSimpleValue;

namespace {

// Picked by remainder over 13 entries, so r = 15 gives index 2, "abc"; adding an entry changes
// which text an old number selects.
const char* const kGarbage[] = {"", " ", "abc", "1e999", "nan", "inf", "0x10", "-", "+1", "1 2", "1,5", "--1",
                                "\xEF\xBC\x91\xEF\xBC\x92" /* fullwidth 12 */};

std::string Garbage(std::uint32_t r)
{
    return kGarbage[r % (sizeof kGarbage / sizeof kGarbage[0])];
}

// low is signed and high unsigned so that one struct can hold both the smallest 64-bit signed
// value and the largest 64-bit unsigned one.
struct sRange {
    long long low;
    unsigned long long high;
};

sRange RangeOf(int valueType)
{
    switch (valueType) {
    case CSimpleValue::eInt8: return {-128, 127};
    case CSimpleValue::eUInt8: return {0, 255};
    case CSimpleValue::eInt16: return {-32768, 32767};
    case CSimpleValue::eUInt16: return {0, 65535};
    case CSimpleValue::eInt32: return {std::numeric_limits<int>::min(), 2147483647ull};
    case CSimpleValue::eUInt32: return {0, 4294967295ull};
    case CSimpleValue::eInt64: return {std::numeric_limits<long long>::min(), 9223372036854775807ull};
    default: return {0, std::numeric_limits<unsigned long long>::max()};
    }
}

std::string IntegerText(int valueType, std::uint32_t category, std::uint32_t r)
{
    const sRange range = RangeOf(valueType);
    switch (category) {
    case 0:
    case 1:
    // Signed types get -300 to 300, unsigned ones 0 to 300. The cast comes before the subtraction
    // because r is unsigned and would wrap below zero. With r = 500 an eInt8 row gets 200, which
    // is past its 127.
    case 2: {
        // Small values, a few of them out of range for the 8-bit types.
        const long long value = range.low < 0 ? static_cast<long long>(r % 601) - 300 : static_cast<long long>(r % 301);
        return std::to_string(value);
    }
    case 3: {
        switch (r % 4) {
        case 0: return std::to_string(range.low);
        case 1: return std::to_string(range.high);
        // One below the lowest value, built as text because it may not fit a long long. Adding 1
        // before negating avoids overflow at the 64-bit minimum: for -128 this is 127, then 129,
        // giving "-129".
        case 2: return range.low == 0 ? "-1" : "-" + std::to_string(static_cast<unsigned long long>(-(range.low + 1)) + 2);
        // One above the highest value. For the 64-bit unsigned maximum the sum would wrap to 0, so
        // that text is spelled out.
        default: return range.high == std::numeric_limits<unsigned long long>::max() ? "18446744073709551616"
                                                                                     : std::to_string(range.high + 1);
        }
    }
    case 4: return Garbage(r);
    case 5: {
        const char* const edges[] = {"-0", "007", " 1", "1 ", "1.0", "1e2"};
        return edges[r % 6];
    }
    default: return std::to_string(r % 100);
    }
}

std::string RealText(std::uint32_t category, std::uint32_t r)
{
    switch (category) {
    case 0:
    case 1:
    case 2:
    case 3: {
        char text[64];
        // Sixteenths from -625 to 625 are exact in both float and double, so rounding plays no
        // part; r = 10008 gives 0.5.
        std::snprintf(text, sizeof text, "%.17g", (static_cast<double>(r % 20001) - 10000.0) / 16.0);
        return text;
    }
    case 4: return Garbage(r);
    case 5: {
        const char* const edges[] = {"1e38", "3.5e38", "-1e-3", "1e-46", "-0", "0.1", "1e308", "2e308", "1.", ".5"};
        return edges[r % 10];
    }
    default: return std::to_string(r % 10);
    }
}

std::string StringText(std::uint32_t category, std::uint32_t r)
{
    switch (category) {
    case 4: return "";
    case 5: return "Gr\xC3\xBC\xC3\x9F" "e \xE2\x9C\x93";
    case 6: return "  padded  ";
    // Lengths run from 250 to 259, on both sides of 255.
    case 7: return std::string(250 + r % 10, 'x');
    default: return "s" + std::to_string(r % 50);
    }
}

} // namespace

std::string ModelValueText(int valueType, std::uint32_t what)
{
    // The remainder picks the category and the quotient varies the text inside it. With what = 43
    // the category is 3 and r is 5, so an eInt8 row gets its upper edge, "127".
    const std::uint32_t category = what % 8;
    const std::uint32_t r = what / 8;
    switch (valueType) {
    case CSimpleValue::eInt8:
    case CSimpleValue::eUInt8:
    case CSimpleValue::eInt16:
    case CSimpleValue::eInt32:
    case CSimpleValue::eUInt16:
    case CSimpleValue::eUInt32:
    case CSimpleValue::eInt64:
    case CSimpleValue::eUInt64: return IntegerText(valueType, category, r);
    case CSimpleValue::eFloat:
    case CSimpleValue::eDouble: return RealText(category, r);
    case CSimpleValue::eString: return StringText(category, r);
    case CSimpleValue::eBool: {
        const char* const texts[] = {"true", "false", "True", "1", ""};
        return texts[r % 5];
    }
    default: return Garbage(r);
    }
}

std::string ModelSizeText(std::uint32_t what)
{
    const std::uint32_t r = what / 8;
    // Remainders 0 to 4 give a size from 0 to 4; what = 26 has remainder 2 and r = 3, so the text
    // is "3".
    switch (what % 8) {
    case 5: return "-1";
    case 6: return "100001";
    case 7: return Garbage(r);
    default: return std::to_string(r % 5);
    }
}
