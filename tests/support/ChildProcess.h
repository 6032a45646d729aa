#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace orvex::test {

// Starts args[0] (looked up in PATH) with the arguments of args and the given environment (nullptr: this
// process's). Throws std::runtime_error when it cannot be started.
pid_t spawnProcess(const std::vector<std::string>& args, char* const* environment, posix_spawn_file_actions_t* actions);
// The exit code (128 + signal number after a signal, -1 when it cannot be waited for) once the process has ended;
// nullopt when it still runs at timeout.
std::optional<int> waitForProcess(pid_t pid, std::chrono::milliseconds timeout);
// SIGTERM, then SIGKILL when it has not ended within a few seconds; reaps it. Nothing for pid <= 0.
void stopProcess(pid_t pid);

} // namespace orvex::test
