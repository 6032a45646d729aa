#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace orvex {

// A text is not the number it should be; what() names the text ("'x' is not a valid integer value").
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace orvex

namespace orvex::text {

// The one reading of a decimal integer that both programs use for settings, fields and stored numbers: optional
// XML white space around an optional "+" or "-" and at least one digit, nothing else ("+-5", "5x", "" and " "
// are refused). False, with value unchanged, for anything else or a number out of range.
bool tryStrToInt64(std::string_view text, std::int64_t& value);
// As TryStrToInt64 for a number that fits 32 bits.
bool tryStrToInt(std::string_view text, int& value);

} // namespace orvex::text
