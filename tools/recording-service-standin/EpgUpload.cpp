#include "EpgUpload.h"

#include <pugixml.hpp>

#include <string_view>

namespace standin {

namespace {

std::string boundaryOf(const std::string& contentType)
{
    const auto at = contentType.find("boundary=");
    if (at == std::string::npos)
        return {};
    std::string boundary = contentType.substr(at + 9);
    boundary = boundary.substr(0, boundary.find(';'));
    if (boundary.size() >= 2 && boundary.front() == '"' && boundary.back() == '"')
        boundary = boundary.substr(1, boundary.size() - 2);
    return boundary;
}

Upload refused(Upload upload, const std::string& error)
{
    upload.ok = false;
    upload.error = error;
    return upload;
}

} // namespace

Upload parseEPGUpload(const std::string& contentType, const std::string& body)
{
    Upload upload;
    if (contentType.rfind("multipart/form-data", 0) != 0)
        return refused(upload, "not multipart/form-data");
    upload.boundary = boundaryOf(contentType);
    if (upload.boundary.empty())
        return refused(upload, "no boundary");
    const std::string opening = "--" + upload.boundary + "\r\n";
    if (body.compare(0, opening.size(), opening) != 0)
        return refused(upload, "body does not start with the boundary");
    const auto contentStart = body.find("\r\n\r\n", opening.size());
    const auto closing = body.rfind("--" + upload.boundary + "--");
    if (contentStart == std::string::npos || closing == std::string::npos || closing < contentStart + 4)
        return refused(upload, "incomplete multipart body");
    std::string_view document(body.data() + contentStart + 4, closing - contentStart - 4);
    if (document.size() >= 2 && document.substr(document.size() - 2) == "\r\n")
        document.remove_suffix(2);

    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_buffer(document.data(), document.size());
    if (!parsed)
        return refused(upload, std::string("epg document: ") + parsed.description());
    const pugi::xml_node epg = xml.child("epg");
    if (!epg)
        return refused(upload, "no epg element");
    for (const pugi::xml_node programme : epg.children("programme")) {
        std::vector<std::string> row;
        for (const std::string& column : programmeColumns()) {
            if (column == "start" || column == "stop" || column == "channel")
                row.emplace_back(programme.attribute(column.c_str()).value());
            else
                row.emplace_back(programme.child(column.c_str()).child_value());
        }
        upload.programmes.push_back(std::move(row));
    }
    upload.ok = true;
    return upload;
}

} // namespace standin
