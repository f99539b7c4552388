// JsonByteCount: strings and numbers counted as Qt's JSON writer writes them.
#include "jsonbytecount.h"

#include "graphjsonvalues.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <cstring>

namespace torvo {
namespace datamodel {

namespace {

// An ASCII character in a JSON string: "\b", "\f", "\n", "\r", "\t", "\""
// and "\\" take two bytes, other control characters six ("\u001f").
std::uint64_t AsciiBytes(unsigned char c)
{
    if (c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t')
        return 2;
    return c < 0x20 ? 6 : 1;
}

// The length of the UTF-8 sequence at text[i] when it is a well-formed one
// (no overlong form, no surrogate, nothing beyond U+10FFFF), else 0.
std::size_t SequenceLength(const std::string& text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t length = c >= 0xF0 ? 4 : (c >= 0xE0 ? 3 : (c >= 0xC2 ? 2 : 0));
    if (length == 0 || c > 0xF4 || i + length > text.size())
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 0;
    }
    const auto next = static_cast<unsigned char>(text[i + 1]);
    if ((c == 0xE0 && next < 0xA0) || (c == 0xED && next >= 0xA0) || (c == 0xF0 && next < 0x90)
        || (c == 0xF4 && next > 0x8F))
        return 0;
    return length;
}

// Text that is not valid UTF-8, counted from the QString Qt makes of it (its
// invalid sequences replaced by U+FFFD): a code unit below U+0800 takes one
// or two bytes, a surrogate pair four, any other unit three. Qt would write
// a lone surrogate as the six of "\udc00", though the conversion from UTF-8
// never makes one.
std::uint64_t ConvertedTextBytes(const std::string& utf8)
{
    const QString text = JsonText(utf8);
    std::uint64_t bytes = 2;
    for (int i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit < 0x80) {
            bytes += AsciiBytes(static_cast<unsigned char>(unit));
        } else if (unit < 0x800) {
            bytes += 2;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            bytes += 4;
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            bytes += 6;
        } else {
            bytes += 3;
        }
    }
    return bytes;
}

std::uint64_t Digits(std::uint64_t value)
{
    std::uint64_t digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

} // namespace

JsonByteCount::Value JsonByteCount::Text(const std::string& utf8)
{
    // Valid UTF-8 comes back from QString as the same bytes (a leading
    // U+FEFF too, which JsonText keeps), so only ASCII needs a look.
    std::uint64_t bytes = 2;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            bytes += AsciiBytes(c);
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(utf8, i);
        if (length == 0)
            return ConvertedTextBytes(utf8);
        bytes += length;
        i += length;
    }
    return bytes;
}

JsonByteCount::Value JsonByteCount::Word(const char* ascii)
{
    return std::strlen(ascii) + 2;
}

JsonByteCount::Value JsonByteCount::Number(double value)
{
    if (!std::isfinite(value))
        return 4;
    const double magnitude = std::fabs(value);
    const bool whole = std::trunc(value) == value;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 holds a whole double of at most 2^53 as an integer, and writes it so.
    if (whole && magnitude <= 9007199254740992.0)
        return Integer(static_cast<std::int64_t>(value));
#else
    // Qt 5 writes a whole double below 2^64 in fixed notation: its digits
    // (the shortest digits, padded with zeros, are as many).
    if (whole && magnitude < 18446744073709551616.0)
        return (value < 0 ? 1 : 0) + Digits(static_cast<std::uint64_t>(magnitude));
#endif
    return static_cast<Value>(QByteArray::number(value, 'g', QLocale::FloatingPointShortest).size());
}

JsonByteCount::Value JsonByteCount::Integer(std::int64_t value)
{
    if (value >= 0)
        return Digits(static_cast<std::uint64_t>(value));
    return 1 + Digits(0 - static_cast<std::uint64_t>(value));
}

} // namespace datamodel
} // namespace torvo
