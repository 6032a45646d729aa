#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvex::text {

// Standard base64 (RFC 4648 alphabet, "=" padding, no line breaks), done by OpenSSL; "" for data beyond what
// OpenSSL takes in one call (about 1.6 GB).
std::string base64Encode(std::string_view data);
// The bytes of a padded base64 text; nullopt for anything else (a length that is not a multiple of four, a
// character outside the alphabet, white space, "=" other than one or two at the end).
std::optional<std::string> base64Decode(std::string_view text);

} // namespace orvex::text
