// Leaf values in JSON: numbers up to 32 bits and reals as JSON numbers, 64-bit integers as decimal text.
#include "graphjsonvalues.h"

#include "cgraph.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace torvo {
namespace datamodel {

namespace {

// Without a format or precision, to_chars writes the shortest text that reads back to the same
// double. That is far shorter than 64 characters, so the buffer cannot run out.
std::string ShortestDoubleText(double value)
{
    char buffer[64];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// Must stay separate from the double version: 0.1f gives "0.1" here, but widened to double first
// it would give "0.10000000149011612".
std::string ShortestFloatText(float value)
{
    char buffer[64];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

double ParseDouble(const std::string& text)
{
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// The float written as number. Files hold a float's shortest text, which
// reads as a double; the float is the one whose own shortest text reads back
// to that same double (a neighbour when the plain conversion rounds away).
bool FloatFromDouble(double number, float& value)
{
    std::string text = ShortestDoubleText(number);
    float rounded = 0.0f;
    std::from_chars_result result = std::from_chars(text.data(), text.data() + text.size(), rounded);
    // A number beyond a float's range, such as 1e39, fails here; value is then left untouched.
    if (result.ec != std::errc() || !std::isfinite(rounded))
        return false;
    const float infinity = std::numeric_limits<float>::infinity();
    for (float candidate : {rounded, std::nextafter(rounded, -infinity), std::nextafter(rounded, infinity)}) {
        // For 0.1 the rounded candidate matches at once, as its shortest text "0.1" reads back as
        // the same double. The finite test is needed because the neighbour of the largest float is
        // infinity.
        if (std::isfinite(candidate) && ParseDouble(ShortestFloatText(candidate)) == number) {
            value = candidate;
            return true;
        }
    }
    // A number that is no float's shortest text, such as 0.123456789012, matches no candidate and
    // takes the plainly rounded float.
    value = rounded;
    return true;
}

// Works from the number's text, not from a double, so no digit is lost before the checks.
// ReadWholeNumber turns forms such as 1e3 into an integer, and SetFromStringRepresentation then
// applies the range of valueType to its plain decimal text "1000". Each false return sets problem.
bool IntegerFromNumber(const std::string& text, int valueType, const std::string& field, CSimpleValue& value,
                       std::string& problem)
{
    std::int64_t whole = 0;
    std::string decimalText;
    WholeNumberText kind = ReadWholeNumber(text, whole, &decimalText);
    if (kind == WholeNumberText::eFraction) {
        problem = "value must be a whole number";
        return false;
    }
    const std::int64_t exactLimit = std::int64_t(1) << 53;
    // The kind has to be tested as well, since whole is still 0 after eTooLarge. The limit itself
    // passes: 9007199254740992 is taken, 9007199254740993 is refused.
    if (kind == WholeNumberText::eTooLarge || whole > exactLimit || whole < -exactLimit) {
        bool wide = valueType == CSimpleValue::eInt64 || valueType == CSimpleValue::eUInt64;
        if (!wide) {
            problem = "value is out of range for " + std::string(CSimpleValue::GetTypeName(valueType));
            return false;
        }
        // A JSON number is a double, which holds whole numbers exactly only
        // up to 2^53; beyond, the text would be read as a neighbour.
        std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
        problem = "number " + shown + " of field '" + field
            + "' cannot be held exactly by a JSON number (at most 2^53 in magnitude); write it as a decimal string";
        // The text to write instead is known only up to 20 digits: 1e19 is offered as
        // "10000000000000000000", while 1e30 leaves decimalText empty.
        if (!decimalText.empty())
            problem += ": \"" + decimalText + "\"";
        return false;
    }
    std::string decimal = std::to_string(whole);
    if (!value.SetFromStringRepresentation(decimal, valueType)) {
        problem = "value " + decimal + " is out of range for " + CSimpleValue::GetTypeName(valueType);
        return false;
    }
    return true;
}

// Why text did not make a float or double: out of range, or not a number.
std::string RealTextProblem(const std::string& text, int valueType)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::from_chars_result result;
    if (valueType == CSimpleValue::eFloat) {
        float number = 0.0f;
        result = std::from_chars(begin, end, number);
    } else {
        double number = 0.0;
        result = std::from_chars(begin, end, number);
    }
    // Out of range counts only if the number spans the whole text: "1e999" is out of range, but
    // "1e999x" is not a valid number.
    if (result.ec == std::errc::result_out_of_range && result.ptr == end)
        return "'" + text + "' is out of range: " + RealRange(valueType);
    return "'" + text + "' is not a valid " + CSimpleValue::GetTypeName(valueType);
}

} // namespace

// Gathers the digits before and after the point into one string and remembers where the point
// stood, so an exponent only moves that position and no floating-point rounding occurs. The text
// must already follow the number grammar, as anything after the last part read is not looked at.
// value is meaningful only with eWhole.
WholeNumberText ReadWholeNumber(const std::string& text, std::int64_t& value, std::string* decimal)
{
    // JSON number grammar: -? int (. digits)? ([eE] [+-]? digits)?
    std::size_t i = 0;
    bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    std::string digits;
    std::ptrdiff_t point = 0; // digits before the decimal point
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        digits += text[i++];
        ++point;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            digits += text[i++];
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool minus = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            // The cap keeps an exponent with many digits from overflowing.
            exponent = std::min<long long>(exponent * 10 + (text[i] - '0'), 1000000);
            ++i;
        }
        if (minus)
            exponent = -exponent;
    }
    // The leading zeros say nothing; the point moves by the exponent.
    std::size_t lead = digits.find_first_not_of('0');
    // Zero in any spelling, such as -0, 0.00 or 0e5, ends here, and decimal is not written.
    if (lead == std::string::npos) {
        value = 0;
        return WholeNumberText::eWhole;
    }
    // For 1.5e3 the digits are "15" and point is 1, so end is 4; for 12.5 end is 2, and the 5 at
    // index 2 makes it a fraction.
    long long end = static_cast<long long>(point) + exponent; // digits of the whole part
    for (long long k = std::max<long long>(end, 0); k < static_cast<long long>(digits.size()); ++k) {
        if (digits[static_cast<std::size_t>(k)] != '0')
            return WholeNumberText::eFraction;
    }
    if (end <= static_cast<long long>(lead))
        return WholeNumberText::eFraction; // 0.5e0 and the like (nonzero digits after the point)
    // end is now greater than lead, so the unsigned lengths below cannot wrap. Twenty digits are
    // enough for the largest unsigned 64-bit integer, and stopping here also keeps 1e1000000 from
    // being written out as a million zeros.
    if (end - static_cast<long long>(lead) > 20)
        return WholeNumberText::eTooLarge;
    std::string whole = digits.substr(lead, static_cast<std::size_t>(std::min<long long>(end, static_cast<long long>(digits.size()))) - lead);
    // Supplies the zeros that the exponent adds beyond the written digits: 1.5e3 has end 4 and two
    // digits, so "15" becomes "1500".
    whole.append(static_cast<std::size_t>(std::max<long long>(0, end - static_cast<long long>(digits.size()))), '0');
    if (negative)
        whole.insert(whole.begin(), '-');
    // Stored before the conversion, so a caller also gets the text of a number too large for
    // int64_t, such as 18446744073709551615.
    if (decimal)
        *decimal = whole;
    std::from_chars_result result = std::from_chars(whole.data(), whole.data() + whole.size(), value);
    if (result.ec != std::errc())
        return WholeNumberText::eTooLarge;
    return WholeNumberText::eWhole;
}

// Fractions and numbers too large both answer false; a caller that must tell them apart needs
// ReadWholeNumber.
bool ExactWholeNumber(const std::string& text, std::int64_t& value)
{
    return ReadWholeNumber(text, value) == WholeNumberText::eWhole;
}

std::string RealRange(int valueType)
{
    if (valueType == CSimpleValue::eFloat)
        return "a float is 0 or of magnitude from 1.4e-45 to 3.4028235e38";
    return "a double is 0 or of magnitude from 4.9e-324 to 1.7976931348623157e308";
}

// Qt's UTF-8 decoding drops a byte order mark at the start of the text, so leading marks are
// counted, cut off and put back as U+FEFF characters.
QString JsonText(const std::string& text)
{
    static const char kByteOrderMark[] = "\xEF\xBB\xBF";
    std::size_t marks = 0;
    // The position never passes the end of the text, which compare would answer with an exception:
    // marks grows only after three more bytes matched.
    while (text.compare(3 * marks, 3, kByteOrderMark) == 0)
        ++marks;
    if (marks == 0)
        return QString::fromStdString(text);
    return QString(static_cast<int>(marks), QChar(0xFEFF))
        + QString::fromUtf8(text.data() + 3 * marks, static_cast<int>(text.size() - 3 * marks));
}

// valueType decides which kinds of JSON value are accepted, and nothing is converted between kinds
// beyond that: a bool is not read from 0 or 1, nor a string from a number. Each false return sets
// problem for the caller to report.
bool LeafFromJson(const GraphJsonNode& json, int valueType, const std::string& field, CSimpleValue& value,
                  std::string& problem)
{
    std::string typeName = CSimpleValue::GetTypeName(valueType);
    switch (valueType) {
    case CSimpleValue::eBool:
        if (!json.isBool()) {
            problem = "value must be true or false";
            return false;
        }
        value.SetBoolValue(json.toBool());
        return true;
    case CSimpleValue::eInt8:
    case CSimpleValue::eUInt8:
    case CSimpleValue::eInt16:
    case CSimpleValue::eInt32:
    case CSimpleValue::eUInt16:
    case CSimpleValue::eUInt32:
        if (!json.isDouble()) {
            problem = "value must be a number (" + typeName + ")";
            return false;
        }
        return IntegerFromNumber(json.numberText(), valueType, field, value, problem);
    case CSimpleValue::eInt64:
    case CSimpleValue::eUInt64:
        // Both forms are taken for 64-bit integers, but a JSON number only up to 2^53 in
        // magnitude; larger values have to come as decimal strings.
        if (json.isDouble())
            return IntegerFromNumber(json.numberText(), valueType, field, value, problem);
        if (!json.isString()) {
            problem = "value must be a decimal string (" + typeName + ")";
            return false;
        }
        if (!value.SetFromStringRepresentation(json.toString(), valueType)) {
            problem = "'" + json.toString() + "' is not a valid " + typeName;
            return false;
        }
        return true;
    case CSimpleValue::eFloat:
    case CSimpleValue::eDouble:
        if (json.isString()) {
            if (!value.SetFromStringRepresentation(json.toString(), valueType)) {
                // The reason is worked out only after the conversion failed, by reading the text a
                // second time.
                problem = RealTextProblem(json.toString(), valueType);
                return false;
            }
            return true;
        }
        if (!json.isDouble()) {
            problem = "value must be a number (" + typeName + ")";
            return false;
        }
        if (valueType == CSimpleValue::eDouble) {
            value.SetDoubleValue(json.toDouble());
        } else {
            float number = 0.0f;
            // A plain cast would not do here: FloatFromDouble picks the float whose shortest text
            // gives this double, so a float written that way reads back unchanged.
            if (!FloatFromDouble(json.toDouble(), number)) {
                problem = "value " + ShortestDoubleText(json.toDouble()) + " is out of range: " + RealRange(valueType);
                return false;
            }
            value.SetFloatValue(number);
        }
        return true;
    case CSimpleValue::eString:
        if (!json.isString()) {
            problem = "value must be a string";
            return false;
        }
        value.SetStringValue(json.toString());
        // Validity is asked of the value after the text is stored, so on failure value has already
        // been changed.
        if (!value.IsValid()) {
            problem = "value is not valid text";
            return false;
        }
        return true;
    default:
        problem = "unknown value type";
        return false;
    }
}

// The key is compared after Resolved(), so a type that resolves to the asset reference type counts
// as one too.
bool IsAssetRefType(const TypeItem& type)
{
    return type.Resolved()->key == BuiltinTypes::gAssetRef;
}

// The bytes are the first child of the first child. Null means that either level is empty, so
// callers must test the result.
std::shared_ptr<PortItem> AssetRefBytes(const PortItem& port)
{
    if (port.children.empty() || port.children.front()->children.empty())
        return nullptr;
    return port.children.front()->children.front();
}

// Follows the same path through members; it must stay in step with the PortItem version, so that
// both reach the same field.
std::shared_ptr<DataItem> AssetRefBytes(const DataItem& data)
{
    if (data.members.empty() || data.members.front()->members.empty())
        return nullptr;
    return data.members.front()->members.front();
}

} // namespace datamodel
} // namespace torvo
