#include "support/ChildProcess.h"

#include <signal.h>
#include <sys/wait.h>

#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace orvex::test {

namespace {

// Children still running when a test aborts (a failed sanitizer check, a crash) would outlive it and keep ctest
// waiting on the output they inherited, so a fatal signal takes them down first.
std::array<std::atomic<pid_t>, 256> runningChildren{};

void killRunningChildren(int signalNumber)
{
    for (auto& child : runningChildren) {
        const pid_t pid = child.load();
        if (pid > 0)
            kill(pid, SIGKILL);
    }
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

void rememberChild(pid_t pid)
{
    static std::once_flag handlerInstalled;
    // Only SIGABRT: the sanitizers report a crash on their own handlers and then abort.
    std::call_once(handlerInstalled, [] { signal(SIGABRT, killRunningChildren); });
    for (auto& child : runningChildren) {
        pid_t empty = 0;
        if (child.compare_exchange_strong(empty, pid))
            return;
    }
}

void forgetChild(pid_t pid)
{
    for (auto& child : runningChildren) {
        pid_t expected = pid;
        if (child.compare_exchange_strong(expected, 0))
            return;
    }
}

} // namespace

pid_t spawnProcess(const std::vector<std::string>& args, char* const* environment, posix_spawn_file_actions_t* actions)
{
    std::vector<std::string> all = args;
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int err = posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environment ? environment : environ);
    if (err != 0)
        throw std::runtime_error("cannot start " + args[0] + ": " + std::strerror(err));
    rememberChild(pid);
    return pid;
}

std::optional<int> waitForProcess(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            forgetChild(pid);
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (r < 0)
            return -1;
        if (std::chrono::steady_clock::now() >= end)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void stopProcess(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (!waitForProcess(pid, std::chrono::seconds(5))) {
        kill(pid, SIGKILL);
        waitForProcess(pid, std::chrono::seconds(5));
    }
}

} // namespace orvex::test
