/*
 * Builds an epg document by appending to one string, and separately converts UTF-8 to UTF-16. The
 * order is Begin, any number of Append calls, then Finish. Begin assigns the string, which
 * discards the previous document. The choice of encoding changes only the XML declaration: the
 * text itself is not converted here.
 */
#include "import/EPGDocument.h"

#include "core/Version.h"

#include <charconv>

namespace orvex {

namespace {

void AppendNumber(std::string& out, std::int64_t value)
{
    // The longest 64-bit value, with its sign, takes 20 characters, so the conversion cannot run
    // out of room.
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

void AppendElement(std::string& out, std::string_view name, const std::string* text)
{
    out += '<';
    out += name;
    out += '>';
    // A null text still writes the element, as in "<title></title>".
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

void AppendEPGEscaped(std::string& out, std::string_view text)
{
    // Working byte by byte is sound for UTF-8, since the bytes of multibyte characters are all
    // 0x80 or above and match none of the cases.
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default:
            // A zero byte is dropped, as XML cannot express it even as a reference.
            if (u == 0)
                break;
            // A line feed becomes "&#10;", which a parser reads back as a line feed.
            if (u < 32) {
                out += "&#";
                AppendNumber(out, u);
                out += ';';
            } else {
                out += c;
            }
        }
    }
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
    // Each call adds a closing tag, so it belongs once after each Begin. The reference is to the
    // member string, which the next Begin overwrites.
    FText += "</epg>";
    return FText;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    // Enough for the whole result: a unit never takes less than one byte of input, and a four-byte
    // sequence gives two units.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // The defaults stand unless a sequence passes the checks below: one replacement character,
        // then decoding resumes at the very next byte.
        char32_t cp = 0xFFFD;
        size_t length = 1;
        if (b0 < 0x80) {
            cp = b0;
        } else {
            // Length from the lead byte; a stray continuation byte (0x80 to 0xBF) gives 0. A
            // sequence cut off by the end of the text fails the next test.
            const size_t need = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 0;
            if (need > 0 && i + need <= text.size()) {
                // Keeps the payload bits of the lead byte. For E2 82 AC the mask is 0x0F, leaving
                // 2, and the loop builds 0x20AC.
                char32_t value = b0 & (0xFF >> (need + 1));
                bool ok = true;
                for (size_t k = 1; k < need; ++k) {
                    const auto b = static_cast<unsigned char>(text[i + k]);
                    ok = ok && (b & 0xC0) == 0x80;
                    value = (value << 6) | (b & 0x3F);
                }
                // Smallest value for each length, which rejects overlong forms: C0 80 decodes to
                // 0, below 0x80, and yields two replacement characters.
                static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
                if (ok && value >= kMin[need] && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) {
                    cp = value;
                    length = need;
                }
            }
        }
        i += length;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: 0x1F600 becomes 0xF600, then D83D and DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

} // namespace orvex
