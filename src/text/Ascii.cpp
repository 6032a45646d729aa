#include "text/Ascii.h"

#include <algorithm>

namespace orvex::text {

char upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperAscii(std::string_view s)
{
    std::string upper(s);
    for (char& c : upper)
        c = upperAscii(c);
    return upper;
}

bool sameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

void appendHexEscape(std::string& out, unsigned char byte)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
}

void appendByteEscape(std::string& out, unsigned char byte)
{
    if (byte == '\r')
        out += "\\r";
    else if (byte == '\n')
        out += "\\n";
    else if (byte == '\t')
        out += "\\t";
    else
        appendHexEscape(out, byte);
}

} // namespace orvex::text
