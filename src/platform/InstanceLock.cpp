#include "platform/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace orvex::platform {

namespace {

std::string sessionFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return std::string(runtime) + "/";
    return "/tmp/";
}

std::string sessionLockName(const std::string& name)
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime)
        return name;
    return name + "-" + std::to_string(getuid());
}

} // namespace

InstanceLock::InstanceLock(const std::string& folder, const std::string& name)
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
    m_fd = fd;
}

InstanceLock::InstanceLock(const std::string& name) : InstanceLock(sessionFolder(), sessionLockName(name)) {}

InstanceLock::~InstanceLock()
{
    if (m_fd >= 0)
        close(m_fd);
}

} // namespace orvex::platform
