#pragma once

#include "core/Worker.h"

#include <chrono>
#include <string>

namespace orvex {

// Scheduling priority of grab and download workers: the lowest of the worker scale.
inline constexpr int kGrabPriority = 1;

// Runs a job's grabber program and waits until it has ended or the worker is asked to stop (the program is then
// left running). The program's exit code is not looked at. Reports "Running: ", "Finished: " and the error lines;
// its result is FileNotFound (program missing), GrabberNotStarted or GrabberFailed (any other failure while no code
// was set).
class TGrabThread : public TVisualThread {
public:
    static constexpr std::chrono::milliseconds kDefaultPollInterval{1000};

    // grabber is the job's grabber text (made absolute against the data folder when the work starts); parameters
    // are split into arguments by shell-word rules, without a shell; an empty workingDirectory keeps ours.
    TGrabThread(IProgressReporter& reporter, std::string grabber, std::string parameters, std::string workingDirectory);

    // How often the program's end is checked.
    void SetPollInterval(std::chrono::milliseconds interval) { FPollInterval = interval; }

    std::string ExecuteFile;
    std::string ParamString;
    std::string WorkingDirectory;

protected:
    void Execute() override;

private:
    std::string Command() const { return ExecuteFile + " " + ParamString; }
    void RunProgram();

    std::chrono::milliseconds FPollInterval = kDefaultPollInterval;
};

} // namespace orvex
