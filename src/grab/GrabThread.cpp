#include "grab/GrabThread.h"

#include "core/Folders.h"
#include "core/RunError.h"
#include "grab/SilentReporter.h"
#include "platform/Platform.h"
#include "platform/Process.h"
#include "platform/ProcessInfo.h"

#include <stdexcept>
#include <thread>

namespace orvex {

TGrabThread::TGrabThread(IProgressReporter& reporter, std::string grabber, std::string parameters,
                         std::string workingDirectory)
    : TVisualThread(reporter, kGrabPriority),
      ExecuteFile(std::move(grabber)),
      ParamString(std::move(parameters)),
      WorkingDirectory(std::move(workingDirectory))
{
}

void TGrabThread::Execute()
{
    ExecuteFile = ExpandDataRelative(ExecuteFile);
    OutputLine("Running: " + Command());
    if (!platform::FileExists(ExecuteFile)) {
        RunErrorCode = 15;
        OutputLine("ERROR-File not found: " + Command());
        return;
    }
    try {
        RunProgram();
        OutputLine("Finished: " + Command());
    } catch (const std::exception&) {
        OutputLine("Running: " + Command());
        OutputLine("  produced an error");
        int none = 0;
        RunErrorCode.compare_exchange_strong(none, 13);
    }
}

void TGrabThread::RunProgram()
{
    // The grabber runs at this worker's low priority.
    const platform::TStartedProcess started =
        platform::StartProcess(ExecuteFile, ParamString, WorkingDirectory, platform::CurrentThreadNiceness());
    if (started.Pid < 0) {
        OutputLine("ERROR-Failed to launch: " + Command());
        RunErrorCode = 12;
        throw std::runtime_error(started.ErrorText);
    }
    while (platform::PollProcess(started.Pid).Running) {
        if (Terminated()) {
            platform::ReapInBackground(started.Pid);
            return;
        }
        std::this_thread::sleep_for(FPollInterval);
    }
}

TSilentGrabThread::TSilentGrabThread(std::string grabber, std::string parameters, std::string workingDirectory)
    : TGrabThread(SilentReporter(), std::move(grabber), std::move(parameters), std::move(workingDirectory))
{
}

} // namespace orvex
