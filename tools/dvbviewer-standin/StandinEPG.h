#pragma once

#include <pugixml.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// UTF-16 little-endian bytes (an optional byte-order mark is dropped) as UTF-8, in the first length bytes of buffer;
// buffer is grown when it is too small, never shrunk, so that one buffer serves call after call. False with error
// set for an odd byte count or an unpaired surrogate.
bool decodeUtf16LE(std::basic_string_view<std::uint8_t> bytes, std::string& buffer, std::size_t& length,
                   std::string& error);

// The fields of a programme, in the record's order: its attributes, then the texts of its child elements.
inline constexpr std::array<std::string_view, 12> kProgrammeFields = {"channel", "start", "stop",        "eventid",
                                                                      "title",   "event", "description", "charset",
                                                                      "content", "icons", "iconurl",     "reviewurl"};
inline constexpr std::size_t kAttributeFields = 3;

// The "epg" document of an ImportEPG call.
struct EPGDocument {
    std::string_view generator;
    std::string_view version;
    // Every programme's fields one after another, kProgrammeFields.size() each; they point into xml.
    std::vector<std::string_view> fields;
    pugi::xml_document xml;

    std::size_t programmeCount() const { return fields.size() / kProgrammeFields.size(); }
};

// Parses the UTF-8 text of an "epg" document, in place unless keepText is set; the document's texts then live in
// text. False with error set when it is not XML or its root is not "epg".
bool parseEPGDocument(char* text, std::size_t length, bool keepText, EPGDocument& document, std::string& error);

} // namespace standin
