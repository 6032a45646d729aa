#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvex {

// Small text helpers of the formatter; none of them allocates more than its result.

// s without leading and trailing blanks and control characters.
std::string Strip(std::string_view s);
std::string_view StripView(std::string_view s);
// Equality ignoring the case of the letters A-Z only.
bool SameTextAZ(std::string_view a, std::string_view b);
// A decimal integer with an optional sign and nothing else (no blanks); false on anything else or overflow.
bool TryReadInt64(std::string_view s, std::int64_t& value);

} // namespace orvex
