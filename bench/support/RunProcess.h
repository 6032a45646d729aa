#pragma once

#include <string>
#include <vector>

namespace orvex::bench {

// How one child process ran.
struct TRun {
    bool Ok = false; // exited with 0
    double Seconds = 0;
    double CPUSeconds = 0;
    double PeakMB = 0;
    std::string Output;
};

// Runs args (the program searched in PATH) as a child process and waits for it: wall and CPU time, peak memory and
// its standard output, kept when keepOutput, or written to outputFile when one is given. Each child has its own
// peak memory, so the figures of several runs never mix.
TRun RunProcess(const std::vector<std::string>& args, bool keepOutput = true, const std::string& outputFile = {});

} // namespace orvex::bench
