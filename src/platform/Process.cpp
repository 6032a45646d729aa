#include "platform/Process.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace orvex::platform {

std::optional<std::vector<std::string>> splitShellWords(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\n') {
            if (inWord)
                words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else if (c == '\\') {
            if (i + 1 < text.size())
                word += text[++i];
            inWord = true;
        } else if (c == '\'') {
            const size_t end = text.find('\'', i + 1);
            if (end == std::string::npos)
                return std::nullopt;
            word.append(text, i + 1, end - i - 1);
            i = end;
            inWord = true;
        } else if (c == '"') {
            size_t j = i + 1;
            for (; j < text.size() && text[j] != '"'; ++j) {
                // Inside double quotes a backslash only escapes the characters that keep their meaning there.
                if (text[j] == '\\' && j + 1 < text.size() && std::strchr("\\\"$`\n", text[j + 1]))
                    ++j;
                word += text[j];
            }
            if (j >= text.size())
                return std::nullopt;
            i = j;
            inWord = true;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(std::move(word));
    return words;
}

namespace {

enum class Output { DevNull, Keep, Watched };

StartedProcess startChild(const std::string& program, const std::vector<std::string>& args,
                          const std::string& workingDirectory, int niceness, Output output)
{
    StartedProcess result;
    int errPipe[2] = {-1, -1};
    if (output == Output::Watched && pipe2(errPipe, O_CLOEXEC) != 0) {
        result.error = errno;
        result.errorText = std::strerror(result.error);
        return result;
    }
    const auto closeErrPipe = [&] {
        for (int& fd : errPipe)
            if (fd >= 0) {
                close(fd);
                fd = -1;
            }
    };
    std::vector<std::string> argvStrings;
    argvStrings.push_back(program);
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argvStrings)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child reports a failed chdir or exec through this pipe; a successful exec closes it.
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        result.error = errno;
        result.errorText = std::strerror(result.error);
        closeErrPipe();
        return result;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        result.error = errno;
        result.errorText = std::strerror(result.error);
        close(pipeFds[0]);
        close(pipeFds[1]);
        closeErrPipe();
        return result;
    }
    if (pid == 0) {
        close(pipeFds[0]);
        if (output == Output::Watched)
            setpgid(0, 0);
        if (output != Output::Keep) {
            const int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
                dup2(output == Output::Watched ? errPipe[1] : devNull, STDERR_FILENO);
            }
        }
        if (niceness > 0)
            setpriority(PRIO_PROCESS, 0, niceness);
        // Sockets and files of other threads must not stay open in a long-running child.
        close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        int err = 0;
        if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0)
            err = errno;
        if (err == 0) {
            if (program.find('/') != std::string::npos)
                execv(program.c_str(), argv.data());
            else
                execvp(program.c_str(), argv.data());
            err = errno;
        }
        (void)!write(pipeFds[1], &err, sizeof err);
        _exit(127);
    }
    close(pipeFds[1]);
    if (output == Output::Watched) {
        // Also here, so the group exists before anyone may signal it.
        setpgid(pid, pid);
        close(errPipe[1]);
        errPipe[1] = -1;
    }
    int childErr = 0;
    ssize_t n;
    do {
        n = read(pipeFds[0], &childErr, sizeof childErr);
    } while (n < 0 && errno == EINTR);
    close(pipeFds[0]);
    if (n == static_cast<ssize_t>(sizeof childErr)) {
        waitpid(pid, nullptr, 0);
        result.error = childErr;
        result.errorText = std::strerror(childErr);
        closeErrPipe();
        return result;
    }
    result.pid = pid;
    result.stdErr = errPipe[0];
    return result;
}

// The parameters split as a shell splits them; an unterminated quote starts nothing.
StartedProcess startChildWithParameters(const std::string& program, const std::string& parameters,
                                        const std::string& workingDirectory, int niceness, Output output)
{
    const auto args = splitShellWords(parameters);
    if (!args) {
        StartedProcess result;
        result.error = EINVAL;
        result.errorText = "Unterminated quote in the parameters";
        return result;
    }
    return startChild(program, *args, workingDirectory, niceness, output);
}

// A child that died of a signal ends with 128 plus the signal's number, as a shell reports it.
void setEndStatus(ProcessState& state, int status)
{
    state.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    state.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

} // namespace

StartedProcess startProcessArgs(const std::string& program, const std::vector<std::string>& args,
                                const std::string& workingDirectory, int niceness, bool keepOutput)
{
    return startChild(program, args, workingDirectory, niceness, keepOutput ? Output::Keep : Output::DevNull);
}

StartedProcess startWatchedProcess(const std::string& program, const std::string& parameters,
                                   const std::string& workingDirectory, int niceness)
{
    return startChildWithParameters(program, parameters, workingDirectory, niceness, Output::Watched);
}

bool readPipe(int fd, std::string& out, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, timeoutMs);
    if (ready < 0)
        return errno == EINTR;
    if (ready == 0)
        return true;
    char buffer[65536];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0)
        return errno == EINTR || errno == EAGAIN;
    if (n == 0)
        return false;
    out.append(buffer, static_cast<std::size_t>(n));
    return true;
}

void killProcessGroup(pid_t pid)
{
    if (pid > 0)
        kill(-pid, SIGKILL);
}

ProcessState waitProcess(pid_t pid)
{
    ProcessState state;
    state.running = false;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid, &status, 0);
    } while (r < 0 && errno == EINTR);
    if (r != pid) {
        state.exitCode = -1;
        return state;
    }
    setEndStatus(state, status);
    return state;
}

StartedProcess startProcess(const std::string& program, const std::string& parameters,
                            const std::string& workingDirectory, int niceness, bool keepOutput)
{
    return startChildWithParameters(program, parameters, workingDirectory, niceness,
                                    keepOutput ? Output::Keep : Output::DevNull);
}

ProcessState pollProcess(pid_t pid)
{
    ProcessState state;
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == 0)
        return state;
    state.running = false;
    if (r == pid) {
        setEndStatus(state, status);
    } else {
        state.exitCode = -1;
    }
    return state;
}

ProcessEndWatch::ProcessEndWatch(pid_t pid)
{
#ifdef SYS_pidfd_open
    // A process descriptor is closed on exec by the kernel itself.
    m_fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
#endif
}

ProcessEndWatch::~ProcessEndWatch()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool startProcessDetached(const std::string& program, const std::vector<std::string>& args)
{
    const StartedProcess started = startProcessArgs(program, args, {});
    if (started.pid < 0)
        return false;
    // Reap it in the background so a finished viewer leaves no zombie behind.
    std::thread([pid = started.pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

} // namespace orvex::platform
