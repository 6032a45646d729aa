#include "StandinEPG.h"

#include <pugixml.hpp>

namespace standin {

bool decodeUtf16LE(std::basic_string_view<std::uint8_t> bytes, std::string& utf8, std::string& error)
{
    if (bytes.size() % 2 != 0) {
        error = "odd number of bytes for UTF-16";
        return false;
    }
    // A unit takes at most three bytes of UTF-8, a surrogate pair four.
    utf8.resize(bytes.size() / 2 * 3);
    char* to = utf8.data();
    // Writes a code point above U+007F (at most U+10FFFF, as UTF-16 gives no more) in place.
    const auto put = [&](char32_t cp) {
        if (cp < 0x800) {
            *to++ = static_cast<char>(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
            *to++ = static_cast<char>(0xE0 | (cp >> 12));
            *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        } else {
            *to++ = static_cast<char>(0xF0 | (cp >> 18));
            *to++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    };
    std::size_t i = 0;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        i = 2;
    const auto unit = [&](std::size_t at) { return static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8); };
    for (; i < bytes.size(); i += 2) {
        const char16_t u = unit(i);
        if (u < 0x80) {
            *to++ = static_cast<char>(u);
        } else if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 3 >= bytes.size() || unit(i + 2) < 0xDC00 || unit(i + 2) > 0xDFFF) {
                error = "unpaired surrogate at byte " + std::to_string(i);
                return false;
            }
            put(0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(unit(i + 2)) - 0xDC00));
            i += 2;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            error = "unpaired surrogate at byte " + std::to_string(i);
            return false;
        } else {
            put(u);
        }
    }
    utf8.resize(static_cast<std::size_t>(to - utf8.data()));
    return true;
}

bool parseEPGDocument(const std::string& utf8, EPGDocument& document, std::string& error)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return false;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "epg") {
        error = "the root element is \"" + std::string(root.name()) + "\", not \"epg\"";
        return false;
    }
    document.generator = root.attribute("Generator").value();
    document.version = root.attribute("Version").value();
    document.programmes.clear();
    for (const pugi::xml_node p : root.children("programme")) {
        Fields fields{{"channel", p.attribute("channel").value()},
                      {"start", p.attribute("start").value()},
                      {"stop", p.attribute("stop").value()}};
        for (const char* name :
             {"eventid", "title", "event", "description", "charset", "content", "icons", "iconurl", "reviewurl"})
            fields.emplace_back(name, p.child(name).child_value());
        document.programmes.push_back(std::move(fields));
    }
    return true;
}

} // namespace standin
