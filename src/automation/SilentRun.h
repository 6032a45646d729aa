#pragma once

#include "core/EventLoop.h"
#include "core/Jobs.h"

namespace orvex {

// The silent-run state machine on the main loop: grab, import or wake-up, then the end action and the request
// to end the program.
class TSilentRun {
public:
    TSilentRun(IEventLoop& loop, const TJobList& jobs);
    ~TSilentRun();

    // Start the run of the current run mode; false means the program ends at once.
    bool SilentGrabEPG();
    bool SilentImportEPG();
    void InitializeSuspendTimer();

private:
    IEventLoop& FLoop;
    const TJobList& FJobs;
};

} // namespace orvex
