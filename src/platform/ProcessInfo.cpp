#include "platform/ProcessInfo.h"

#include "platform/Platform.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <thread>

namespace orvex::platform {

std::string executableFileName()
{
    const std::string path = executablePath();
    return path.substr(path.rfind('/') + 1);
}

int currentThreadNiceness()
{
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
    return errno == 0 ? nice : 0;
}

void reapInBackground(pid_t pid)
{
    if (pid > 0)
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

} // namespace orvex::platform
