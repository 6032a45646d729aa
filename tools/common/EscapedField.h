#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace standin {

// Appends text to out as one field of a stand-in's record: a backslash, tab, CR, LF and every other control byte or
// DEL written as \\, \t, \r, \n and \xHH, every other byte as it is.
inline void appendEscapedField(std::string& out, std::string_view text)
{
    // Whether one of the eight bytes of word is a control byte, DEL or a backslash.
    const auto hasEscapedByte = [](std::uint64_t word) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
        const auto hasZero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
        const bool below20 = ((word - kOnes * 0x20) & ~word & kHigh) != 0;
        return below20 || hasZero(word ^ (kOnes * 0x7F)) || hasZero(word ^ (kOnes * '\\'));
    };
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Most of a field needs no escape: it is passed over eight bytes at a time.
        while (i + 8 <= text.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, 8);
            if (hasEscapedByte(word))
                break;
            i += 8;
        }
        if (i >= text.size())
            break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != 0x7F && c != '\\')
            continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
        }
    }
    out.append(text.substr(plain));
}

} // namespace standin
