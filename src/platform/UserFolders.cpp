/*
 * Works out the current user's configuration, systemd unit and runtime folders from the
 * environment, without checking that they exist.
 */
#include "platform/UserFolders.h"

#include <unistd.h>

#include <cstdlib>

namespace orvex::platform {

std::string userConfigFolder()
{
    // A relative value is ignored like an unset one, and HOME decides instead.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config == '/') {
        std::string folder(config);
        return folder.back() == '/' ? folder : folder + "/";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::string folder(home);
        return (folder.back() == '/' ? folder : folder + "/") + ".config/";
    }
    return {};
}

std::string systemdUserUnitFolder()
{
    const std::string config = userConfigFolder();
    return config.empty() ? std::string() : config + "systemd/user/";
}

std::string userRuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        std::string folder(runtime);
        // Stops at one character so that "/" stays the root instead of becoming empty.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    }
    return "/run/user/" + std::to_string(getuid());
}

} // namespace orvex::platform
