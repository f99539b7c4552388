// CSimpleValue: typed leaf values and their strict, locale-independent text form.
#include "torvodatamodel.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace torvo {
namespace datamodel {

namespace {

// Keeps one typed leaf value in a tagged union and converts it to and from strict text. Setters
// first drop the old content through Invalidate and then store type and payload, so a refused
// value ends up as type 0. Parsing checks the text against the requested type and passes the
// number on to those same setters, while printing picks the union member by m_type. A string is a
// heap object owned by the value, so copying, moving and destroying depend on m_type to tell
// whether m_text is live.
const char* const kTypeNames[] = {"",       "bool",   "int8",  "uint8", "int16",  "int32", "uint16",
                                  "uint32", "int64",  "uint64", "float", "double", "string"};

bool IsSignedType(int type)
{
    return type == CSimpleValue::eInt8 || type == CSimpleValue::eInt16 || type == CSimpleValue::eInt32
        || type == CSimpleValue::eInt64;
}

bool IsUnsignedType(int type)
{
    return type == CSimpleValue::eUInt8 || type == CSimpleValue::eUInt16 || type == CSimpleValue::eUInt32
        || type == CSimpleValue::eUInt64;
}

// Gives the inclusive limits the parser checks after reading a number in 64 bits, for example -128
// and 127 for eInt8. The default branch serves eInt64, whose limits can't refuse anything
// from_chars has accepted.
void SignedRange(int type, std::int64_t& low, std::int64_t& high)
{
    switch (type) {
    case CSimpleValue::eInt8:
        low = std::numeric_limits<std::int8_t>::min();
        high = std::numeric_limits<std::int8_t>::max();
        break;
    case CSimpleValue::eInt16:
        low = std::numeric_limits<std::int16_t>::min();
        high = std::numeric_limits<std::int16_t>::max();
        break;
    case CSimpleValue::eInt32:
        low = std::numeric_limits<std::int32_t>::min();
        high = std::numeric_limits<std::int32_t>::max();
        break;
    default:
        low = std::numeric_limits<std::int64_t>::min();
        high = std::numeric_limits<std::int64_t>::max();
        break;
    }
}

std::uint64_t UnsignedMax(int type)
{
    switch (type) {
    case CSimpleValue::eUInt8:
        return std::numeric_limits<std::uint8_t>::max();
    case CSimpleValue::eUInt16:
        return std::numeric_limits<std::uint16_t>::max();
    case CSimpleValue::eUInt32:
        return std::numeric_limits<std::uint32_t>::max();
    default:
        return std::numeric_limits<std::uint64_t>::max();
    }
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(const std::string& text)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    while (p < end) {
        unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        std::uint32_t code = 0;
        std::uint32_t minimum = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
            // The smallest code point that needs this many bytes. The bytes C0 80 decode to 0,
            // which is below 0x80, so the check after the loop refuses them as overlong.
            minimum = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
            minimum = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
            minimum = 0x10000;
        } else {
            // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up can't start a sequence.
            return false;
        }
        // Must come before the loop, which reads p[1] to p[length - 1]; a sequence cut off by the
        // end of the text is refused here.
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            // Six payload bits per continuation byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        p += length;
    }
    return true;
}

template <class T>
std::string ShortestText(T value)
{
    // Enough for the shortest form of any float or double, so the error code needs no check.
    char buffer[64];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

template <class T>
std::string FixedText(T value, int precision)
{
    // Fixed notation of the largest double has 309 digits before the point.
    std::string buffer(static_cast<std::size_t>(precision) + 400, '\0');
    std::to_chars_result result = std::to_chars(&buffer[0], &buffer[0] + buffer.size(), value,
                                                std::chars_format::fixed, precision);
    // Callers pass a precision of 0 to 100, so the 400 extra characters cover the sign, up to 309
    // digits and the point. Should the conversion fail all the same, the shortest form replaces a
    // partly filled buffer.
    if (result.ec != std::errc())
        return ShortestText(value);
    return std::string(&buffer[0], result.ptr);
}

// The whole text as a finite number of type T; false otherwise.
template <class T>
bool ParseReal(const std::string& text, T& value)
{
    if (text.empty())
        return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::from_chars_result result = std::from_chars(begin, end, value, std::chars_format::general);
    // from_chars stops at the first character it can't use, so "1.5x" fails on the end pointer. It
    // also reads "inf" and "nan", which only the isfinite test keeps out.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

} // namespace

CSimpleValue::CSimpleValue() = default;

CSimpleValue::CSimpleValue(const CSimpleValue& other)
    : m_type(other.m_type)
{
    // A string needs its own heap copy because each value deletes its text. Other types are copied
    // as the raw 64 bits of the union, whichever member is in use.
    if (m_type == eString)
        m_text = new std::string(*other.m_text);
    else
        m_uint = other.m_uint;
}

CSimpleValue::CSimpleValue(CSimpleValue&& other) noexcept
    : m_type(other.m_type)
{
    // The union travels as a whole, so a string's pointer comes along without allocating.
    // Resetting the source to eNone then keeps its destructor from deleting the text that now
    // belongs here.
    m_uint = other.m_uint;
    other.m_type = eNone;
    other.m_uint = 0;
}

CSimpleValue& CSimpleValue::operator=(const CSimpleValue& other)
{
    if (this != &other)
        *this = CSimpleValue(other);
    return *this;
}

CSimpleValue& CSimpleValue::operator=(CSimpleValue&& other) noexcept
{
    // Without this test, moving a value onto itself would delete the very text it is about to take
    // over.
    if (this != &other) {
        Invalidate();
        m_type = other.m_type;
        m_uint = other.m_uint;
        other.m_type = eNone;
        other.m_uint = 0;
    }
    return *this;
}

CSimpleValue::~CSimpleValue()
{
    Invalidate();
}

bool CSimpleValue::IsValid() const
{
    return m_type != eNone;
}

int CSimpleValue::GetType() const
{
    return m_type;
}

void CSimpleValue::Invalidate()
{
    // m_text is a pointer only while the type is eString, so the type decides whether to delete.
    // Clearing the type afterwards makes a second call, such as the destructor's, harmless.
    if (m_type == eString)
        delete m_text;
    m_type = eNone;
    m_uint = 0;
}

void CSimpleValue::SetBoolValue(bool value)
{
    Invalidate();
    m_type = eBool;
    m_int = value ? 1 : 0;
}

// Does not check the range; callers pass a value that already fits the type. Narrow values are
// widened with their sign, so equal numbers of one type have equal 64 bits, which operator==
// relies on.
void CSimpleValue::SetSigned(int type, std::int64_t value)
{
    Invalidate();
    m_type = type;
    m_int = value;
}

void CSimpleValue::SetUnsigned(int type, std::uint64_t value)
{
    Invalidate();
    m_type = type;
    m_uint = value;
}

void CSimpleValue::SetReal(int type, double value)
{
    Invalidate();
    // Returning after Invalidate leaves type 0, not the previous value.
    if (!std::isfinite(value))
        return;
    m_type = type;
    m_real = value;
}

void CSimpleValue::SetInt8Value(std::int8_t value)
{
    SetSigned(eInt8, value);
}

void CSimpleValue::SetUInt8Value(std::uint8_t value)
{
    SetUnsigned(eUInt8, value);
}

void CSimpleValue::SetInt16Value(std::int16_t value)
{
    SetSigned(eInt16, value);
}

void CSimpleValue::SetInt32Value(std::int32_t value)
{
    SetSigned(eInt32, value);
}

void CSimpleValue::SetUInt16Value(std::uint16_t value)
{
    SetUnsigned(eUInt16, value);
}

void CSimpleValue::SetUInt32Value(std::uint32_t value)
{
    SetUnsigned(eUInt32, value);
}

void CSimpleValue::SetInt64Value(std::int64_t value)
{
    SetSigned(eInt64, value);
}

void CSimpleValue::SetUInt64Value(std::uint64_t value)
{
    SetUnsigned(eUInt64, value);
}

void CSimpleValue::SetFloatValue(float value)
{
    // Widening a float to double is exact, so casting m_real back to float later gives the same
    // number.
    SetReal(eFloat, value);
}

void CSimpleValue::SetDoubleValue(double value)
{
    SetReal(eDouble, value);
}

void CSimpleValue::SetStringValue(const std::string& value)
{
    Invalidate();
    if (!IsValidUtf8(value))
        return;
    // The type is set only after the allocation succeeds; if new throws, the value stays at type 0
    // and no stale pointer is ever deleted.
    m_text = new std::string(value);
    m_type = eString;
}

bool CSimpleValue::GetBoolValue() const
{
    return m_type == eBool && m_int != 0;
}

bool CSimpleValue::GetBoolValueWithDefault(bool defaultValue) const
{
    return m_type == eBool ? m_int != 0 : defaultValue;
}

std::int32_t CSimpleValue::GetInt32Value() const
{
    return m_type == eInt32 ? static_cast<std::int32_t>(m_int) : 0;
}

std::int32_t CSimpleValue::GetInt32ValueWithDefault(std::int32_t defaultValue) const
{
    return m_type == eInt32 ? static_cast<std::int32_t>(m_int) : defaultValue;
}

std::uint8_t CSimpleValue::GetUInt8Value() const
{
    return m_type == eUInt8 ? static_cast<std::uint8_t>(m_uint) : 0;
}

std::int64_t CSimpleValue::GetInt64Value() const
{
    return m_type == eInt64 ? m_int : 0;
}

std::uint64_t CSimpleValue::GetUInt64Value() const
{
    return m_type == eUInt64 ? m_uint : 0;
}

double CSimpleValue::GetDoubleValue() const
{
    return (m_type == eFloat || m_type == eDouble) ? m_real : 0.0;
}

std::string CSimpleValue::GetStringValue() const
{
    return m_type == eString ? *m_text : std::string();
}

std::string CSimpleValue::GetStringRepresentation(int precision) const
{
    // Bounds the buffer FixedText allocates: a request for 250 decimals gives 100. Negative
    // precisions pass through and select the shortest form.
    if (precision > 100)
        precision = 100;
    switch (m_type) {
    case eBool:
        return m_int != 0 ? "true" : "false";
    case eInt8:
    case eInt16:
    case eInt32:
    case eInt64:
        return std::to_string(m_int);
    case eUInt8:
    case eUInt16:
    case eUInt32:
    case eUInt64:
        return std::to_string(m_uint);
    case eFloat:
        // The cast back to float matters for the digits: 0.1f prints as "0.1", but as a double it
        // would print as "0.10000000149011612".
        return precision < 0 ? ShortestText(static_cast<float>(m_real))
                             : FixedText(static_cast<float>(m_real), precision);
    case eDouble:
        return precision < 0 ? ShortestText(m_real) : FixedText(m_real, precision);
    case eString:
        return *m_text;
    default:
        return std::string();
    }
}

bool CSimpleValue::SetFromStringRepresentation(const std::string& text, int type)
{
    // Done first so that each failing return below leaves the value invalid.
    Invalidate();
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (type == eBool) {
        if (text != "true" && text != "false")
            return false;
        SetBoolValue(text == "true");
        return true;
    }
    if (IsSignedType(type)) {
        std::int64_t parsed = 0;
        std::from_chars_result result = std::from_chars(begin, end, parsed, 10);
        std::int64_t low = 0;
        std::int64_t high = 0;
        SignedRange(type, low, high);
        // Range is tested after the 64-bit parse: "-129" reads fine but lies below the eInt8 limit
        // of -128. Numbers too big for 64 bits already fail through the error code.
        if (text.empty() || result.ec != std::errc() || result.ptr != end || parsed < low || parsed > high)
            return false;
        SetSigned(type, parsed);
        return true;
    }
    if (IsUnsignedType(type)) {
        std::uint64_t parsed = 0;
        std::from_chars_result result = std::from_chars(begin, end, parsed, 10);
        // from_chars takes no minus sign for unsigned types, so "-1" is refused instead of
        // wrapping round; "256" parses but exceeds the eUInt8 maximum of 255.
        if (text.empty() || result.ec != std::errc() || result.ptr != end || parsed > UnsignedMax(type))
            return false;
        SetUnsigned(type, parsed);
        return true;
    }
    if (type == eFloat) {
        // Parsed directly as float, so "1e39" is out of range here although a double could hold
        // it.
        float parsed = 0.0f;
        if (!ParseReal(text, parsed))
            return false;
        SetFloatValue(parsed);
        return true;
    }
    if (type == eDouble) {
        double parsed = 0.0;
        if (!ParseReal(text, parsed))
            return false;
        SetDoubleValue(parsed);
        return true;
    }
    if (type == eString) {
        SetStringValue(text);
        // SetStringValue answers nothing; the value is valid afterwards exactly when the text was
        // valid UTF-8, the empty text included.
        return IsValid();
    }
    return false;
}

const char* CSimpleValue::GetTypeName(int type)
{
    // Guards the table index, since type is a plain int that may hold any number.
    if (type <= eNone || type > eLastType)
        return "";
    return kTypeNames[type];
}

int CSimpleValue::GetTypeFromName(const std::string& name)
{
    // Matches the exact spelling, case included. The search starts past the empty name of slot 0,
    // so an empty name falls through to eNone.
    for (int type = eBool; type <= eLastType; ++type) {
        if (name == kTypeNames[type])
            return type;
    }
    return eNone;
}

bool CSimpleValue::operator==(const CSimpleValue& other) const
{
    // An int32 5 and an int64 5 are different values. Equal types also guarantee that both sides
    // hold a text when the string branch compares them.
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case eNone:
        return true;
    case eFloat:
    case eDouble:
        // Exact: 0 and -0 are different values.
        return m_real == other.m_real && std::signbit(m_real) == std::signbit(other.m_real);
    case eString:
        return *m_text == *other.m_text;
    default:
        return m_uint == other.m_uint;
    }
}

} // namespace datamodel
} // namespace torvo
