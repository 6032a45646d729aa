#include "platform/UserFolders.h"

#include <unistd.h>

#include <cstdlib>

namespace orvex::platform {

std::string UserConfigFolder()
{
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

std::string SystemdUserUnitFolder()
{
    const std::string config = UserConfigFolder();
    return config.empty() ? std::string() : config + "systemd/user/";
}

std::string UserRuntimeFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        std::string folder(runtime);
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        return folder;
    }
    return "/run/user/" + std::to_string(getuid());
}

} // namespace orvex::platform
