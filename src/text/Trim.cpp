#include "text/Trim.h"

namespace orvex::text {

namespace {

template <typename TTrimmed> std::string_view trimIf(std::string_view s, TTrimmed trimmed)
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

std::string_view trimSpaces(std::string_view s)
{
    return trimIf(s, [](char c) { return c == ' '; });
}

std::string_view trimBlanks(std::string_view s)
{
    return trimIf(s, [](char c) { return c == ' ' || c == '\t'; });
}

std::string_view trimXmlWhitespace(std::string_view s)
{
    return trimIf(s, isXmlWhitespace);
}

std::string_view trimSpaceAndControls(std::string_view s)
{
    return trimIf(s, [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

} // namespace orvex::text
