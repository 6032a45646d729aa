#include "grab/GrabThread.h"

#include "core/Folders.h"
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
        RunError().Set(TRunError::FileNotFound);
        OutputLine("ERROR-File not found: " + Command());
        return;
    }
    try {
        RunProgram();
        OutputLine("Finished: " + Command());
    } catch (const std::exception&) {
        OutputLine("Running: " + Command());
        OutputLine("  produced an error");
        RunError().SetIfNone(TRunError::GrabberFailed);
    }
}

void TGrabThread::RunProgram()
{
    // The grabber runs at this worker's low priority.
    const platform::TStartedProcess started =
        platform::StartProcess(ExecuteFile, ParamString, WorkingDirectory, platform::CurrentThreadNiceness());
    if (started.Pid < 0) {
        OutputLine("ERROR-Failed to launch: " + Command());
        RunError().Set(TRunError::GrabberNotStarted);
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

} // namespace orvex
