#include "text/Integers.h"

#include "text/Trim.h"

#include <charconv>
#include <limits>

namespace orvex::text {

bool tryStrToInt64(std::string_view text, std::int64_t& value)
{
    std::string_view digits = trimXmlWhitespace(text);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        if (!digits.empty() && digits.front() == '-')
            return false;
    }
    if (digits.empty())
        return false;
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    if (error != std::errc() || end != digits.data() + digits.size())
        return false;
    value = parsed;
    return true;
}

bool tryStrToInt(std::string_view text, int& value)
{
    std::int64_t wide = 0;
    if (!tryStrToInt64(text, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(wide);
    return true;
}

} // namespace orvex::text
