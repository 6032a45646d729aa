#pragma once

#include <string>
#include <vector>

namespace standin {

// The fields of one stored programme, in the record's column order.
inline const std::vector<std::string>& ProgrammeColumns()
{
    static const std::vector<std::string> columns = {"start",   "stop",  "channel",     "eventid",
                                                     "title",   "event", "description", "charset",
                                                     "content", "icons", "iconurl",     "reviewurl"};
    return columns;
}

struct TUpload {
    bool Ok = false;
    std::string Error;    // why the upload was refused
    std::string Boundary; // from the Content-Type header
    std::vector<std::vector<std::string>> Programmes;
};

// Reads an EPG upload: a multipart/form-data body with one part holding an "epg" document. Like the service, it
// accepts the closing boundary right after the document, with or without a line break before it.
TUpload ParseEPGUpload(const std::string& contentType, const std::string& body);

} // namespace standin
