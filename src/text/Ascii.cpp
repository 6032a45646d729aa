#include "text/Ascii.h"

namespace orvex::text {

std::string upperAscii(std::string_view s)
{
    std::string upper(s);
    for (char& c : upper)
        c = upperAscii(c);
    return upper;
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
