#include "text/UrlText.h"

#include <algorithm>

namespace orvex::text {

std::string hideUrlPasswords(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (std::size_t scheme; (scheme = text.find("://", pos)) != std::string_view::npos;) {
        const std::size_t start = scheme + 3;
        // The authority ends at the path, query, fragment or the end of the URL in the text.
        const std::size_t end = std::min(text.find_first_of("/?# \t\r\n\"'<>", start), text.size());
        const std::string_view authority = text.substr(start, end - start);
        const std::size_t at = authority.rfind('@');
        const std::size_t colon = at == std::string_view::npos ? at : authority.substr(0, at).find(':');
        out.append(text.substr(pos, start - pos));
        if (colon == std::string_view::npos) {
            out.append(authority);
        } else {
            out.append(authority.substr(0, colon + 1));
            out.append("***");
            out.append(authority.substr(at));
        }
        pos = end;
    }
    out.append(text.substr(pos));
    return out;
}

} // namespace orvex::text
