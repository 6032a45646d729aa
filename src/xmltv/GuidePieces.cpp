/*
 * Finds, by scanning bytes without a parser, the two things needed to cut a guide into pieces: the
 * opening up to the root start tag, and the places where a programme element starts.
 * findGuideOpening steps over white space, declarations, comments and the document type until it
 * meets the root tag, and gives up on anything it cannot place. findPieceCut is a plain text
 * search that knows nothing of comments or CDATA sections. Neither keeps any state.
 */
#include "xmltv/GuidePieces.h"

namespace orvex {

namespace {

bool isNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// The end of a construct that ends with terminator, from at; npos when head ends before it.
std::size_t skipPast(std::string_view head, std::size_t at, std::string_view terminator)
{
    const std::size_t found = head.find(terminator, at);
    return found == std::string_view::npos ? found : found + terminator.size();
}

// The end of a tag's or declaration's ">" from at, outside quoted values; npos when head ends before it.
std::size_t skipTag(std::string_view head, std::size_t at, bool stopAtBracket)
{
    // Holds the quote character that opened the current value, or 0 outside values. In <tv
    // a="x>y"> the first ">" is passed over because quote is still set.
    char quote = 0;
    for (; at < head.size(); ++at) {
        const char c = head[at];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return at + 1;
        } else if (c == '[' && stopAtBracket) {
            // A "[" opens the internal subset of a document type; npos makes findGuideOpening
            // return no opening.
            return std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::optional<GuideOpening> findGuideOpening(std::string_view head)
{
    std::size_t at = 0;
    if (head.substr(0, 3) == "\xEF\xBB\xBF")
        at = 3;
    while (at < head.size()) {
        const char c = head[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
            continue;
        }
        // The second test guarantees that rest[1] exists below.
        if (c != '<' || at + 1 >= head.size())
            return std::nullopt;
        const std::string_view rest = head.substr(at);
        if (rest.substr(0, 2) == "<?")
            at = skipPast(head, at + 2, "?>");
        else if (rest.substr(0, 4) == "<!--")
            at = skipPast(head, at + 4, "-->");
        else if (rest.substr(0, 9) == "<!DOCTYPE")
            at = skipTag(head, at + 9, true);
        else if (rest[1] == '!')
            return std::nullopt;
        else
            break;
        if (at == std::string_view::npos)
            return std::nullopt;
    }
    if (at >= head.size())
        return std::nullopt;
    std::size_t nameEnd = at + 1;
    while (nameEnd < head.size() && !isNameEnd(head[nameEnd]))
        ++nameEnd;
    const std::size_t end = skipTag(head, nameEnd, false);
    // With <tv> at 0, nameEnd is 3, end is 4 and head[2] is "v". With <tv/>, end is 5 and head[3]
    // is "/", so the root is empty and there is nothing to cut.
    if (nameEnd == at + 1 || end == std::string_view::npos || head[end - 2] == '/')
        return std::nullopt;
    return GuideOpening{end, std::string(head.substr(at + 1, nameEnd - at - 1))};
}

std::size_t findPieceCut(std::string_view bytes, std::size_t from)
{
    constexpr std::string_view kTag = "<programme";
    for (std::size_t at = bytes.find(kTag, from); at != std::string_view::npos; at = bytes.find(kTag, at + 1)) {
        // The byte after the name must be present: it tells <programme from a longer name, and a
        // match that ends exactly at the end of bytes is not accepted.
        if (at + kTag.size() < bytes.size() && isNameEnd(bytes[at + kTag.size()]))
            return at;
    }
    return std::string_view::npos;
}

} // namespace orvex
