/*
 * Compares, parses and joins short texts, and keeps string slots for reuse after a list is
 * cleared.
 */
#include "format/FormatText.h"

#include <charconv>

namespace orvex {

bool SameTextAZ(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

bool TryReadInt64(std::string_view s, std::int64_t& value)
{
    // std::from_chars takes a minus but no plus, so one plus is dropped first; the inner check
    // stops "+-5" from being read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-')
            return false;
    }
    if (s.empty())
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size();
}

std::string& TTextList::NewItem()
{
    // Slots beyond FCount are left over from before a clear and are used again first. Growing the
    // vector invalidates references returned earlier.
    if (FCount == FItems.size())
        FItems.emplace_back();
    return FItems[FCount++];
}

void AppendJoined(std::string& out, const TTextList& list, std::string_view separator)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += separator;
        out += list[i];
    }
}

} // namespace orvex
