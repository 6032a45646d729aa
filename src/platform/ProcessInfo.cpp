/*
 * Looks up the executable's name and the calling thread's niceness, and reaps child processes on a
 * detached thread.
 */
#include "platform/ProcessInfo.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <thread>

namespace orvex::platform {

std::string ExecutableFileName()
{
    char buffer[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    const std::string path(buffer, static_cast<size_t>(length));
    return path.substr(path.rfind('/') + 1);
}

int CurrentThreadNiceness()
{
    // -1 is also a valid niceness, so only errno, cleared beforehand, can reveal a failure.
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    return errno == 0 ? nice : 0;
}

void ReapInBackground(pid_t pid)
{
    // waitpid would take 0 or -1 as a request for other children and steal their status.
    if (pid > 0)
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

} // namespace orvex::platform
