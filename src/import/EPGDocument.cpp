#include "import/EPGDocument.h"

#include "core/Version.h"

#include <charconv>

namespace orvex {

namespace {

void AppendNumber(std::string& out, std::int64_t value)
{
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void AppendElement(std::string& out, std::string_view name, const std::string* text)
{
    out += '<';
    out += name;
    out += '>';
    if (text)
        AppendEPGEscaped(out, *text);
    out += "</";
    out += name;
    out += '>';
}

void AppendNumberElement(std::string& out, std::string_view name, std::int64_t value)
{
    out += '<';
    out += name;
    out += '>';
    AppendNumber(out, value);
    out += "</";
    out += name;
    out += '>';
}

} // namespace

namespace {

// The bytes AppendEPGEscaped writes as they are: every byte from a blank on except the five XML characters.
constexpr bool IsPlainEPGByte(unsigned char u)
{
    return u >= 32 && u != '"' && u != '&' && u != '\'' && u != '<' && u != '>';
}

} // namespace

void AppendEPGEscaped(std::string& out, std::string_view text)
{
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (IsPlainEPGByte(u))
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
            AppendNumber(out, u);
            out += ';';
        }
    }
    out.append(text.data() + plain, text.size() - plain);
}

void TEPGDocument::Begin()
{
    FText = "<?xml version=\"1.0\" encoding=\"UTF-";
    FText += FUtf8 ? "8" : "16";
    FText += "\"?><epg Generator=\"Orvex\" Version=\"";
    FText += OrvexVersionText;
    FText += "\">";
}

void TEPGDocument::Append(const TEPGEntry& e)
{
    std::string& out = FText;
    out += "<programme start=\"";
    out += e.strStart;
    out += "\" stop=\"";
    out += e.strStop;
    out += "\" channel=\"";
    AppendNumber(out, e.EPGChannelID);
    out += "\">";
    AppendNumberElement(out, "eventid", e.EventID);
    AppendElement(out, "title", e.Title);
    AppendElement(out, "event", e.Event);
    AppendElement(out, "description", e.Description);
    AppendNumberElement(out, "charset", e.CharSet);
    AppendNumberElement(out, "content", e.Content);
    AppendNumberElement(out, "icons", e.Icons);
    AppendElement(out, "iconurl", e.IconUrl);
    AppendElement(out, "reviewurl", e.ReviewUrl);
    out += "</programme>";
}

std::string& TEPGDocument::Finish()
{
    FText += "</epg>";
    return FText;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    Utf8ToUtf16(text, out);
    return out;
}

void Utf8ToUtf16(std::string_view text, std::u16string& out)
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
