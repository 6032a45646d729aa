/*
 * Runs a program in a child process and measures it: the child's standard output goes into a pipe
 * or a file, the parent reads the pipe to its end, then collects exit status, times and peak
 * memory.
 */
#include "support/RunProcess.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

namespace orvex::bench {

Run runProcess(const std::vector<std::string>& args, bool keepOutput, const std::string& outputFile)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const auto begin = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        // Takes standard output away from the pipe, so run.output stays empty when a file is
        // given.
        if (!outputFile.empty() && !std::freopen(outputFile.c_str(), "wb", stdout))
            _exit(126);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    // While the parent held this end open, read() would never report the end.
    close(out[1]);
    Run run;
    char buf[65536];
    ssize_t n;
    // Drained even when not kept, or a full pipe would block the child.
    while ((n = read(out[0], buf, sizeof buf)) > 0)
        if (keepOutput)
            run.output.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    // Gives the usage of this one child, not a sum over earlier ones.
    wait4(pid, &status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace orvex::bench
