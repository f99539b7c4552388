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

std::string OutOfRange(int type)
{
    return std::string("out of range for ") + CSimpleValue::GetTypeName(type);
}

} // namespace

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
            return OutOfRange(type);
        return IsNumberText(text) ? "not a whole number" : "not a number";
    }
    if (type == CSimpleValue::eFloat || type == CSimpleValue::eDouble)
        return IsNumberText(text) ? OutOfRange(type) : "not a number";
    return "not a value of this type";
}

} // namespace valueeditor
} // namespace torvo
