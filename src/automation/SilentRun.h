#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventLoop.h"
#include "core/Jobs.h"
#include "core/RunError.h"
#include "core/Worker.h"
#include "grab/GrabRun.h"
#include "pairing/ChannelLists.h"

namespace orvex {

class IDVBViewerConnector;
class IDVBViewerSessionHost;
class TDVBViewerSession;
class TImportEPGThread;
class TVisualThread;
namespace platform {
class IPowerControl;
}

// What a silent run needs from outside the domain; every member has a working default.
struct TSilentRunHost {
    // Shows the notification-area icon; empty where no display exists.
    std::function<void()> ShowTrayIcon;
    // Blocks the main thread (the waits after a launch and before sleeping).
    std::function<void(std::chrono::milliseconds)> Wait;
    // Sends the run's e-mail for an error text (empty for success).
    std::function<void(const std::string&)> SendEMail;
    platform::IPowerControl* Power = nullptr;
    IDVBViewerConnector* Connector = nullptr;
    IDVBViewerSessionHost* SessionHost = nullptr;
};

// The silent-run state machine on the main loop: grab workers, then the import worker, then exactly one
// ExecuteEndAction and the request to end the program (IEventLoop::Quit).
class TSilentRun {
public:
    TSilentRun(IEventLoop& loop, const TJobList& jobs, TSilentRunHost host = {});
    ~TSilentRun();

    // Starts every grabber and download; false when the run has already ended (after ExecuteEndAction).
    bool SilentGrabEPG();
    // Starts the import worker; false when the run has already ended (after ExecuteEndAction).
    bool SilentImportEPG();
    // Waits WakeUpMinutes + 1 timer ticks of a minute, then runs the end action and ends the program.
    void InitializeSuspendTimer();
    // E-mail, OSD warning, DVBViewer commands or the power action. Does nothing outside silent runs.
    void ExecuteEndAction(const std::string& errString);
    // A stop request from outside (SIGTERM, SIGINT), handled like Cancel: the workers are cancelled and stop at their
    // stop points (a grabber is killed with its process group), and the run ends as usual with "Stopped by signal "
    // + signalName in place of "Cancelled by user"; the end action runs no power action and shows no warning. A run
    // without a worker (the wake-up wait) ends at once. Later requests are ignored.
    void StopBySignal(const std::string& signalName);
    bool StoppedBySignal() const { return !FStopText.empty(); }

    bool DVBViewerLaunched() const { return FDVBViewerLaunched; }

private:
    void SilentGrabThreadTerminated(const TWorkerOutcome& outcome);
    void SilentImportTerminated(const TWorkerOutcome& outcome);
    void PostExitMessage(bool afterImport);
    // The import's refused files with their reasons, as one line.
    std::string JoinRefusals() const;
    void PostImportMessage();
    void PowerAction();
    // The text of a result code, with a stop request's own words for Cancelled.
    std::string ErrorText(TRunError code) const;
    TDVBViewerSession Session() const;

    IEventLoop& FLoop;
    const TJobList& FJobs;
    TSilentRunHost FHost;
    std::unique_ptr<platform::IPowerControl> FOwnedPower;
    TLogReporter FReporter;
    TGrabRun FGrabRun;
    TChannelLists FLists;
    // The run's result: the code of the last worker that failed.
    TRunError RunErrorCode = TRunError::None;
    std::vector<std::string> FRefusals;
    bool FDVBViewerLaunched = false;
    // Where the import of this run goes: the Recording Service (true) or DVBViewer.
    bool FImportIntoRS = false;
    int TimerTick = 0;
    IEventLoop::TimerId FEndActionTimer = 0;
    bool FImportRunning = false;
    bool FImportPosted = false;
    bool FEnding = false;
    std::string FStopText;
    std::unique_ptr<TImportEPGThread> FImportEPGThread;
};

} // namespace orvex
