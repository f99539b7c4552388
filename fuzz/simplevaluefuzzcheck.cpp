// Reference rules for CSimpleValue's text form, used by the value fuzzer and its replay test.
#include "simplevaluefuzzcheck.h"

#include "fuzzprintable.h"

#include "torvodatamodel.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>

using torvo::datamodel::CSimpleValue;

namespace torvofuzz {
namespace {

// The reference number parser must not follow the process locale (the test
// runner's QApplication sets it from the environment).
locale_t CLocale()
{
    // The static is set up on the first call and kept until the process ends, so the many parses
    // of a fuzz run share one locale object.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// Ends the process through abort, so a broken rule shows up as a crash. Callers rely on it not
// returning: whatever follows a failed check would work on values that already broke a rule.
[[noreturn]] void Fail(const char* what, int type, const std::string& text)
{
    std::fprintf(stderr, "CSimpleValue check failed: %s (type %d, text \"%s\", %zu bytes)\n", what, type,
                 Printable(text).c_str(), text.size());
    std::abort();
}

// The checks stay active in builds that define NDEBUG, unlike assert. The type and text only feed
// the message; for checks on derived text, callers pass the original input so that the case can be
// reproduced.
void Expect(bool condition, const char* what, int type, const std::string& text)
{
    if (!condition)
        Fail(what, type, text);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const std::string& text)
{
    // Each turn of the loop consumes one whole sequence, so i rests on a lead byte whenever the
    // loop condition is tested.
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int length = 0;
        unsigned int codePoint = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            // Lead bytes C0 and C1 are left out of this range because they could only start
            // overlong forms of ASCII. That is why the overlong test further down needs no case
            // for length 2: C2 80 already gives 0x80.
            length = 2;
            codePoint = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            codePoint = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            codePoint = c & 0x07;
        } else {
            return false;
        }
        // Must come before the inner loop, which reads length - 1 more bytes without a bounds
        // check of its own. A text cut off in the middle of a sequence is refused here.
        if (i + length > text.size())
            return false;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits. For E2 82 AC the lead gives 2, then (2 << 6) |
            // 0x02 is 0x82, then (0x82 << 6) | 0x2C is 0x20AC.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // A value that would have fitted a shorter sequence is overlong: E0 80 80 decodes to 0,
        // below 0x800, and is refused.
        if ((length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000))
            return false;
        if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

// Limits are kept as unsigned magnitudes so that one comparison serves signed and unsigned types,
// including -2^63, whose magnitude does not fit a signed 64-bit integer.
struct IntegerType {
    int type;
    bool isSigned;
    std::uint64_t maxPositive;
    std::uint64_t maxNegative; // magnitude of the most negative value
};

// The unsigned rows hold 0 as maxNegative, but CheckIntegerParse turns away a minus sign on those
// types before it reads the limit, so even "-0" must be refused there.
const IntegerType kIntegerTypes[] = {
    {CSimpleValue::eInt8, true, 127u, 128u},
    {CSimpleValue::eUInt8, false, 255u, 0u},
    {CSimpleValue::eInt16, true, 32767u, 32768u},
    {CSimpleValue::eInt32, true, 2147483647u, 2147483648u},
    {CSimpleValue::eUInt16, false, 65535u, 0u},
    {CSimpleValue::eUInt32, false, 4294967295u, 0u},
    {CSimpleValue::eInt64, true, 9223372036854775807u, 9223372036854775808u},
    {CSimpleValue::eUInt64, false, 18446744073709551615u, 0u},
};

// A null result means "not an integer type"; CheckParse and CheckFormat use it to move on to their
// other branches. The pointer refers to the static table and stays valid.
const IntegerType* FindIntegerType(int type)
{
    for (const IntegerType& entry : kIntegerTypes) {
        if (entry.type == type)
            return &entry;
    }
    return nullptr;
}

// A text of the form -?[0-9]+ read as sign and magnitude.
struct DecimalInteger {
    // The other fields mean something only when this is true, since reading can stop halfway
    // through a text.
    bool matches = false;
    bool negative = false;
    bool leadingZero = false; // more than one digit, the first a zero
    bool overflow = false;    // magnitude above 2^64 - 1
    std::uint64_t magnitude = 0;
};

// Reads the sign, then gathers digits without giving up on overflow, so that a long digit string
// followed by a stray character is still reported as not matching rather than as too large.
DecimalInteger ReadDecimalInteger(const std::string& text)
{
    DecimalInteger result;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        result.negative = true;
        ++i;
    }
    const std::size_t firstDigit = i;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return result;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, as unsigned arithmetic would wrap silently. With magnitude
        // 1844674407370955161, digit 5 passes and gives 2^64 - 1, while digit 6 lowers the bound
        // to 1844674407370955160 and sets overflow. From then on the magnitude is no longer the
        // number in the text.
        if (result.magnitude > (UINT64_MAX - digit) / 10u)
            result.overflow = true;
        else
            result.magnitude = result.magnitude * 10u + digit;
    }
    // Catches the empty text and a lone "-", neither of which has a digit.
    if (firstDigit == text.size())
        return result;
    result.matches = true;
    // "0" and "-0" do not count as having a leading zero; "00" and "-007" do.
    result.leadingZero = text.size() - firstDigit > 1 && text[firstDigit] == '0';
    return result;
}

// Builds the expected value through the typed setters, so it does not depend on the text parser
// under test. The type must be one from kIntegerTypes; the default branch serves eUInt64, the one
// row without its own case.
CSimpleValue IntegerValue(int type, bool negative, std::uint64_t magnitude)
{
    // Unsigned negation gives the two's complement pattern, and the casts below keep its low bits.
    // For -128 as eInt8, 0 - 128 ends in the byte 0x80, which reads as -128.
    const std::uint64_t bits = negative ? (0u - magnitude) : magnitude;
    CSimpleValue value;
    switch (type) {
    case CSimpleValue::eInt8: value.SetInt8Value(static_cast<std::int8_t>(bits)); break;
    case CSimpleValue::eUInt8: value.SetUInt8Value(static_cast<std::uint8_t>(bits)); break;
    case CSimpleValue::eInt16: value.SetInt16Value(static_cast<std::int16_t>(bits)); break;
    case CSimpleValue::eInt32: value.SetInt32Value(static_cast<std::int32_t>(bits)); break;
    case CSimpleValue::eUInt16: value.SetUInt16Value(static_cast<std::uint16_t>(bits)); break;
    case CSimpleValue::eUInt32: value.SetUInt32Value(static_cast<std::uint32_t>(bits)); break;
    case CSimpleValue::eInt64: value.SetInt64Value(static_cast<std::int64_t>(bits)); break;
    default: value.SetUInt64Value(bits); break;
    }
    return value;
}

// Zero is handled first so that "-0" is expected to print as "0". The magnitude must come from a
// read that did not overflow.
std::string CanonicalInteger(bool negative, std::uint64_t magnitude)
{
    if (magnitude == 0)
        return "0";
    return (negative ? "-" : "") + std::to_string(magnitude);
}

void CheckIntegerParse(const IntegerType& info, const std::string& text, const CSimpleValue& parsed)
{
    const DecimalInteger number = ReadDecimalInteger(text);
    const bool accepted = parsed.IsValid();
    if (!number.matches || (number.negative && !info.isSigned)) {
        Expect(!accepted, "an integer text that is not -?[0-9]+ (or has a sign on an unsigned type) was accepted",
               info.type, text);
        return;
    }
    // The limit depends on the sign: for eInt8, "-128" is within 128 and must be accepted, while
    // "128" exceeds 127 and must be refused.
    const std::uint64_t limit = number.negative ? info.maxNegative : info.maxPositive;
    const bool inRange = !number.overflow && number.magnitude <= limit;
    if (!inRange) {
        Expect(!accepted, "an integer outside the type's range was accepted", info.type, text);
        return;
    }
    // Leading zeros are decimal, but their acceptance is not pinned down.
    if (!number.leadingZero)
        Expect(accepted, "a decimal integer inside the type's range was refused", info.type, text);
    // Only a text with leading zeros can still be unaccepted here. If one such as "007" was
    // accepted, it has to print as "7" and equal the value 7.
    if (!accepted)
        return;
    Expect(parsed.GetStringRepresentation(-1) == CanonicalInteger(number.negative, number.magnitude),
           "the text form of a parsed integer is not its canonical decimal", info.type, text);
    Expect(parsed == IntegerValue(info.type, number.negative, number.magnitude),
           "a parsed integer differs from the same number set through the setter", info.type, text);
}

bool IsFloatType(int type)
{
    return type == CSimpleValue::eFloat || type == CSimpleValue::eDouble;
}

// -?[0-9]+(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsPlainDecimal(const std::string& text)
{
    std::size_t i = 0;
    // Advances the shared index over a run of digits and reports whether there was at least one,
    // which is how "1.", ".5" and "1e" fail.
    auto digits = [&]() {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > start;
    };
    if (i < text.size() && text[i] == '-')
        ++i;
    if (!digits())
        return false;
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    return i == text.size();
}

// A necessary condition, not a sufficient one: "1-2" and the empty text pass. It keeps out forms
// that strtod would read, such as "inf", "nan", hexadecimal and leading spaces, and also embedded
// zero bytes.
bool HasOnlyNumberCharacters(const std::string& text)
{
    return text.find_first_not_of("0123456789.eE+-") == std::string::npos;
}

// The reference reading: strtod or strtof in the C locale over the whole text.
struct ReferenceReal {
    bool consumedAll = false;
    bool overflow = false;
    bool underflow = false;
    double value = 0.0;
};

ReferenceReal ReadReal(int type, const std::string& text)
{
    ReferenceReal result;
    // strtod and strtof set errno on a range error but do not clear it on success, so an old
    // ERANGE would be mistaken for a new one.
    errno = 0;
    char* end = nullptr;
    // Floats go through strtof because reading as double and then narrowing could round twice and
    // give a neighbouring float. Widening the result to double is exact.
    if (type == CSimpleValue::eFloat)
        result.value = static_cast<double>(strtof_l(text.c_str(), &end, CLocale()));
    else
        result.value = strtod_l(text.c_str(), &end, CLocale());
    // For an empty text, end equals the start and also the end of the text, hence the separate
    // test.
    result.consumedAll = !text.empty() && end == text.c_str() + text.size();
    // ERANGE stands for both directions; an infinite result tells overflow from underflow.
    if (errno == ERANGE) {
        result.overflow = std::isinf(result.value);
        result.underflow = !result.overflow;
    }
    return result;
}

// Counts from the first to the last nonzero digit of the mantissa, so zeros that only place the
// point are left out: "-0.01200e5" gives the digits 001200 and the answer 2. Zero counts as one
// digit, the least ShortestDigits can return.
int CountSignificantDigits(const std::string& text)
{
    std::string mantissa = text.substr(0, text.find_first_of("eE"));
    std::string digits;
    for (char c : mantissa) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return 1;
    const std::size_t last = digits.find_last_not_of('0');
    return static_cast<int>(last - first + 1);
}

// The fewest significant digits that read back to value.
int ShortestDigits(int type, double value)
{
    // 9 digits for a float and 17 for a double are enough to identify any finite value, so the
    // loop tries only the smaller counts and the maximum needs no test.
    const int most = type == CSimpleValue::eFloat ? 9 : 17;
    for (int precision = 1; precision < most; ++precision) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        const ReferenceReal back = ReadReal(type, buffer);
        if (back.value == value)
            return precision;
    }
    return most;
}

