// EntryRefusalReason: a hand-written scan of the number forms, no regular expressions.
#include "entryrefusal.h"

#include "csimplevalue.h"
#include "ctorvovalueentry.h"

#include <cctype>
#include <cstddef>

namespace torvo {
namespace valueeditor {

namespace {

using datamodel::CSimpleValue;

bool IsDigit(char c)
{
    // The cast is needed because std::isdigit is undefined for negative values, which the bytes of
    // non-ASCII text have where char is signed.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Optional "-", then one digit or more.
bool IsWholeNumberText(const std::string& text)
{
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    // Empty text and a lone "-" both end here, as i already equals the size; without this test the
    // loop would run zero times and accept them.
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i]))
            return false;
    }
    return true;
}

// Skips digits from i; answers how many there were.
std::size_t SkipDigits(const std::string& text, std::size_t& i)
{
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i - start;
}

// Decimal or exponent form: ["-"] digits [. digits] [e [sign] digits], with
// at least one digit before the exponent.
bool IsNumberText(const std::string& text)
{
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    // digits sums both sides of the point, so "5." and ".5" count as numbers while "." and "-." do
    // not.
    std::size_t digits = SkipDigits(text, i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        digits += SkipDigits(text, i);
    }
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        // An exponent needs a digit of its own: "1e5" and "1e+5" pass, "1e" and "1e+" do not.
        if (SkipDigits(text, i) == 0)
            return false;
    }
    // Anything left unread fails the text: "1.2.3" stops at its second point.
    return i == text.size();
}

} // namespace

std::string RangeText(int type)
{
    switch (type) {
    case CSimpleValue::eInt8:
        return "-128 to 127";
    case CSimpleValue::eUInt8:
        return "0 to 255";
    case CSimpleValue::eInt16:
        return "-32768 to 32767";
    case CSimpleValue::eUInt16:
        return "0 to 65535";
    case CSimpleValue::eInt32:
        return "-2147483648 to 2147483647";
    case CSimpleValue::eUInt32:
        return "0 to 4294967295";
    case CSimpleValue::eInt64:
        return "-9223372036854775808 to 9223372036854775807";
    case CSimpleValue::eUInt64:
        return "0 to 18446744073709551615";
    case CSimpleValue::eFloat:
        return "0 or a magnitude from 1.4e-45 to 3.4028235e38";
    case CSimpleValue::eDouble:
        return "0 or a magnitude from 4.9e-324 to 1.7976931348623157e308";
    default:
        return std::string();
    }
}

std::string OutOfRangeReason(int type)
{
    const std::string range = RangeText(type);
    const std::string reason = std::string("out of range for ") + CSimpleValue::GetTypeName(type);
    return range.empty() ? reason : reason + " (" + range + ")";
}

std::string EntryRefusalReason(const std::string& text, int type)
{
    CSimpleValue value;
    // The value's own parser decides first. The scans below see just the texts it refused and
    // choose the wording, so they can't turn an accepted entry into a refusal.
    if (type == CSimpleValue::eNone || value.SetFromStringRepresentation(text, type))
        return std::string();
    if (type == CSimpleValue::eBool)
        return "not true or false";
    if (type == CSimpleValue::eString)
        return "not valid UTF-8";
    if (CTorvoValueEntry::IsIntegerType(type)) {
        // The narrower form is tried first. For a refused uint8 entry, "300" and "-1" give the
        // range, "2.5" and "1e3" give "not a whole number", and "abc" gives "not a number".
        if (IsWholeNumberText(text))
            return OutOfRangeReason(type);
        return IsNumberText(text) ? "not a whole number" : "not a number";
    }
    if (type == CSimpleValue::eFloat || type == CSimpleValue::eDouble)
        return IsNumberText(text) ? OutOfRangeReason(type) : "not a number";
    return "not a value of this type";
}

} // namespace valueeditor
} // namespace torvo
