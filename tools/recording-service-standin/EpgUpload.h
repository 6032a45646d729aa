#pragma once

#include <string>
#include <vector>

namespace standin {

// The fields of one stored programme, in the record's column order.
inline const std::vector<std::string>& programmeColumns()
{
    static const std::vector<std::string> kColumns = {"start",   "stop",  "channel",     "eventid",
                                                      "title",   "event", "description", "charset",
                                                      "content", "icons", "iconurl",     "reviewurl"};
    return kColumns;
}

struct Upload {
    bool ok = false;
    std::string error;    // why the upload was refused
    std::string boundary; // from the Content-Type header
    std::vector<std::vector<std::string>> programmes;
};

// Reads an EPG upload: a multipart/form-data body with one part holding an "epg" document. Like the service, it
// accepts the closing boundary right after the document, with or without a line break before it.
Upload parseEPGUpload(const std::string& contentType, const std::string& body);

} // namespace standin
