#pragma once

#include <string>

namespace orvex::platform {

// Protects secrets stored in Config.ini with AES-256-GCM under a per-user key file (mode 0600) in
// $XDG_CONFIG_HOME/orvex/ (else ~/.config/orvex/). The stored text is "ORVEXPROT1:" + base64.
// Protect of the empty text is the empty text.
std::string ProtectPassword(const std::string& clearText);
// Text without the mark is a clear-text password from an old file and is returned as it is;
// a marked text that does not decrypt (other user's key, tampering) gives the empty text.
std::string UnprotectPassword(const std::string& storedText);
bool IsProtectedPassword(const std::string& storedText);

} // namespace orvex::platform
