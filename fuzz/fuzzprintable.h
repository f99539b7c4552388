// Input text as failure messages show it.
#pragma once

#include <cstdio>
#include <string>

namespace torvofuzz {

// The first 160 bytes, printable ASCII as it stands and every other byte
// (the backslash too) as \xHH; "..." when the text is longer.
inline std::string Printable(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < 160; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    if (text.size() > 160)
        out += "...";
    return out;
}

} // namespace torvofuzz
