#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvex::platform {

// Splits a parameter text into arguments by POSIX shell-word rules (blanks separate, single and double quotes,
// backslash escapes) without any expansion. nullopt for an unterminated quote.
std::optional<std::vector<std::string>> splitShellWords(const std::string& text);

struct StartedProcess {
    pid_t pid = -1;
    int error = 0;         // errno of the failed start, 0 on success
    std::string errorText; // strerror of Error
    int stdErr = -1;       // read end of the child's standard error (StartWatchedProcess only); the caller closes it
};

// Starts program with the arguments split from parameters, no shell in between, in workingDirectory when
// not empty, with the given niceness; standard output and error go to /dev/null unless keepOutput.
StartedProcess startProcess(const std::string& program, const std::string& parameters,
                            const std::string& workingDirectory, int niceness = 0, bool keepOutput = false);

// Result of polling a started process.
struct ProcessState {
    bool running = true;
    int exitCode = 0; // 128 + the signal when a signal ended it; -1 when the status could not be had
    int signal = 0;   // the signal that ended it, 0 when it exited
};
ProcessState pollProcess(pid_t pid);
// Waits until the process has ended.
ProcessState waitProcess(pid_t pid);

// A descriptor that becomes readable once a started child process has ended, so that a main loop can wait for the
// end instead of polling; the child is still reaped with PollProcess. Where the system offers none (Linux before
// 5.3), valid() is false and the caller polls.
class ProcessEndWatch {
public:
    explicit ProcessEndWatch(pid_t pid);
    ~ProcessEndWatch();
    ProcessEndWatch(const ProcessEndWatch&) = delete;
    ProcessEndWatch& operator=(const ProcessEndWatch&) = delete;

    bool valid() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }

private:
    int m_fd = -1;
};

// Starts program like StartProcess, as the leader of a process group of its own, with standard input and output on
// /dev/null and standard error on a pipe (StdErr), so it can be watched and ended with everything it started.
StartedProcess startWatchedProcess(const std::string& program, const std::string& parameters,
                                   const std::string& workingDirectory, int niceness = 0);
// Waits up to timeoutMs for data on fd and appends what there is; false once the writers have closed it.
bool readPipe(int fd, std::string& out, int timeoutMs);
// Kills the process group that pid leads (SIGKILL).
void killProcessGroup(pid_t pid);

// Starts program with ready-made arguments (no splitting); same results as StartProcess.
StartedProcess startProcessArgs(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workingDirectory, int niceness = 0, bool keepOutput = false);
// Starts a program that nobody waits for (it is reaped at once); false when it could not be started.
bool startProcessDetached(const std::string& program, const std::vector<std::string>& args);

} // namespace orvex::platform
