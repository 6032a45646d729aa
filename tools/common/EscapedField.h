#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace standin {

// Whether a byte of a record field is written escaped: a control byte, DEL or a backslash.
constexpr bool isEscapedByte(unsigned char c)
{
    return c < 0x20 || c == 0x7F || c == '\\';
}

// The offset of the first byte at or after from that is written escaped, or text.size() for none.
inline std::size_t nextEscapedByte(std::string_view text, std::size_t from)
{
    std::size_t i = from;
    // Most of a field needs no escape: it is passed over sixteen or eight bytes at a time.
#if defined(__SSE2__)
    const __m128i highestControl = _mm_set1_epi8(0x1F);
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i backslash = _mm_set1_epi8('\\');
    for (; i + 16 <= text.size(); i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, highestControl), bytes);
        const __m128i other = _mm_or_si128(_mm_cmpeq_epi8(bytes, del), _mm_cmpeq_epi8(bytes, backslash));
        if (const auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(control, other))))
            return i + static_cast<std::size_t>(std::countr_zero(hits));
    }
#endif
    const auto hasEscapedByte = [](std::uint64_t word) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
        constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
        const auto hasZero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
        const bool below20 = ((word - kOnes * 0x20) & ~word & kHigh) != 0;
        return below20 || hasZero(word ^ (kOnes * 0x7F)) || hasZero(word ^ (kOnes * '\\'));
    };
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, 8);
        if (hasEscapedByte(word))
            break;
    }
    for (; i < text.size(); ++i)
        if (isEscapedByte(static_cast<unsigned char>(text[i])))
            return i;
    return text.size();
}

// Appends text to out as one field of a stand-in's record: a backslash, tab, CR, LF and every other control byte or
// DEL written as \\, \t, \r, \n and \xHH, every other byte as it is.
inline void appendEscapedField(std::string& out, std::string_view text)
{
    std::size_t plain = 0;
    for (std::size_t i = nextEscapedByte(text, 0); i < text.size(); i = nextEscapedByte(text, plain)) {
        out.append(text.substr(plain, i - plain));
        plain = i + 1;
        const auto c = static_cast<unsigned char>(text[i]);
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
