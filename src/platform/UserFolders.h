#pragma once

#include <string>

namespace orvex::platform {

// $XDG_CONFIG_HOME, else $HOME/.config; ends with "/". Empty when neither variable is set.
std::string UserConfigFolder();
// Where systemd looks for the current user's own units: UserConfigFolder() + "systemd/user/"; empty when the
// configuration folder is unknown.
std::string SystemdUserUnitFolder();

} // namespace orvex::platform
