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

void LogException(const std::exception& failure)
{
    AddToLog("EXCEPTION MESSAGE---" + ExceptionClassName(failure) + ":" + failure.what());
}

} // namespace

TSilentRun::TSilentRun(IEventLoop& loop, const TJobList& jobs, TSilentRunHost host)
    : FLoop(loop),
      FJobs(jobs),
      FHost(std::move(host)),
      FGrabRun(loop, FReporter, [](IProgressReporter& reporter, const TJob& job) {
          if (!IsDownloadURL(job.Row.Grabber))
              AddToLog(job.Row.Grabber + " " + job.Row.Parameters);
          return TGrabRun::DefaultWorker(reporter, job);
      })
{
    if (!FHost.Wait)
        FHost.Wait = [](std::chrono::milliseconds time) { std::this_thread::sleep_for(time); };
    if (!FHost.SendEMail)
        FHost.SendEMail = [](const std::string& errString) { SendEMailNotification(errString); };
    if (!FHost.Power) {
        FOwnedPower = platform::SystemPowerControl();
        FHost.Power = FOwnedPower.get();
    }
    if (!FHost.Connector)
        FHost.Connector = &DVBViewerConnector();
    if (!FHost.SessionHost)
        FHost.SessionHost = &DVBViewerSessionHost();
}

TSilentRun::~TSilentRun()
{
    FGrabRun.Stop();
    FGrabRun.Clear();
    if (FImportEPGThread) {
        FImportEPGThread->Terminate();
        FImportEPGThread->WaitFor();
    }
}

bool TSilentRun::SilentGrabEPG()
{
    TDVBViewerSession session = Session();
    if (Globals().ImportInto == TImportInto::DVBViewer && FHost.ShowTrayIcon)
        FHost.ShowTrayIcon();
    FDVBViewerLaunched = false;
    AddToLog(kDashLine);
    session.ShowOSDMessage("Starting EPG Grabber(s)", "");
    AddToLog("SilentGrabEPG: RunMode = " + RunModeName(RunState().RunMode));

    if (!FJobs.HasGrabbers()) {
        if (RunState().RunMode == TRunMode::Grab) {
            session.ShowOSDError("No Grabber(s) found!", "");
            ExecuteEndAction("No Grabber(s) found!");
            return false;
        }
        AddToLog("OK No Grabber(s) found!");
        return SilentImportEPG();
    }

    RunErrorCode = TRunError::None;
    try {
        FGrabRun.Start(FJobs, [this](const TWorkerOutcome& outcome) { SilentGrabThreadTerminated(outcome); });
    } catch (const std::exception& failure) {
        LogException(failure);
        session.ShowOSDError("Creating GrabThread", "");
        ExecuteEndAction("Creating GrabThread");
        return false;
    }
    return true;
}

void TSilentRun::SilentGrabThreadTerminated(const TWorkerOutcome& outcome)
{
    if (outcome.Failed())
        RunErrorCode = outcome.Code;
    if (FGrabRun.Running() > 0 && RunErrorCode == TRunError::None)
        return;
    TDVBViewerSession session = Session();
    if (RunErrorCode != TRunError::None) {
        session.ShowOSDError("Running Grabber(s)/URL download(s)", "Inspect LOG file");
        AddToLog("ERROR: " + ErrorText(RunErrorCode));
        if (FGrabRun.Running() == 0)
            PostExitMessage(false);
        return;
    }
    session.ShowOSDMessage("Finished running grabber(s)", "Success!");
    if (RunState().RunMode == TRunMode::Grab)
        PostExitMessage(false);
    else
        PostImportMessage();
}

