/*
 * Drives an unattended run from grabbing through import to the end action. A stage starts its
 * workers and returns; their end handlers then post the next stage or the end of the run to the
 * event loop. The last error code, the refusals and the stop text are kept in members, so a later
 * step can report what an earlier one met. A stop by signal cancels running workers, or ends the
 * run itself when nothing is running or queued. A stage that returns false has already carried out
 * the end action, so its caller must not do so again.
 */
#include "automation/SilentRun.h"

#include <thread>

#include "automation/EmailNotification.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/OrvexException.h"
#include "core/RunState.h"
#include "dvbviewer/DVBViewerSession.h"
#include "grab/GrabRun.h"
#include "import/ImportEPGThread.h"
#include "platform/Power.h"
#include "recordingservice/RecordingServiceState.h"

namespace orvex {

namespace {

const std::string kDashLine(70, '-');

void logException(const std::exception& failure)
{
    addToLog("EXCEPTION MESSAGE---" + exceptionClassName(failure) + ":" + failure.what());
}

} // namespace

SilentRun::SilentRun(IEventLoop& loop, const JobList& jobs, SilentRunHost host)
    : m_loop(loop),
      m_jobs(jobs),
      m_host(std::move(host)),
      m_grabRun(loop, m_reporter, [](IProgressReporter& reporter, const Job& job) {
          // Only a grabber program is logged with its parameters here; an entry that is a download
          // URL is passed on without this line.
          if (!isDownloadURL(job.row.grabber))
              addToLog(job.row.grabber + " " + job.row.parameters);
          return GrabRun::defaultWorker(reporter, job);
      })
{
    // Each hook the caller left empty gets its real counterpart, so a caller can replace just the
    // parts it wants. showTrayIcon has no default and is tested at each use.
    if (!m_host.wait)
        m_host.wait = [](std::chrono::milliseconds time) { std::this_thread::sleep_for(time); };
    if (!m_host.sendEMail)
        m_host.sendEMail = [](const std::string& errString) { sendEMailNotification(errString); };
    if (!m_host.power) {
        // m_host.power is a bare pointer, so m_ownedPower keeps the default object alive. A power
        // control passed in stays the caller's.
        m_ownedPower = platform::systemPowerControl();
        m_host.power = m_ownedPower.get();
    }
    if (!m_host.connector)
        m_host.connector = &dvbViewerConnector();
    if (!m_host.sessionHost)
        m_host.sessionHost = &dvbViewerSessionHost();
}

// Ends the workers before the members they use are destroyed: the import thread was given
// references to m_reporter and m_lists, so waitFor must return first.
SilentRun::~SilentRun()
{
    m_grabRun.stop();
    m_grabRun.clear();
    if (m_importEPGThread) {
        m_importEPGThread->terminate();
        m_importEPGThread->waitFor();
    }
}

bool SilentRun::silentGrabEPG()
{
    DVBViewerSession sessionValue = session();
    if (globals().importInto == ImportInto::DVBViewer && m_host.showTrayIcon)
        m_host.showTrayIcon();
    // executeEndAction reads this flag to decide about closing DVBViewer, and at this stage the
    // run has launched none.
    m_dvbViewerLaunched = false;
    addToLog(kDashLine);
    sessionValue.showOSDMessage("Starting EPG Grabber(s)", "");
    addToLog("SilentGrabEPG: RunMode = " + runModeName(runState().runMode));

    if (!m_jobs.hasGrabbers()) {
        // Without grabbers a pure grab run has failed. Other modes go on to the import within this
        // same call, whose result becomes the result of this method.
        if (runState().runMode == RunMode::Grab) {
            sessionValue.showOSDError("No Grabber(s) found!", "");
            executeEndAction("No Grabber(s) found!");
            return false;
        }
        addToLog("OK No Grabber(s) found!");
        return silentImportEPG();
    }

    // Has to be reset before the start, because silentGrabThreadTerminated only ever sets an error
    // and never goes back to None.
    m_runErrorCode = RunError::None;
    try {
        m_grabRun.start(m_jobs, [this](const WorkerOutcome& outcome) { silentGrabThreadTerminated(outcome); });
    } catch (const std::exception& failure) {
        logException(failure);
        sessionValue.showOSDError("Creating GrabThread", "");
        executeEndAction("Creating GrabThread");
        return false;
    }
    return true;
}

// Runs as a grab worker ends, and lets the last one decide. With three running and the second
// failing, the first call returns at once, the second and third report the error, and the third,
// finding none left, ends the run. A later success does not clear the error.
void SilentRun::silentGrabThreadTerminated(const WorkerOutcome& outcome)
{
    if (outcome.failed())
        m_runErrorCode = outcome.m_code;
    if (m_grabRun.running() > 0 && m_runErrorCode == RunError::None)
        return;
    DVBViewerSession sessionValue = session();
    if (m_runErrorCode != RunError::None) {
        sessionValue.showOSDError("Running Grabber(s)/URL download(s)", "Inspect LOG file");
        addToLog("ERROR: " + errorText(m_runErrorCode));
        if (m_grabRun.running() == 0)
            postExitMessage(false);
        return;
    }
    sessionValue.showOSDMessage("Finished running grabber(s)", "Success!");
    // Both ways on are posted, not called, so this end handler has returned before the import
    // starts or the run ends.
    if (runState().runMode == RunMode::Grab)
        postExitMessage(false);
    else
        postImportMessage();
}

bool SilentRun::silentImportEPG()
{
    DVBViewerSession sessionValue = session();
    addToLog(kDashLine);
    m_dvbViewerLaunched = false;
    if (!m_jobs.hasXMLTVJobs()) {
        sessionValue.showOSDError("No XMLTV Jobs found!", "");
        executeEndAction("No XMLTV Jobs found!");
        return false;
    }
    // Decided once and kept, because silentImportTerminated needs the same answer later. When it
    // is true, DVBViewer is neither checked nor launched here.
    m_importIntoRS = resolveImportTarget();
    if (!m_importIntoRS) {
        if (m_host.showTrayIcon)
            m_host.showTrayIcon();
        std::string folder;
        if (sessionValue.isWrongDVBViewerRunning(folder)) {
            sessionValue.showOSDError("Connected to wrong DVBViewer:", folder);
            executeEndAction("Connected to wrong DVBViewer:");
            return false;
        }
        // Noted before the launch, since afterwards a DVBViewer runs in either case and the
        // difference would be lost.
        m_dvbViewerLaunched = !sessionValue.isDVBViewerRunning();
        addToLog(m_dvbViewerLaunched ? "DVBViewer is NOT running at start of import"
                                     : "DVBViewer is running at start of import");
        if (m_dvbViewerLaunched) {
            if (!sessionValue.launchDVBViewer(true)) {
                addToLog("Failed to launch DVBViewer!");
                executeEndAction("Failed to launch DVBViewer!");
                return false;
            }
            addToLog("DVBViewer launched successfully");
            // The program just launched gets five seconds before the first message is sent to it.
            m_host.wait(std::chrono::milliseconds(5000));
        }
        sessionValue.showOSDMessage("Starting XMLTV EPG Import", "");
    }
    addToLog("SilentImportEPG: RunMode = " + runModeName(runState().runMode));
    // The worker fills these lists by reference, so they are emptied before it is created and left
    // alone until its end handler runs.
    m_lists.clear();
    m_runErrorCode = RunError::None;
    try {
        m_importEPGThread = std::make_unique<ImportEPGThread>(m_reporter, globals().threadPriority, m_lists,
                                                              m_importIntoRS, *m_host.connector);
        m_importEPGThread->setSilentRun(true);
        for (size_t i = 0; i < m_jobs.m_jobs.size(); ++i)
            if (!m_jobs.m_jobs[i].row.xmltvData.empty())
                m_importEPGThread->addFileNameAndJobNo(m_jobs.m_jobs[i].row.xmltvData, static_cast<int>(i),
                                                       m_jobs.m_jobs[i].settings);
        m_importEPGThread->start(m_loop, [this](const WorkerOutcome& outcome) { silentImportTerminated(outcome); });
        // Set only once start has returned. A throw before that leaves it false, so stopBySignal
        // does not wait for the end handler of a worker that never ran.
        m_importRunning = true;
    } catch (const std::exception& failure) {
        logException(failure);
        // Dropped so that neither the destructor nor stopBySignal acts on a thread that was not
        // started.
        m_importEPGThread.reset();
        sessionValue.showOSDError("Creating ImportEpgThread", "");
        executeEndAction("Creating ImportEpgThread");
        return false;
    }
    return true;
}

void SilentRun::silentImportTerminated(const WorkerOutcome& outcome)
{
    m_importRunning = false;
    m_runErrorCode = outcome.m_code;
    DVBViewerSession sessionValue = session();
    m_lists.clear();
    if (m_runErrorCode == RunError::GuideRefused) {
        // Kept in a member, because postExitMessage destroys the thread object before it builds
        // the end text from the refusals.
        m_refusals = m_importEPGThread->refusals();
        sessionValue.showOSDErrorWithText(runErrorText(m_runErrorCode), joinRefusals());
        addToLog(runErrorMessage(m_runErrorCode));
    } else if (m_runErrorCode != RunError::None) {
        sessionValue.showOSDError("Import EPG Error", "Inspect LOG file");
        addToLog("ERROR: " + errorText(m_runErrorCode));
    } else {
        sessionValue.showOSDMessage("Import EPG Finished", "Success!");
        // The pause applies only after a successful import with m_importIntoRS set and an end
        // action chosen. It comes before the exit is posted and so delays the sleep by
        // pauseBeforeSleep seconds.
        if (runState().endAction != EndAction::None && m_importIntoRS) {
            addToLog("Sleeping for " + std::to_string(globals().pauseBeforeSleep) + "seconds");
            m_host.wait(std::chrono::seconds(globals().pauseBeforeSleep));
        }
    }
    addToLog("PostMessage(Handle, EXIT_MESSAGE, 1, 0)");
    postExitMessage(true);
}

// The end is posted because callers are inside a worker's end handler, where the import thread
// object cannot be destroyed yet.
void SilentRun::postExitMessage(bool afterImport)
{
    // Set at once and not in the posted step, so a signal that arrives in between does not run the
    // end action a second time.
    m_ending = true;
    m_loop.post([this, afterImport] {
        if (afterImport && m_importEPGThread) {
            m_importEPGThread->waitFor();
            m_importEPGThread.reset();
        }
        // A refusal names its files and counts, so that the e-mail says what was kept and why.
        if (m_runErrorCode == RunError::GuideRefused)
            executeEndAction(runErrorText(m_runErrorCode) + ": " + joinRefusals());
        else
            executeEndAction(errorText(m_runErrorCode));
        m_loop.quit();
    });
}

void SilentRun::postImportMessage()
{
    // Until the posted step runs, no worker is active and m_ending is still false. This flag tells
    // stopBySignal that a step is queued, which will find m_stopText and end the run without
    // starting the import.
    m_importPosted = true;
    m_loop.post([this] {
        m_importPosted = false;
        if (!m_stopText.empty()) {
            m_ending = true;
            executeEndAction(m_stopText);
            m_loop.quit();
        } else if (!silentImportEPG()) {
            // False means the end action is done and only the loop is left to quit. On true the
            // import's end handler carries on.
            m_loop.quit();
        }
    });
}

void SilentRun::stopBySignal(const std::string& signalName)
{
    // The first signal wins; later ones change neither the text nor the course of the run.
    if (!m_stopText.empty())
        return;
    // Must be set before the cancel: errorText turns Cancelled into this text when the end
    // handlers run, and executeEndAction skips the power action because of it.
    m_stopText = "Stopped by signal " + signalName;
    addToLog("Stop requested by signal " + signalName);
    // Each running worker ends through its end handler, which ends the run.
    if (m_grabRun.running() > 0 || m_importRunning) {
        m_grabRun.cancel(m_stopText);
        if (m_importEPGThread)
            m_importEPGThread->cancel(m_stopText);
        return;
    }
    // An end or an import step is already queued and will finish the run.
    if (m_ending || m_importPosted)
        return;
    // A wake-up run is waiting for its timer. Left running, the timer could carry out the end
    // action again.
    if (m_endActionTimer != 0)
        m_loop.stopTimer(m_endActionTimer);
    m_ending = true;
    executeEndAction(m_stopText);
    m_loop.quit();
}

std::string SilentRun::errorText(RunError code) const
{
    // Only a cancelled worker gets the stop text; one that failed for another reason keeps its own
    // error even after a stop.
    if (code == RunError::Cancelled && !m_stopText.empty())
        return m_stopText;
    return runErrorText(code);
}

void SilentRun::initializeSuspendTimer()
{
    m_timerTick = 0;
    m_endActionTimer = m_loop.startTimer(std::chrono::minutes(1), true, [this] {
        ++m_timerTick;
        // The timer ticks once a minute. With wakeUpMinutes at 60, ticks 1 to 60 return here and
        // the 61st goes on to the end action.
        if (runState().wakeUpMinutes >= m_timerTick)
            return;
        m_loop.stopTimer(m_endActionTimer);
        addToLog("Time for a sleep?: Executing EndAction");
        m_dvbViewerLaunched = false;
        executeEndAction("");
        m_loop.quit();
    });
    addToLog("Good morning?, at your service!");
    addToLog("WakeUp PC: RunMode = " + runModeName(runState().runMode));
}

// The common end of a silent run: log, mail, then sleep or close. Outside silent mode it does
// nothing, so no mail is sent either. An empty errString stands for success.
void SilentRun::executeEndAction(const std::string& errString)
{
    if (!silentMode())
        return;
    addToLog("ExecuteEndAction called");
    if (!errString.empty())
        addToLog("ERROR: " + errString);
    // The mail goes out before any power action, since a sleeping PC could not send it.
    m_host.sendEMail(errString);
    // Whoever sent the stop (a shutdown, systemd, Ctrl+C) wants the program gone, not a PC put to sleep.
    if (!m_stopText.empty())
        return;

    DVBViewerSession sessionValue = session();
    // With no DVBViewer there is no screen to ask on, so the power action follows at once; it does
    // nothing for EndAction::None.
    if (!sessionValue.isDVBViewerRunning()) {
        powerAction();
        return;
    }
    addToLog("DVBViewer is running");
    const Globals& g = globals();
    const EndAction action = runState().endAction;
    // AlwaysCloseDVBViewer also closes a DVBViewer that was running before;
    // CloseDVBViewerIfLaunched closes only one that this run launched.
    const bool closeDVB = g.onEndAction == OnEndAction::AlwaysCloseDVBViewer ||
                          (g.onEndAction == OnEndAction::CloseDVBViewerIfLaunched && m_dvbViewerLaunched);
    if (action == EndAction::None && !closeDVB)
        return;
    const std::string actionText = action == EndAction::None      ? "Close DVBViewer"
                                   : action == EndAction::Standby ? "Standby/Slumber"
                                                                  : "Hibernate/Slumber";
    // Sleeping and merely closing have separate warning times, both shown to the user as minutes.
    const int warningTime = action != EndAction::None ? g.sleepWarningTimeout : g.closeDVBViewerWarningTimeout;
    addToLog("Displaying EndAction OSD warning: " + actionText);
    try {
        std::unique_ptr<IDVBViewer> viewer = connectRunningDVBViewer(*m_host.connector);
        if (!viewer)
            throw EDVBViewerError("DVBViewer is not running");
        const std::uint16_t answer =
            viewer->osd().messageBox("Orvex: " + actionText + " in " + std::to_string(warningTime) + " min",
                                     "(OSD-Exit/OSD-Menu: Do it now!)", "Do you want this?", warningTime, "NO");
        // Only the answer 0 lets the action go ahead; with another value no command is sent.
        const bool doEndAction = answer == 0;
        addToLog(std::string("OSD warning window closed, DoEndAction = ") + (doEndAction ? "True" : "False"));
        if (doEndAction) {
            // The sleep command goes before the close command, as a closed DVBViewer could no
            // longer take it.
            if (action == EndAction::Standby) {
                viewer->sendCommand(kCmdStandby);
                addToLog("Standby request sent to DVBViewer");
            } else if (action == EndAction::Hibernate) {
                viewer->sendCommand(kCmdHibernate);
                addToLog("Hibernate request sent to DVBViewer");
            }
            if (closeDVB) {
                viewer->sendCommand(kCmdCloseDVBViewer);
                addToLog("Close request sent to DVBViewer");
            }
            addToLog("EndAction executed");
        }
        viewer->disconnect();
    } catch (const std::exception&) {
        // Also reached when DVBViewer went away after the check above. The power action is then
        // asked of the system directly, without a warning on screen.
        addToLog("ERROR: Creating/using TDVBViewer for EndAction");
        powerAction();
    }
}

std::string SilentRun::joinRefusals() const
{
    // The refusals "a" and "b" give "a; b"; an empty list gives an empty text.
    std::string text;
    for (const std::string& refusal : m_refusals)
        text += (text.empty() ? "" : "; ") + refusal;
    return text;
}

DVBViewerSession SilentRun::session() const
{
    // Built anew for each use from the host's pointers, which the constructor has made sure are
    // not null.
    return DVBViewerSession(*m_host.connector, *m_host.sessionHost);
}

void SilentRun::powerAction()
{
    switch (runState().endAction) {
    case EndAction::Standby: m_host.power->suspend(); break;
    case EndAction::Hibernate: m_host.power->hibernate(); break;
    case EndAction::None: break;
    }
}

} // namespace orvex
