#include "import/EPGDocument.h"

#include "core/Version.h"

#include <charconv>

namespace orvex {

namespace {

void appendNumber(std::string& out, std::int64_t value)
{
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void appendElement(std::string& out, std::string_view name, const std::string* text)
{
    out += '<';
    out += name;
    out += '>';
    if (text)
        appendEPGEscaped(out, *text);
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

} // namespace

void appendEPGEscaped(std::string& out, std::string_view text)
{
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (isPlainEPGByte(u))
            continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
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
    out.append(text.data() + plain, text.size() - plain);
}

void EPGDocument::begin()
{
    m_text = "<?xml version=\"1.0\" encoding=\"UTF-";
    m_text += m_utf8 ? "8" : "16";
    m_text += "\"?><epg Generator=\"Orvex\" Version=\"";
    m_text += OrvexVersionText;
    m_text += "\">";
}

void EPGDocument::append(const EPGEntry& e)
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
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            *to++ = b0;
            ++i;
            continue;
        }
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
