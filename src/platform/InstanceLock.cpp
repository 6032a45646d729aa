#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace orvex::platform {

namespace {

std::string SessionFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/";
    return "/tmp/";
}

std::string SessionLockName(const std::string& name)
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return name;
    return name + "-" + std::to_string(getuid());
}

} // namespace

TInstanceLock::TInstanceLock(const std::string& folder, const std::string& name)
{
    // Read-only is enough for flock, so users who share a data folder can all open a lock file one of them made.
    const std::string fileName = folder + name + ".lock";
    const int fd = open(fileName.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0)
        return;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return;
    }
    FFd = fd;
}

TInstanceLock::TInstanceLock(const std::string& name) : TInstanceLock(SessionFolder(), SessionLockName(name)) {}

TInstanceLock::~TInstanceLock()
{
    if (FFd >= 0)
        close(FFd);
}

} // namespace orvex::platform
