// EntryRefusalReason: a hand-written scan of the number forms, no regular expressions.
#include "entryrefusal.h"

#include "csimplevalue.h"

#include <cctype>
#include <cstddef>

namespace torvo {
namespace valueeditor {

namespace {

using datamodel::CSimpleValue;

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Optional "-", then one digit or more.
bool IsWholeNumberText(const std::string& text)
{
    std::size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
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
        if (SkipDigits(text, i) == 0)
            return false;
    }
    return i == text.size();
}

bool IsIntegerType(int type)
{
    return type >= CSimpleValue::eInt8 && type <= CSimpleValue::eUInt64;
}

} // namespace

std::string OutOfRangeReason(int type)
{
    const char* range = "";
    switch (type) {
    case CSimpleValue::eInt8:
        range = "-128 to 127";
        break;
    case CSimpleValue::eUInt8:
        range = "0 to 255";
        break;
    case CSimpleValue::eInt16:
        range = "-32768 to 32767";
        break;
    case CSimpleValue::eUInt16:
        range = "0 to 65535";
        break;
    case CSimpleValue::eInt32:
        range = "-2147483648 to 2147483647";
        break;
    case CSimpleValue::eUInt32:
        range = "0 to 4294967295";
        break;
    case CSimpleValue::eInt64:
        range = "-9223372036854775808 to 9223372036854775807";
        break;
    case CSimpleValue::eUInt64:
        range = "0 to 18446744073709551615";
        break;
    case CSimpleValue::eFloat:
        range = "0 or a magnitude from 1.4e-45 to 3.4028235e38";
        break;
    case CSimpleValue::eDouble:
        range = "0 or a magnitude from 4.9e-324 to 1.7976931348623157e308";
        break;
    default:
        return std::string("out of range for ") + CSimpleValue::GetTypeName(type);
    }
    return std::string("out of range for ") + CSimpleValue::GetTypeName(type) + " (" + range + ")";
}

std::string EntryRefusalReason(const std::string& text, int type)
{
    CSimpleValue value;
    if (type == CSimpleValue::eNone || value.SetFromStringRepresentation(text, type))
        return std::string();
    if (type == CSimpleValue::eBool)
        return "not true or false";
    if (type == CSimpleValue::eString)
        return "not valid UTF-8";
    if (IsIntegerType(type)) {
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
