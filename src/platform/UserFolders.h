#pragma once

#include <string>

namespace orvex::platform {

// $XDG_CONFIG_HOME, else $HOME/.config; ends with "/". Empty when neither variable is set.
std::string userConfigFolder();
// Where systemd looks for the current user's own units: userConfigFolder() + "systemd/user/"; empty when the
// configuration folder is unknown.
std::string systemdUserUnitFolder();
// The current user's runtime folder, where the session bus lives: $XDG_RUNTIME_DIR when it is an absolute path,
// else /run/user/<uid> (where systemd-logind makes it); without a trailing "/".
std::string userRuntimeFolder();

} // namespace orvex::platform
