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
class DVBViewerSession;
class ImportEPGThread;
class VisualThread;
namespace platform {
class IPowerControl;
}

// What a silent run needs from outside the domain; every member has a working default.
struct SilentRunHost {
    // Shows the notification-area icon; empty where no display exists.
    std::function<void()> showTrayIcon;
    // Blocks the main thread (the waits after a launch and before sleeping).
    std::function<void(std::chrono::milliseconds)> wait;
    // Sends the run's e-mail for an error text (empty for success).
    std::function<void(const std::string&)> sendEMail;
    platform::IPowerControl* power = nullptr;
    IDVBViewerConnector* connector = nullptr;
    IDVBViewerSessionHost* sessionHost = nullptr;
};

// The silent-run state machine on the main loop: grab workers, then the import worker, then exactly one
// ExecuteEndAction and the request to end the program (IEventLoop::Quit).
class SilentRun {
public:
    SilentRun(IEventLoop& loop, const JobList& jobs, SilentRunHost host = {});
    ~SilentRun();

    // Starts every grabber and download; false when the run has already ended (after ExecuteEndAction).
    bool silentGrabEPG();
    // Starts the import worker; false when the run has already ended (after ExecuteEndAction).
    bool silentImportEPG();
    // Waits WakeUpMinutes + 1 timer ticks of a minute, then runs the end action and ends the program.
    void initializeSuspendTimer();
    // E-mail, OSD warning, DVBViewer commands or the power action. Does nothing outside silent runs.
    void executeEndAction(const std::string& errString);
    // A stop request from outside (SIGTERM, SIGINT), handled like Cancel: the workers are cancelled and stop at their
    // stop points (a grabber is killed with its process group), and the run ends as usual with "Stopped by signal "
    // + signalName in place of "Cancelled by user"; the end action runs no power action and shows no warning. A run
    // without a worker (the wake-up wait) ends at once. Later requests are ignored.
    void stopBySignal(const std::string& signalName);
    bool stoppedBySignal() const { return !m_stopText.empty(); }

    bool dvbViewerLaunched() const { return m_dvbViewerLaunched; }

private:
    void silentGrabThreadTerminated(const WorkerOutcome& outcome);
    void silentImportTerminated(const WorkerOutcome& outcome);
    void postExitMessage(bool afterImport);
    // The import's refused files with their reasons, as one line.
    std::string joinRefusals() const;
    void postImportMessage();
    void powerAction();
    // The text of a result code, with a stop request's own words for Cancelled.
    std::string errorText(RunError code) const;
    DVBViewerSession session() const;

    IEventLoop& m_loop;
    const JobList& m_jobs;
    SilentRunHost m_host;
    std::unique_ptr<platform::IPowerControl> m_ownedPower;
    LogReporter m_reporter;
    GrabRun m_grabRun;
    ChannelLists m_lists;
    // The run's result: the code of the last worker that failed.
    RunError m_runErrorCode = RunError::None;
    std::vector<std::string> m_refusals;
    bool m_dvbViewerLaunched = false;
    // Where the import of this run goes: the Recording Service (true) or DVBViewer.
    bool m_importIntoRS = false;
    int m_timerTick = 0;
    IEventLoop::TimerId m_endActionTimer = 0;
    bool m_importRunning = false;
    bool m_importPosted = false;
    bool m_ending = false;
    std::string m_stopText;
    std::unique_ptr<ImportEPGThread> m_importEPGThread;
};

} // namespace orvex
