#include "text/Trim.h"

namespace orvex::text {

namespace {

template <typename TTrimmed> std::string_view TrimIf(std::string_view s, TTrimmed trimmed)
{
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && trimmed(s[begin]))
        ++begin;
    while (end > begin && trimmed(s[end - 1]))
        --end;
    return s.substr(begin, end - begin);
}

} // namespace

std::string_view TrimSpaces(std::string_view s)
{
    return TrimIf(s, [](char c) { return c == ' '; });
}

std::string_view TrimBlanks(std::string_view s)
{
    return TrimIf(s, [](char c) { return c == ' ' || c == '\t'; });
}

std::string_view TrimXmlWhitespace(std::string_view s)
{
    return TrimIf(s, IsXmlWhitespace);
}

std::string_view TrimSpaceAndControls(std::string_view s)
{
    return TrimIf(s, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

} // namespace orvex::text