// The length of printf's scientific form with that many digits ("-4.614021e+07").
std::size_t ScientificLength(double value, int digits)
{
    // The precision of %e counts digits after the point, hence digits - 1. snprintf returns the
    // length without the terminating zero.
    char buffer[400];
    return static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, value));
}

// Shortest: either no more significant digits than needed, or no longer than
// the scientific form with the fewest digits (a whole number such as
// -46140208 is shorter written out than as -4.614021e+07).
bool IsShortEnough(int type, const std::string& text, double value)
{
    // For the float -46140208, 7 digits suffice and the text has 8, so the first test fails; its 9
    // characters are still within the 13 of -4.614021e+07, so it passes.
    const int digits = ShortestDigits(type, value);
    return CountSignificantDigits(text) <= digits || text.size() <= ScientificLength(value, digits);
}

// A valid real value's text form must read back to the same number, with no
// more digits than needed, in the C locale.
void CheckRealTextForm(int type, const CSimpleValue& value, const std::string& origin)
{
    // Serves parsed values and values set from raw bits alike; origin is the input that led to the
    // value and is used only in messages.
    const std::string text = value.GetStringRepresentation(-1);
    const double number = value.GetDoubleValue();
    Expect(std::isfinite(number), "a real value is not finite", type, origin);
    Expect(HasOnlyNumberCharacters(text), "the text form of a real holds other characters than digits, sign, point "
           "and exponent", type, origin);
    const ReferenceReal back = ReadReal(type, text);
    Expect(back.consumedAll && back.value == number, "the text form of a real does not read back to the same number",
           type, origin);
    Expect(IsShortEnough(type, text, number),
           "the text form of a real has more digits than needed", type, origin);
    // The earlier checks read the text with the C library; this one uses the class's own parser,
    // so the two readings must agree.
    CSimpleValue reparsed;
    Expect(reparsed.SetFromStringRepresentation(text, type) && reparsed == value,
           "the text form of a real does not parse back to an equal value", type, origin);
}

