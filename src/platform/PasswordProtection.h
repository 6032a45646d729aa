#pragma once

#include <optional>
#include <string>

namespace orvex::platform {

// Protects secrets stored in Config.ini with AES-256-GCM under a per-user key file (mode 0600) in
// $XDG_CONFIG_HOME/orvex/ (else ~/.config/orvex/). The stored text is "ORVEXPROT1:" + base64.
// Protect of the empty text is the empty text. A missing key file is created (exclusive temporary file, 0600,
// synced, then moved into place without replacing one that another process made first); a key file that is
// short, unreadable, not the user's own or readable by others is never used nor replaced.
// Both return nothing, with the reason in *error, when the key cannot be used or the text cannot be turned.
std::optional<std::string> protectPassword(const std::string& clearText, std::string* error = nullptr);
// Text without the mark is a clear-text password from an old file and is returned as it is; a marked text that
// does not decrypt (other user's key, tampering, malformed text) gives nothing.
std::optional<std::string> unprotectPassword(const std::string& storedText, std::string* error = nullptr);
bool isProtectedPassword(const std::string& storedText);

} // namespace orvex::platform
