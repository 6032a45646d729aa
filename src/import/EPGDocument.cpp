#include "import/EPGDocument.h"

#include "core/Version.h"

#include <bit>
#include <charconv>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvex {

namespace {

void appendNumber(std::string& out, std::int64_t value)
{
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void appendElement(std::string& out, std::string_view name, std::string_view text)
{
    out += '<';
    out += name;
    out += '>';
    appendEPGEscaped(out, text);
    out += "</";
    out += name;
    out += '>';
}

void appendNumberElement(std::string& out, std::string_view name, std::int64_t value)
{
    out += '<';
    out += name;
    out += '>';
    appendNumber(out, value);
    out += "</";
    out += name;
    out += '>';
}

} // namespace

namespace {

// The bytes AppendEPGEscaped writes as they are: every byte from a blank on except the five XML characters.
constexpr bool isPlainEPGByte(unsigned char u)
{
    return u >= 32 && u != '"' && u != '&' && u != '\'' && u != '<' && u != '>';
}

// The length of the run of plain bytes that text starts with; texts are mostly plain, so they are looked at 16
// bytes at a time where the processor allows.
std::size_t plainRunLength(const char* text, std::size_t size)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lastControl = _mm_set1_epi8(31);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i ampersand = _mm_set1_epi8('&');
    const __m128i apostrophe = _mm_set1_epi8('\'');
    const __m128i less = _mm_set1_epi8('<');
    const __m128i greater = _mm_set1_epi8('>');
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // A byte is a control exactly when the unsigned minimum with 31 leaves it unchanged.
        __m128i special = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes);
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, quote));
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, ampersand));
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, apostrophe));
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, less));
        special = _mm_or_si128(special, _mm_cmpeq_epi8(bytes, greater));
        if (const int mask = _mm_movemask_epi8(special))
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    while (i < size && isPlainEPGByte(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

// The length of the run of ASCII bytes that text starts with.
std::size_t asciiRunLength(const char* text, std::size_t size)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        if (const int mask = _mm_movemask_epi8(bytes))
            return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
#endif
    while (i < size && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}

// Widens an ASCII run to UTF-16 units.
void widenAscii(const char* from, std::size_t size, char16_t* to)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= size; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
#endif
    for (; i < size; ++i)
        to[i] = static_cast<unsigned char>(from[i]);
}

} // namespace

void appendEPGEscaped(std::string& out, std::string_view text)
{
    const char* data = text.data();
    std::size_t size = text.size();
    for (;;) {
        const std::size_t plain = plainRunLength(data, size);
        out.append(data, plain);
        if (plain == size)
            return;
        const auto u = static_cast<unsigned char>(data[plain]);
        data += plain + 1;
        size -= plain + 1;
        switch (u) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case 0: break;
        default:
            out += "&#";
            appendNumber(out, u);
            out += ';';
        }
    }
}

void EPGDocument::begin()
{
    m_text = "<?xml version=\"1.0\" encoding=\"UTF-";
    m_text += m_utf8 ? "8" : "16";
    m_text += "\"?><epg Generator=\"Orvex\" Version=\"";
    m_text += OrvexVersionText;
    m_text += "\">";
}

namespace {

std::string_view textOf(const std::string* text)
{
    return text ? std::string_view(*text) : std::string_view();
}

} // namespace

void EPGDocument::append(const EPGEntry& e)
{
    append(EPGEntryView{e.strStart, e.strStop, e.epgChannelID, e.eventID, textOf(e.title), textOf(e.event),
                        textOf(e.description), e.charSet, e.content, e.icons, textOf(e.iconUrl), textOf(e.reviewUrl)});
}

void EPGDocument::append(const EPGEntryView& e)
{
    std::string& out = m_text;
    out += "<programme start=\"";
    out += e.strStart;
    out += "\" stop=\"";
    out += e.strStop;
    out += "\" channel=\"";
    appendNumber(out, e.epgChannelID);
    out += "\">";
    appendNumberElement(out, "eventid", e.eventID);
    appendElement(out, "title", e.title);
    appendElement(out, "event", e.event);
    appendElement(out, "description", e.description);
    appendNumberElement(out, "charset", e.charSet);
    appendNumberElement(out, "content", e.content);
    appendNumberElement(out, "icons", e.icons);
    appendElement(out, "iconurl", e.iconUrl);
    appendElement(out, "reviewurl", e.reviewUrl);
    out += "</programme>";
}

std::string& EPGDocument::finish()
{
    m_text += "</epg>";
    return m_text;
}

std::u16string utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    utf8ToUtf16(text, out);
    return out;
}

void utf8ToUtf16(std::string_view text, std::u16string& out)
{
    // Never more units than bytes; the string is cut to its length at the end.
    out.resize(text.size());
    char16_t* to = out.data();
    size_t i = 0;
    while (i < text.size()) {
        const std::size_t ascii = asciiRunLength(text.data() + i, text.size() - i);
        widenAscii(text.data() + i, ascii, to);
        to += ascii;
        i += ascii;
        if (i == text.size())
            break;
        const auto b0 = static_cast<unsigned char>(text[i]);
        char32_t cp = 0xFFFD;
        size_t length = 1;
        const size_t need = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
        if (need > 0 && i + need <= text.size()) {
            char32_t value = b0 & (0xFF >> (need + 1));
            bool ok = true;
            for (size_t k = 1; k < need; ++k) {
                const auto b = static_cast<unsigned char>(text[i + k]);
                ok = ok && (b & 0xC0) == 0x80;
                value = (value << 6) | (b & 0x3F);
            }
            static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && value >= kMin[need] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
                cp = value;
                length = need;
            }
        }
        i += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *to++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *to++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *to++ = static_cast<char16_t>(cp);
        }
    }
    out.resize(static_cast<size_t>(to - out.data()));
}

} // namespace orvex
