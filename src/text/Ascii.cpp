#include "text/Ascii.h"

#include <algorithm>

namespace orvex::text {

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperAscii(std::string_view s)
{
    std::string upper(s);
    for (char& c : upper)
        c = UpperAscii(c);
    return upper;
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

} // namespace orvex::text
