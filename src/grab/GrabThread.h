#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include "core/Worker.h"

#include <chrono>
#include <string>

namespace orvex {

// Scheduling priority of grab and download workers: the lowest of the worker scale.
inline constexpr int kGrabPriority = 1;

// Runs a job's grabber program and waits until it has ended. A non-zero exit code still counts as success (a partial
// fetch is worth importing); the exit status and the last lines of the program's standard error follow its
// "Finished: " line. Past the time limit, or when the worker is asked to stop, the program is killed with its whole
// process group and the grab fails. Reports "Running: ", "Finished: " and the error lines, passwords of URLs
// hidden; its result is FileNotFound (program missing), GrabberNotStarted or GrabberFailed (any other failure while
// no code was set).
class GrabThread : public VisualThread {
public:
    static constexpr std::chrono::milliseconds kDefaultPollInterval{1000};

    // grabber is the job's grabber text (made absolute against the data folder when the work starts); parameters
    // are split into arguments by shell-word rules, without a shell; an empty workingDirectory keeps ours.
    GrabThread(IProgressReporter& reporter, std::string grabber, std::string parameters, std::string workingDirectory);

    // How often the program's end is checked.
    void setPollInterval(std::chrono::milliseconds interval) { m_pollInterval = interval; }

    std::string m_executeFile;
    std::string m_paramString;
    std::string m_workingDirectory;
    // Longest run of the program, from GrabberTimeLimit when the worker is made.
    std::chrono::milliseconds m_timeLimit;
    // Lines of standard error kept for the LOG.
    static constexpr std::size_t kStdErrLines = 20;

protected:
    void execute() override;

private:
    std::string command() const;
    void runProgram();

    std::chrono::milliseconds m_pollInterval = kDefaultPollInterval;
};

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
