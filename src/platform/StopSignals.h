#pragma once

#include <string>

namespace orvex::platform {

// SIGTERM and SIGINT as stop requests for a main loop: while the object lives, their handler only writes the
// signal's number into a pipe (async-signal-safe), and the loop watches the pipe's read end and stops the run at
// its own pace. The previous handlers come back on destruction. One object at a time.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The read end to watch; -1 when the pipe could not be made (the signals then keep their old handlers).
    int readFd() const { return m_readFd; }
    // The next signal that arrived, 0 when none is waiting; never blocks.
    int take();

private:
    int m_readFd = -1;
    int m_writeFd = -1;
};

// "SIGTERM", "SIGINT", ... ; "signal <n>" for one without a name.
std::string signalName(int signal);

} // namespace orvex::platform
