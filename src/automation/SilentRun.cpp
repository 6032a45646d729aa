#include "automation/SilentRun.h"

#include "core/Log.h"

namespace orvex {

TSilentRun::TSilentRun(IEventLoop& loop, const TJobList& jobs) : FLoop(loop), FJobs(jobs) {}

TSilentRun::~TSilentRun() = default;

bool TSilentRun::SilentGrabEPG()
{
    AddToLog("ERROR: Grabbing is not available in this build");
    return false;
}

bool TSilentRun::SilentImportEPG()
{
    AddToLog("ERROR: Importing is not available in this build");
    return false;
}

void TSilentRun::InitializeSuspendTimer()
{
    FLoop.Quit();
}

} // namespace orvex