void CheckRealParse(int type, const std::string& text, const CSimpleValue& parsed)
{
    const bool accepted = parsed.IsValid();
    if (!HasOnlyNumberCharacters(text)) {
        Expect(!accepted, "a real text with other characters than digits, sign, point and exponent was accepted",
               type, text);
        return;
    }
    const ReferenceReal reference = ReadReal(type, text);
    // Only plain decimals have a fixed answer. Looser spellings such as ".5" or "1." may be
    // accepted or refused, and so may texts that underflow, but whatever is accepted must pass the
    // checks below.
    if (IsPlainDecimal(text) && !reference.underflow) {
        if (reference.overflow)
            Expect(!accepted, "a real outside the type's finite range was accepted", type, text);
        else
            Expect(accepted, "a plain decimal real inside the type's range was refused", type, text);
    }
    if (!accepted)
        return;
    Expect(reference.consumedAll && !reference.overflow,
           "an accepted real text is not a whole number text in the C locale", type, text);
    // An underflowing text is not held to the reference value, yet the value it produced must
    // still have a proper text form.
    if (!reference.underflow)
        Expect(parsed.GetDoubleValue() == reference.value, "a parsed real is not the nearest number to its text",
               type, text);
    CheckRealTextForm(type, parsed, text);
}

void CheckParse(int type, const std::string& text)
{
    CSimpleValue value;
    value.SetInt32Value(7); // a failed parse must leave the value invalid, not as it was
    const bool answer = value.SetFromStringRepresentation(text, type);
    // Once this holds, answer and IsValid are interchangeable, which the type-specific checks
    // below rely on.
    Expect(answer == value.IsValid(), "the answer of SetFromStringRepresentation disagrees with IsValid", type, text);
    if (!answer) {
        Expect(value.GetType() == CSimpleValue::eNone, "a failed parse left a type", type, text);
        Expect(value.GetStringRepresentation(-1).empty(), "a failed parse left a text form", type, text);
    } else {
        Expect(value.GetType() == type, "a parsed value has another type than asked", type, text);
    }

    if (const IntegerType* info = FindIntegerType(type)) {
        CheckIntegerParse(*info, text, value);
    } else if (IsFloatType(type)) {
        CheckRealParse(type, text, value);
    } else if (type == CSimpleValue::eBool) {
        Expect(answer == (text == "true" || text == "false"), "bool accepts exactly \"true\" and \"false\"", type,
               text);
        if (answer) {
            Expect(value.GetBoolValue() == (text == "true"), "a parsed bool has the wrong value", type, text);
            Expect(value.GetStringRepresentation(-1) == text, "the text form of a bool is not its text", type, text);
        }
    } else if (type == CSimpleValue::eString) {
        Expect(answer == IsValidUtf8(text), "a string is accepted exactly when it is valid UTF-8", type, text);
        if (answer) {
            Expect(value.GetStringValue() == text, "a parsed string is not its text", type, text);
            Expect(value.GetStringRepresentation(-1) == text, "the text form of a string is not its text", type,
                   text);
        }
    } else {
        // Reached by eNone as well as by the made-up types 13, -1 and 1000.
        Expect(!answer, "a text was accepted for a value type that does not exist", type, text);
    }
}

