// DbObjectId: parsing and writing the UID text form.
#include "dbobjectid.h"

namespace kel4 {

namespace {

// Converts between 36-character UID text and 16 bytes. The text constructor has IsUID check
// length, dashes and digits first, then decodes digit pairs without further tests. GetStr writes
// the bytes back in the same order in upper case, so lower-case input comes back in upper case.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsDashPosition(std::size_t i)
{
    return i == 8 || i == 13 || i == 18 || i == 23;
}

} // namespace

DbObjectId::DbObjectId() = default;

DbObjectId::DbObjectId(const std::string& text)
{
    if (!IsUID(text))
        return;
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsDashPosition(i))
            continue;
        // Every group has an even number of digits, so a pair never straddles a dash and i + 1
        // stays inside the text. "3F" gives 3 * 16 + 15 = 63.
        int high = HexValue(text[i]);
        int low = HexValue(text[i + 1]);
        m_bytes[byte++] = static_cast<std::uint8_t>(high * 16 + low);
        ++i;
    }
}

const DbObjectId& DbObjectId::GetNull()
{
    static const DbObjectId null;
    return null;
}

bool DbObjectId::IsUID(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsDashPosition(i)) {
            if (text[i] != '-')
                return false;
        } else if (HexValue(text[i]) < 0) {
            return false;
        }
    }
    return true;
}

std::string DbObjectId::GetStr() const
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < m_bytes.size(); ++i) {
        // Dashes go before bytes 4, 6, 8 and 10, which puts them at text positions 8, 13, 18 and
        // 23.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[m_bytes[i] >> 4];
        text += digits[m_bytes[i] & 0x0F];
    }
    return text;
}

bool DbObjectId::IsNull() const
{
    return *this == GetNull();
}

} // namespace kel4
