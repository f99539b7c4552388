// Identifier of an object of the asset database: 16 bytes, written as UID text.
#pragma once

#include "torvo_assetdb_export.h"

#include <array>
#include <cstdint>
#include <string>

namespace kel4 {

class TORVO_ASSETDB_EXPORT DbObjectId {
public:
    // The null identifier (all bytes zero).
    DbObjectId();
    // From UID text (see IsUID); text that is not a UID gives the null identifier.
    explicit DbObjectId(const std::string& text);

    // The null identifier, 00000000-0000-0000-0000-000000000000.
    static const DbObjectId& GetNull();
    // True for 36 characters: hexadecimal digits (either case) in groups of
    // 8, 4, 4, 4 and 12 joined by "-". Nothing else, no braces, no spaces.
    static bool IsUID(const std::string& text);

    // Upper-case UID text. Byte i is the i-th hexadecimal pair of the text.
    std::string GetStr() const;
    bool IsNull() const;
    std::uint8_t GetByte(int index) const { return m_bytes[static_cast<std::size_t>(index)]; }
    static constexpr int kSize = 16;

    bool operator==(const DbObjectId& other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const DbObjectId& other) const { return m_bytes != other.m_bytes; }
    bool operator<(const DbObjectId& other) const { return m_bytes < other.m_bytes; }

private:
    std::array<std::uint8_t, 16> m_bytes{};
};

} // namespace kel4
