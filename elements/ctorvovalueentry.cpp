// CTorvoValueEntry: reading an entry exactly where it is a number, through muParser where it is an expression.
#include "ctorvovalueentry.h"

#include "entryexpression.h"
#include "entryrefusal.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using torvo::datamodel::CSimpleValue;

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

std::size_t LeadingSpaces(const std::string& text)
{
    std::size_t count = 0;
    while (count < text.size() && IsSpace(text[count]))
        ++count;
    return count;
}

std::string Trimmed(const std::string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The shortest text that reads back to value, for reasons and previews.
std::string NumberText(double value)
{
    char buffer[40];
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    return buffer;
}

// A decimal or exponent number with an optional sign: "+1e3", "-4.0", ".5".
// Fills the parts of a number so read.
struct sNumberParts {
    bool m_bNegative = false;
    std::string m_Digits;     // integer and fraction digits, in order
    long long m_PointAt = 0;  // the decimal point's place in m_Digits, after the exponent
};

bool ReadNumber(const std::string& text, sNumberParts& parts)
{
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        parts.m_bNegative = text[i++] == '-';
    std::size_t whole = 0;
    while (i < text.size() && IsDigit(text[i])) {
        parts.m_Digits += text[i++];
        ++whole;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            parts.m_Digits += text[i++];
    }
    if (parts.m_Digits.empty())
        return false;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negative = text[i++] == '-';
        if (i == text.size() || !IsDigit(text[i]))
            return false;
        // Past a few thousand the exponent only tells "too large" or "too small".
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            if (exponent < 100000)
                exponent = exponent * 10 + (text[i] - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    parts.m_PointAt = static_cast<long long>(whole) + exponent;
    return i == text.size();
}

// The whole number parts stand for, as decimal text; false when it has a
// fraction. A number far too large for any type gives a long text that no
// integer type takes.
bool WholeNumberText(const sNumberParts& parts, std::string& text)
{
    const std::string& digits = parts.m_Digits;
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        text = "0";
        return true;
    }
    const long long size = static_cast<long long>(digits.size());
    // A fraction digit that is not zero makes the number not whole.
    const long long pointAt = parts.m_PointAt < 0 ? 0 : parts.m_PointAt;
    for (long long i = pointAt; i < size; ++i) {
        if (digits[static_cast<std::size_t>(i)] != '0')
            return false;
    }
    std::string whole = digits.substr(first, static_cast<std::size_t>(std::min(size, pointAt)) - first);
    // Twenty-one digits are beyond every integer type; more adds nothing.
    const long long zeros = std::min(pointAt - size, 21LL);
    if (zeros > 0)
        whole.append(static_cast<std::size_t>(zeros), '0');
    text = (parts.m_bNegative ? "-" : "") + whole;
    return true;
}

CSimpleValue Parsed(const std::string& text, int type)
{
    CSimpleValue value;
    value.SetFromStringRepresentation(text, type);
    return value;
}

CSimpleValue Refused(std::string* reason, const std::string& why)
{
    if (reason)
        *reason = why;
    return CSimpleValue();
}

bool HasDigit(const std::string& text)
{
    for (char c : text) {
        if (IsDigit(c))
            return true;
    }
    return false;
}

// From this magnitude on, a double may have rounded an integer on its way.
constexpr double kExactInDouble = 9007199254740992.0; // 2^53

// A computed result as a value of type.
CSimpleValue FromResult(double result, int type, std::string* reason)
{
    if (std::isnan(result))
        return Refused(reason, "the result is not a number");
    if (std::isinf(result))
        return Refused(reason, "the result is infinite");
    if (CTorvoValueEntry::IsIntegerType(type)) {
        if (result != std::trunc(result))
            return Refused(reason, "not a whole number: the result is " + NumberText(result));
        char digits[400];
        std::snprintf(digits, sizeof digits, "%.0f", result);
        CSimpleValue value = Parsed(digits, type);
        if (!value.IsValid())
            return Refused(reason, torvo::valueeditor::OutOfRangeReason(type));
        if (std::fabs(result) >= kExactInDouble)
            return Refused(reason, "too large for arithmetic to be exact (2^53 or more)");
        return value;
    }
    CSimpleValue value = Parsed(NumberText(result), type);
    if (!value.IsValid())
        return Refused(reason, torvo::valueeditor::OutOfRangeReason(type));
    return value;
}

double AsDouble(const CSimpleValue& value)
{
    if (value.GetType() == CSimpleValue::eFloat || value.GetType() == CSimpleValue::eDouble)
        return value.GetDoubleValue();
    // Every integer type through its decimal text: exact up to 2^53, which
    // is as far as relative edits go.
    return std::strtod(value.GetStringRepresentation(-1).c_str(), nullptr);
}

} // namespace