// Puts the bytes together with the first one lowest, whatever the byte order of the machine: 01 02
// gives 0x0201. Missing bytes count as zero and those after the eighth are ignored.
std::uint64_t ReadRawBits(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < size && i < 8; ++i)
        bits |= static_cast<std::uint64_t>(data[i]) << (8 * i);
    return bits;
}

// Goes from value to text to value to text. Comparing both values and both texts catches a parser
// that loses information as well as a form that changes on the second pass.
void CheckRoundTrip(int type, const CSimpleValue& value, const std::string& origin)
{
    const std::string text = value.GetStringRepresentation(-1);
    CSimpleValue back;
    Expect(back.SetFromStringRepresentation(text, type), "a value's own text form does not parse", type, origin);
    Expect(back == value, "a value's own text form parses to another value", type, origin);
    Expect(back.GetStringRepresentation(-1) == text, "a value's text form is not stable", type, origin);
}

void CheckFormat(int type, const std::uint8_t* data, std::size_t size)
{
    const std::uint64_t bits = ReadRawBits(data, size);
    const std::string origin(reinterpret_cast<const char*>(data), size);
    CSimpleValue value;
    if (const IntegerType* info = FindIntegerType(type)) {
        // Passing false for the sign still reaches negative numbers, because the narrowing keeps
        // the raw pattern: the byte FF becomes -1 for eInt8.
        value = IntegerValue(info->type, false, bits);
    } else if (type == CSimpleValue::eFloat) {
        float number;
        const std::uint32_t low = static_cast<std::uint32_t>(bits);
        // Copying the bytes reinterprets the pattern without breaking the aliasing rules, so
        // subnormals and negative zero are reached too.
        std::memcpy(&number, &low, sizeof number);
        // Infinities and NaNs are skipped, since the text form checked here covers finite numbers
        // only.
        if (!std::isfinite(number))
            return;
        value.SetFloatValue(number);
        CheckRealTextForm(type, value, origin);
    } else if (type == CSimpleValue::eDouble) {
        double number;
        std::memcpy(&number, &bits, sizeof number);
        if (!std::isfinite(number))
            return;
        value.SetDoubleValue(number);
        CheckRealTextForm(type, value, origin);
    } else if (type == CSimpleValue::eBool) {
        value.SetBoolValue((bits & 1u) != 0);
    } else if (type == CSimpleValue::eString) {
        // The parser has to refuse text that is not valid UTF-8, so such a string could not make
        // the round trip.
        if (!IsValidUtf8(origin))
            return;
        value.SetStringValue(origin);
    } else {
        return;
    }
    CheckRoundTrip(type, value, origin);
}

} // namespace

void CheckSimpleValueInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return;
    // Low four bits: types 0 to 12 exist, 13, -1 and 1000 do not.
    const int selector = data[0] & 0x0F;
    const int type = selector <= 13 ? selector : (selector == 14 ? -1 : 1000);
    // An input of one byte is still a full case: it parses the empty text or formats a value whose
    // raw bits are all zero.
    if ((data[0] & 0x80) != 0)
        CheckFormat(type, data + 1, size - 1);
    else
        CheckParse(type, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
}

} // namespace torvofuzz
