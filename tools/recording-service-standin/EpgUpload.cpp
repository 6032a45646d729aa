/*
 * Turns a posted multipart body into one row of fields per programme element. parseEPGUpload
 * checks the layout step by step, cuts out the XML between the part's headers and the closing
 * boundary, lets pugixml parse it and has appendFields add the rows. A failed step goes through
 * refuse, which leaves ok false and names the reason. The rows are views into the parsed text, so
 * the document, and body too when parsed in place, must stay unchanged while they are used.
 */
#include "EpgUpload.h"

namespace standin {

namespace {

// Empty when no boundary is given. From boundary="B"; charset=x it returns B: the text is cut at
// the semicolon, then loses one pair of quotes.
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

void refuse(Upload& upload, const std::string& error)
{
    upload.ok = false;
    upload.error = error;
}

// Whether two names are equal: an inline loop, as a call to strcmp costs more than these short names' bytes.
bool sameName(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The column among kProgrammeColumns[from, to) that a name gives, or to for none.
std::size_t columnOf(const char* name, std::size_t from, std::size_t to)
{
    for (std::size_t column = from; column < to; ++column)
        if (sameName(name, kProgrammeColumns[column]))
            return column;
    return to;
}

// Appends a programme's fields in one pass over its attributes and children. Like attribute(name) and
// child(name).child_value(), the first attribute or child of a name counts and a missing one gives "".
void appendFields(const pugi::xml_node programme, std::vector<std::string_view>& fields)
{
    const std::size_t row = fields.size();
    // The new views start empty, so a column that is never found stays empty and the others keep
    // their place.
    fields.resize(row + kProgrammeColumns.size());
    // One bit per column: a repeated name is skipped even when the first value was empty.
    unsigned found = 0;
    for (pugi::xml_attribute attribute = programme.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const std::size_t column = columnOf(attribute.name(), 0, kAttributeColumns);
        if (column < kAttributeColumns && !(found & (1U << column))) {
            found |= 1U << column;
            fields[row + column] = attribute.value();
        }
    }
    for (pugi::xml_node child = programme.first_child(); child; child = child.next_sibling()) {
        // Children are matched from column 3 on, so a child called start cannot fill the
        // attribute's column.
        const std::size_t column = columnOf(child.name(), kAttributeColumns, kProgrammeColumns.size());
        if (column < kProgrammeColumns.size() && !(found & (1U << column))) {
            found |= 1U << column;
            fields[row + column] = child.child_value();
        }
    }
}

} // namespace

void parseEPGUpload(const std::string& contentType, std::string& body, bool keepBody, Upload& upload)
{
    upload.ok = false;
    upload.fields.clear();
    if (contentType.rfind("multipart/form-data", 0) != 0)
        return refuse(upload, "not multipart/form-data");
    upload.boundary = boundaryOf(contentType);
    if (upload.boundary.empty())
        return refuse(upload, "no boundary");
    const std::string opening = "--" + upload.boundary + "\r\n";
    if (body.compare(0, opening.size(), opening) != 0)
        return refuse(upload, "body does not start with the boundary");
    const auto contentStart = body.find("\r\n\r\n", opening.size());
    // The last match counts, so the same text inside the document does not cut it short.
    const auto closing = body.rfind("--" + upload.boundary + "--");
    // The last test keeps the subtraction for size from wrapping around when the closing boundary
    // lies before the content.
    if (contentStart == std::string::npos || closing == std::string::npos || closing < contentStart + 4)
        return refuse(upload, "incomplete multipart body");
    char* document = body.data() + contentStart + 4;
    std::size_t size = closing - contentStart - 4;
    if (size >= 2 && document[size - 2] == '\r' && document[size - 1] == '\n')
        size -= 2;

    // load_buffer parses a copy, which leaves body fit to be stored as posted.
    const pugi::xml_parse_result parsed =
        keepBody ? upload.document.load_buffer(document, size) : upload.document.load_buffer_inplace(document, size);
    if (!parsed)
        return refuse(upload, std::string("epg document: ") + parsed.description());
    const pugi::xml_node epg = upload.document.child("epg");
    if (!epg)
        return refuse(upload, "no epg element");
    for (const pugi::xml_node programme : epg.children("programme"))
        appendFields(programme, upload.fields);
    upload.ok = true;
}

} // namespace standin