CTorvoValueEntry::CTorvoValueEntry(const std::string& text)
    : m_Text(text)
    , m_Operand(Trimmed(text))
    , m_OperandPosition(1 + LeadingSpaces(text))
{
    static const char kOperators[] = {'+', '-', '*', '/'};
    if (m_Operand.size() < 2 || m_Operand[1] != '=')
        return;
    for (int index = 0; index < 4; ++index) {
        if (m_Operand[0] == kOperators[index]) {
            m_Operation = static_cast<eOperation>(eAdd + index);
            const std::string rest = m_Operand.substr(2);
            // The operator and the spaces are one character each.
            m_OperandPosition += 2 + LeadingSpaces(rest);
            m_Operand = Trimmed(rest);
            return;
        }
    }
}

bool CTorvoValueEntry::IsIntegerType(int type)
{
    return type >= CSimpleValue::eInt8 && type <= CSimpleValue::eUInt64;
}

bool CTorvoValueEntry::IsNumberType(int type)
{
    return IsIntegerType(type) || type == CSimpleValue::eFloat || type == CSimpleValue::eDouble;
}

CTorvoValueEntry::eOperation CTorvoValueEntry::GetOperation(int type) const
{
    return IsNumberType(type) ? m_Operation : eAssign;
}

CSimpleValue CTorvoValueEntry::EvaluateNumber(const std::string& text, int type, std::string* reason) const
{
    CSimpleValue value = Parsed(text, type);
    if (value.IsValid())
        return value;
    sNumberParts parts;
    if (ReadNumber(text, parts)) {
        // A plain number is read exactly, never through a double.
        std::string exact = text[0] == '+' ? text.substr(1) : text;
        if (IsIntegerType(type) && !WholeNumberText(parts, exact))
            return Refused(reason, "not a whole number");
        value = Parsed(exact, type);
        if (value.IsValid())
            return value;
        return Refused(reason, torvo::valueeditor::EntryRefusalReason(exact, type));
    }
    double result = 0.0;
    std::string why;
    if (!torvo::valueeditor::EvaluateExpression(text, &result, &why, m_OperandPosition))
        return Refused(reason, HasDigit(text) ? why : std::string("not a number"));
    return FromResult(result, type, reason);
}

CSimpleValue CTorvoValueEntry::Evaluate(int type, const CSimpleValue& current, std::string* reason) const
{
    if (!IsNumberType(type)) {
        CSimpleValue value = Parsed(m_Text, type);
        if (!value.IsValid())
            return Refused(reason, torvo::valueeditor::EntryRefusalReason(m_Text, type));
        return value;
    }
    if (m_Operation == eAssign)
        return EvaluateNumber(m_Operand, type, reason);

    // The operand of a relative edit is any number: "*=0.5" halves an integer.
    const CSimpleValue operand = EvaluateNumber(m_Operand, CSimpleValue::eDouble, reason);
    if (!operand.IsValid())
        return operand;
    if (!current.IsValid() || current.GetType() != type)
        return Refused(reason, "the row has no value to change");
    const double base = AsDouble(current);
    if (IsIntegerType(type) && std::fabs(base) >= kExactInDouble)
        return Refused(reason, "too large for arithmetic to be exact (2^53 or more)");
    const double by = operand.GetDoubleValue();
    double result = base;
    switch (m_Operation) {
    case eAdd:
        result = base + by;
        break;
    case eSubtract:
        result = base - by;
        break;
    case eMultiply:
        result = base * by;
        break;
    case eDivide:
        if (by == 0.0)
            return Refused(reason, "division by zero");
        result = base / by;
        break;
    case eAssign:
        break;
    }
    return FromResult(result, type, reason);
}

std::string CTorvoValueEntry::Preview(int type, const CSimpleValue& current) const
{
    const CSimpleValue value = Evaluate(type, current, nullptr);
    if (!value.IsValid())
        return std::string();
    const std::string text = value.GetStringRepresentation(-1);
    if (m_Operation == eAssign && text == m_Operand)
        return std::string();
    return "= " + text;
}

std::string CTorvoValueEntry::GetCommandVerb(int type) const
{
    switch (GetOperation(type)) {
    case eAdd:
        return "Add " + m_Operand + " to";
    case eSubtract:
        return "Subtract " + m_Operand + " from";
    case eMultiply:
        return "Multiply %1 by " + m_Operand;
    case eDivide:
        return "Divide %1 by " + m_Operand;
    case eAssign:
        break;
    }
    return "Set";
}