bool TSilentRun::SilentImportEPG()
{
    TDVBViewerSession session = Session();
    AddToLog(kDashLine);
    FDVBViewerLaunched = false;
    if (!FJobs.HasXMLTVJobs()) {
        session.ShowOSDError("No XMLTV Jobs found!", "");
        ExecuteEndAction("No XMLTV Jobs found!");
        return false;
    }
    FImportIntoRS = ResolveImportTarget();
    if (!FImportIntoRS) {
        if (FHost.ShowTrayIcon)
            FHost.ShowTrayIcon();
        std::string folder;
        if (session.IsWrongDVBViewerRunning(folder)) {
            session.ShowOSDError("Connected to wrong DVBViewer:", folder);
            ExecuteEndAction("Connected to wrong DVBViewer:");
            return false;
        }
        FDVBViewerLaunched = !session.IsDVBViewerRunning();
        AddToLog(FDVBViewerLaunched ? "DVBViewer is NOT running at start of import"
                                    : "DVBViewer is running at start of import");
        if (FDVBViewerLaunched) {
            if (!session.LaunchDVBViewer(true)) {
                AddToLog("Failed to launch DVBViewer!");
                ExecuteEndAction("Failed to launch DVBViewer!");
                return false;
            }
            AddToLog("DVBViewer launched successfully");
            FHost.Wait(std::chrono::milliseconds(5000));
        }
        session.ShowOSDMessage("Starting XMLTV EPG Import", "");
    }
    AddToLog("SilentImportEPG: RunMode = " + RunModeName(RunState().RunMode));
    FLists.Clear();
    RunErrorCode = TRunError::None;
    try {
        FImportEPGThread = std::make_unique<TImportEPGThread>(FReporter, Globals().ThreadPriority, FLists,
                                                              FImportIntoRS, *FHost.Connector);
        FImportEPGThread->SetSilentRun(true);
        for (size_t i = 0; i < FJobs.Jobs.size(); ++i)
            if (!FJobs.Jobs[i].Row.XMLTVData.empty())
                FImportEPGThread->AddFileNameAndJobNo(FJobs.Jobs[i].Row.XMLTVData, static_cast<int>(i),
                                                      FJobs.Jobs[i].Settings);
        FImportEPGThread->Start(FLoop, [this](const TWorkerOutcome& outcome) { SilentImportTerminated(outcome); });
        FImportRunning = true;
    } catch (const std::exception& failure) {
        LogException(failure);
        FImportEPGThread.reset();
        session.ShowOSDError("Creating ImportEpgThread", "");
        ExecuteEndAction("Creating ImportEpgThread");
        return false;
    }
    return true;
}

void TSilentRun::SilentImportTerminated(const TWorkerOutcome& outcome)
{
    FImportRunning = false;
    RunErrorCode = outcome.Code;
    TDVBViewerSession session = Session();
    FLists.Clear();
    if (RunErrorCode == TRunError::GuideRefused) {
        FRefusals = FImportEPGThread->Refusals();
        session.ShowOSDErrorWithText(RunErrorText(RunErrorCode), JoinRefusals());
        AddToLog(RunErrorMessage(RunErrorCode));
    } else if (RunErrorCode != TRunError::None) {
        session.ShowOSDError("Import EPG Error", "Inspect LOG file");
        AddToLog("ERROR: " + ErrorText(RunErrorCode));
    } else {
        session.ShowOSDMessage("Import EPG Finished", "Success!");
        if (RunState().EndAction != TEndAction::None && FImportIntoRS) {
            AddToLog("Sleeping for " + std::to_string(Globals().PauseBeforeSleep) + "seconds");
            FHost.Wait(std::chrono::seconds(Globals().PauseBeforeSleep));
        }
    }
    AddToLog("PostMessage(Handle, EXIT_MESSAGE, 1, 0)");
    PostExitMessage(true);
}

void TSilentRun::PostExitMessage(bool afterImport)
{
    FEnding = true;
    FLoop.Post([this, afterImport] {
        if (afterImport && FImportEPGThread) {
            FImportEPGThread->WaitFor();
            FImportEPGThread.reset();
        }
        // A refusal names its files and counts, so that the e-mail says what was kept and why.
        if (RunErrorCode == TRunError::GuideRefused)
            ExecuteEndAction(RunErrorText(RunErrorCode) + ": " + JoinRefusals());
        else
            ExecuteEndAction(ErrorText(RunErrorCode));
        FLoop.Quit();
    });
}

void TSilentRun::PostImportMessage()
{
    FImportPosted = true;
    FLoop.Post([this] {
        FImportPosted = false;
        if (!FStopText.empty()) {
            FEnding = true;
            ExecuteEndAction(FStopText);
            FLoop.Quit();
        } else if (!SilentImportEPG()) {
            FLoop.Quit();
        }
    });
}

void TSilentRun::StopBySignal(const std::string& signalName)
{
    if (!FStopText.empty())
        return;
    FStopText = "Stopped by signal " + signalName;
    AddToLog("Stop requested by signal " + signalName);
    // Each running worker ends through its end handler, which ends the run.
    if (FGrabRun.Running() > 0 || FImportRunning) {
        FGrabRun.Cancel(FStopText);
        if (FImportEPGThread)
            FImportEPGThread->Cancel(FStopText);
        return;
    }
    if (FEnding || FImportPosted)
        return;
    if (FEndActionTimer != 0)
        FLoop.StopTimer(FEndActionTimer);
    FEnding = true;
    ExecuteEndAction(FStopText);
    FLoop.Quit();
}

