#pragma once

#include <string>
#include <vector>

namespace orvex::bench {

// How one child process ran.
struct Run {
    bool ok = false; // exited with 0
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMB = 0;
    std::string output;
};

// Runs args (the program searched in PATH) as a child process and waits for it: wall and CPU time, peak memory and
// its standard output, kept when keepOutput, or written to outputFile when one is given. Each child has its own
// peak memory, so the figures of several runs never mix.
Run runProcess(const std::vector<std::string>& args, bool keepOutput = true, const std::string& outputFile = {});

} // namespace orvex::bench
