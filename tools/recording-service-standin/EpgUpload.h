#pragma once

#include <pugixml.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// The fields of one stored programme, in the record's column order: the programme's attributes, then the texts of
// its child elements.
inline constexpr std::array<const char*, 12> kProgrammeColumns = {"start",   "stop",  "channel",     "eventid",
                                                                  "title",   "event", "description", "charset",
                                                                  "content", "icons", "iconurl",     "reviewurl"};
inline constexpr std::size_t kAttributeColumns = 3;

struct Upload {
    bool ok = false;
    std::string error;    // why the upload was refused
    std::string boundary; // from the Content-Type header
    // Every programme's fields one after another, kProgrammeColumns.size() each; they point into the document.
    std::vector<std::string_view> fields;
    pugi::xml_document document;

    std::size_t programmeCount() const { return fields.size() / kProgrammeColumns.size(); }
};

// Reads an EPG upload: a multipart/form-data body with one part holding an "epg" document. Like the service, it
// accepts the closing boundary right after the document, with or without a line break before it. Unless keepBody
// is set the document is parsed inside body, which changes it; upload then holds the texts and must not outlive it.
void parseEPGUpload(const std::string& contentType, std::string& body, bool keepBody, Upload& upload);

} // namespace standin