std::string TSilentRun::ErrorText(TRunError code) const
{
    if (code == TRunError::Cancelled && !FStopText.empty())
        return FStopText;
    return RunErrorText(code);
}

void TSilentRun::InitializeSuspendTimer()
{
    TimerTick = 0;
    FEndActionTimer = FLoop.StartTimer(std::chrono::minutes(1), true, [this] {
        ++TimerTick;
        if (RunState().WakeUpMinutes >= TimerTick)
            return;
        FLoop.StopTimer(FEndActionTimer);
        AddToLog("Time for a sleep?: Executing EndAction");
        FDVBViewerLaunched = false;
        ExecuteEndAction("");
        FLoop.Quit();
    });
    AddToLog("Good morning?, at your service!");
    AddToLog("WakeUp PC: RunMode = " + RunModeName(RunState().RunMode));
}

void TSilentRun::ExecuteEndAction(const std::string& errString)
{
    if (!SilentMode())
        return;
    AddToLog("ExecuteEndAction called");
    if (!errString.empty())
        AddToLog("ERROR: " + errString);
    FHost.SendEMail(errString);
    // Whoever sent the stop (a shutdown, systemd, Ctrl+C) wants the program gone, not a PC put to sleep.
    if (!FStopText.empty())
        return;

    TDVBViewerSession session = Session();
    if (!session.IsDVBViewerRunning()) {
        PowerAction();
        return;
    }
    AddToLog("DVBViewer is running");
    const TGlobals& g = Globals();
    const TEndAction action = RunState().EndAction;
    const bool closeDVB = g.OnEndAction == TOnEndAction::AlwaysCloseDVBViewer ||
                          (g.OnEndAction == TOnEndAction::CloseDVBViewerIfLaunched && FDVBViewerLaunched);
    if (action == TEndAction::None && !closeDVB)
        return;
    const std::string actionText = action == TEndAction::None      ? "Close DVBViewer"
                                   : action == TEndAction::Standby ? "Standby/Slumber"
                                                                   : "Hibernate/Slumber";
    const int warningTime = action != TEndAction::None ? g.SleepWarningTimeout : g.CloseDVBViewerWarningTimeout;
    AddToLog("Displaying EndAction OSD warning: " + actionText);
    try {
        std::unique_ptr<IDVBViewer> viewer = ConnectRunningDVBViewer(*FHost.Connector);
        if (!viewer)
            throw EDVBViewerError("DVBViewer is not running");
        const std::uint16_t answer =
            viewer->OSD().MessageBox("Orvex: " + actionText + " in " + std::to_string(warningTime) + " min",
                                     "(OSD-Exit/OSD-Menu: Do it now!)", "Do you want this?", warningTime, "NO");
        const bool doEndAction = answer == 0;
        AddToLog(std::string("OSD warning window closed, DoEndAction = ") + (doEndAction ? "True" : "False"));
        if (doEndAction) {
            if (action == TEndAction::Standby) {
                viewer->SendCommand(cmdStandby);
                AddToLog("Standby request sent to DVBViewer");
            } else if (action == TEndAction::Hibernate) {
                viewer->SendCommand(cmdHibernate);
                AddToLog("Hibernate request sent to DVBViewer");
            }
            if (closeDVB) {
                viewer->SendCommand(cmdCloseDVBViewer);
                AddToLog("Close request sent to DVBViewer");
            }
            AddToLog("EndAction executed");
        }
        viewer->Disconnect();
    } catch (const std::exception&) {
        AddToLog("ERROR: Creating/using TDVBViewer for EndAction");
        PowerAction();
    }
}

std::string TSilentRun::JoinRefusals() const
{
    std::string text;
    for (const std::string& refusal : FRefusals)
        text += (text.empty() ? "" : "; ") + refusal;
    return text;
}

TDVBViewerSession TSilentRun::Session() const
{
    return TDVBViewerSession(*FHost.Connector, *FHost.SessionHost);
}

void TSilentRun::PowerAction()
{
    switch (RunState().EndAction) {
    case TEndAction::Standby: FHost.Power->Suspend(); break;
    case TEndAction::Hibernate: FHost.Power->Hibernate(); break;
    case TEndAction::None: break;
    }
}

} // namespace orvex
