#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvex::text {

// Case folding of the letters A-Z only, as settings names, file names and XML names are compared; every other
// byte, UTF-8 included, stays as it is.
// Both are inline: names are compared for every element and attribute of a guide.
inline char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
std::string upperAscii(std::string_view s);
// Whether a and b are the same ignoring the case of A-Z.
inline bool sameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperAscii(a[i]) != upperAscii(b[i]))
            return false;
    return true;
}

// Appends byte as "\xHH" with upper-case hex digits.
void appendHexEscape(std::string& out, unsigned char byte);
// Appends byte as an escape that shows it in a line of text: "\r", "\n" and "\t" by name, any other as "\xHH".
void appendByteEscape(std::string& out, unsigned char byte);

} // namespace orvex::text
