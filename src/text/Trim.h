#pragma once

#include <string_view>

namespace orvex::text {

// The text without the leading and trailing characters named by each function's name; nothing else is removed.
// The result views the argument's characters.

// Spaces (' ') only.
std::string_view trimSpaces(std::string_view s);
// Blanks: spaces and horizontal tabs.
std::string_view trimBlanks(std::string_view s);
// XML white space: space, tab, carriage return and line feed.
std::string_view trimXmlWhitespace(std::string_view s);
// Every byte up to and including ' ': the space and all control characters.
std::string_view trimSpaceAndControls(std::string_view s);

// Inline: the readers ask it of every byte of the white space between elements.
inline bool isXmlWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace orvex::text
