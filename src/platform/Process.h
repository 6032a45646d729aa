#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvex::platform {

// Splits a parameter text into arguments by POSIX shell-word rules (blanks separate, single and double quotes,
// backslash escapes) without any expansion. nullopt for an unterminated quote.
std::optional<std::vector<std::string>> SplitShellWords(const std::string& text);

struct TStartedProcess {
    pid_t Pid = -1;
    int Error = 0;         // errno of the failed start, 0 on success
    std::string ErrorText; // strerror of Error
};

// Starts program with the arguments split from parameters, no shell in between, in workingDirectory when
// not empty, with the given niceness; standard output and error go to /dev/null unless keepOutput.
TStartedProcess StartProcess(const std::string& program, const std::string& parameters,
                             const std::string& workingDirectory, int niceness = 0, bool keepOutput = false);

// Result of polling a started process.
struct TProcessState {
    bool Running = true;
    int ExitCode = 0;
};
TProcessState PollProcess(pid_t pid);

// Starts program with ready-made arguments (no splitting); same results as StartProcess.
TStartedProcess StartProcessArgs(const std::string& program, const std::vector<std::string>& args,
                                 const std::string& workingDirectory, int niceness = 0, bool keepOutput = false);
// Starts a program that nobody waits for (it is reaped at once); false when it could not be started.
bool StartProcessDetached(const std::string& program, const std::vector<std::string>& args);

} // namespace orvex::platform
