#pragma once

#include <string>
#include <string_view>

namespace orvex::text {

// text with the password of every URL in it ("scheme://user:password@host") shown as "user:***@"; a URL without a
// password, and all other text, stays as it is. For every line that shows a URL to people (LOG, e-mail, dialog).
std::string hideUrlPasswords(std::string_view text);

} // namespace orvex::text
