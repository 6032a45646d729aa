/*
 * Runs the grabbers, the test import and the channel analysis on worker threads while the progress
 * dialog is open. Each flow resets RunErrorCode, begins progress and registers what to do on close
 * before it starts a worker; the worker's end handler then joins the thread, records a failed
 * outcome and ends the progress. Workers normally stay in their members until the dialog closes
 * and the registered continuation releases them. The running flags and GrabThreadsRunning tell
 * TaskDialogMayClose whether the dialog may go, and RunErrorCode decides between the success and
 * the error path.
 */
#include "ui/MainWindow.h"

#include "core/Globals.h"
#include "dvbviewer/DVBViewerSession.h"
#include "dvbviewer/RecordingServiceState.h"
#include "grab/DownloadFileThread.h"
#include "grab/GrabThread.h"
#include "import/ImportEPGThread.h"
#include "import/PairingThread.h"
#include "pairing/ChannelLists.h"
#include "ui/Dialogs.h"
#include "ui/InteractiveReporter.h"
#include "ui/TaskDialog.h"

// The runs on workers behind the main window's buttons: grabbers, test import and channel analysis. Each flow
// starts its workers, shows the progress dialog and returns to the main loop; the workers' end handlers and the
// dialog's close continue it.
namespace orvex::ui {

namespace {

constexpr int kCmdMinimize = 16382;
constexpr int kCmdCloseDVBViewer = 12326;

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

// Launching DVBViewer waits with the main loop running; meanwhile the window takes no clicks, so no second flow
// can start.
class TInputBlocked {
public:
    // The destructor enables the window on every way out, exceptions included. It does not restore
    // an earlier state, so two blocks on one window must not be nested.
    explicit TInputBlocked(QWidget& window) : FWindow(window) { FWindow.setEnabled(false); }
    ~TInputBlocked() { FWindow.setEnabled(true); }
    TInputBlocked(const TInputBlocked&) = delete;
    TInputBlocked& operator=(const TInputBlocked&) = delete;

private:
    QWidget& FWindow;
};

template <class TWorker>
std::unique_ptr<TVisualThread> CreateFileWorker(IProgressReporter& reporter, int priority, TChannelLists& lists,
                                                const TJobList& jobs, IDVBViewerConnector& connector)
{
    auto worker = std::make_unique<TWorker>(reporter, priority, lists, connector);
    // The job number is the index in the whole list, not a count of the files added: with data
    // texts in jobs 0 and 2 only, the worker gets the numbers 0 and 2.
    for (std::size_t i = 0; i < jobs.Jobs.size(); ++i)
        if (!jobs.Jobs[i].Row.XMLTVData.empty())
            worker->AddFileNameAndJobNo(jobs.Jobs[i].Row.XMLTVData, static_cast<int>(i), jobs.Jobs[i].Settings);
    return worker;
}

} // namespace

TDVBViewerSession TfrmMain::Session() const
{
    return TDVBViewerSession(FWorkers.Connector ? *FWorkers.Connector : DVBViewerConnector(),
                             FWorkers.SessionHost ? *FWorkers.SessionHost : DVBViewerSessionHost());
}

TChannelLists& TfrmMain::Lists() const
{
    return FWorkers.Lists ? *FWorkers.Lists : ChannelLists();
}

// Closing during an import or analysis only asks the worker to cancel and is refused; the dialog
// can close once the end handler has cleared the running flag. RunErrorCode is set here already,
// so a worker that still ends without failure is reported as cancelled. Grab workers are not
// cancelled: closing is refused until their count is zero.
bool TfrmMain::TaskDialogMayClose()
{
    if (ImportEPGThreadIsRunning && FImportEPGThread) {
        FImportEPGThread->Cancel();
        RunErrorCode = TRunError::Cancelled;
        return false;
    }
    if (PairingThreadIsRunning && FPairingThread) {
        FPairingThread->Cancel();
        RunErrorCode = TRunError::Cancelled;
        return false;
    }
    return GrabThreadsRunning == 0;
}

// Registers a continuation for the next close only; a later call replaces one that has not run
// yet. The disconnect covers every connection from Closed to this window, so no lasting one can be
// kept beside it.
void TfrmMain::RunWhenTaskDialogCloses(std::function<void()> after)
{
    FAfterTaskDialog = std::move(after);
    disconnect(FTaskDialog, &TfrmTaskDialog::Closed, this, nullptr);
    connect(FTaskDialog, &TfrmTaskDialog::Closed, this, [this] {
        disconnect(FTaskDialog, &TfrmTaskDialog::Closed, this, nullptr);
        // The member is emptied before the call, so the continuation may register a new one
        // without losing it.
        if (auto continuation = std::exchange(FAfterTaskDialog, nullptr))
            continuation();
    });
}

// All workers are told to stop before the first wait, so they wind down side by side instead of
// one after the other. Each is joined before its object is destroyed.
void TfrmMain::StopWorkers()
{
    for (auto& worker : FGrabThreads)
        worker->Terminate();
    if (FImportEPGThread)
        FImportEPGThread->Cancel();
    if (FPairingThread)
        FPairingThread->Cancel();
    for (auto& worker : FGrabThreads)
        worker->WaitFor();
    if (FImportEPGThread)
        FImportEPGThread->WaitFor();
    if (FPairingThread)
        FPairingThread->WaitFor();
    FGrabThreads.clear();
    FImportEPGThread.reset();
    FPairingThread.reset();
}

void TfrmMain::RunGrabbers()
{
    if (!FJobs.HasGrabbers()) {
        TMessageBox::Error(this, "Error", "No Grabber executables present!");
        return;
    }
    if (TMessageBox::Warning(this, "Warning",
                             "This process can NOT be interrupted!!!!\r\n"
                             "It can take quite some time (hours) if you have a huge EPG!\r\n"
                             "Do you really want this?",
                             QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    RunErrorCode = TRunError::None;
    FTaskDialog->BeginProgress("Running Grabber(s)", "");
    // GrabThreadTerminated keeps the number of finished workers in the count text, so it starts at
    // 0 and the reporter's own counts stay off until the dialog closes.
    FTaskDialog->SetCountText("0");
    FReporter->SetCountsShown(false);
    GrabThreadsRunning = 0;
    FGrabThreads.clear();
    RunWhenTaskDialogCloses([this] {
        FGrabThreads.clear();
        FReporter->SetCountsShown(true);
        UpdateButtons();
    });
    for (const TJob& job : FJobs.Jobs) {
        // StartGrabWorker reports a failed start through RunErrorCode. The first failure keeps
        // later jobs from starting, while workers already running go on.
        if (RunErrorCode != TRunError::None)
            break;
        if (!job.Row.Grabber.empty())
            StartGrabWorker(job);
    }
    // If creating the first worker threw, no end handler will come to end the progress, so it is
    // ended here.
    if (GrabThreadsRunning == 0) {
        FTaskDialog->EndProgress();
        TMessageBox::Error(this, "Error", "Error on Launching Grabber/URL download. View LOG");
    }
    FTaskDialog->ShowModal();
}

void TfrmMain::StartGrabWorker(const TJob& job)
{
    try {
        std::unique_ptr<TVisualThread> worker;
        if (FWorkers.CreateGrab)
            worker = FWorkers.CreateGrab(*FReporter, job);
        else if (IsDownloadURL(job.Row.Grabber))
            worker = std::make_unique<TDownloadFileThread>(*FReporter, job.Row.XMLTVData, job.Row.Grabber);
        else
            worker = std::make_unique<TGrabThread>(*FReporter, job.Row.Grabber, job.Row.Parameters,
                                                   job.Row.WorkingDirectory);
        ++GrabThreadsRunning;
        worker->Start(FLoop, [this](const TWorkerOutcome& outcome) { GrabThreadTerminated(outcome); });
        FGrabThreads.push_back(std::move(worker));
    } catch (const std::exception& failure) {
        RunErrorCode = TRunError::GrabberNotStarted;
        FTaskDialog->AddLine(Q(std::string("EXCEPTION MESSAGE---") + failure.what()));
    }
}

// With three workers, the first two calls leave the count at 2 and 1 and return; the third reaches
// 0, joins all threads and reports the result once. A success does not reset RunErrorCode, so an
// earlier failure is kept, and the latest failure wins.
void TfrmMain::GrabThreadTerminated(const TWorkerOutcome& outcome)
{
    --GrabThreadsRunning;
    if (outcome.Failed())
        RunErrorCode = outcome.Code;
    FTaskDialog->SetCountText(QString::number(FTaskDialog->CountText().toLongLong() + 1));
    if (GrabThreadsRunning > 0)
        return;
    for (auto& worker : FGrabThreads)
        worker->WaitFor();
    FTaskDialog->EndProgress();
    if (RunErrorCode != TRunError::None)
        TMessageBox::Error(this, "Error", "Error on Launching Grabber/URL download. View LOG");
    else
        FTaskDialog->AddLine("Success!");
}

void TfrmMain::TestImport()
{
    if (!FJobs.HasXMLTVJobs()) {
        TMessageBox::Error(this, "Error", "No XMLTV Data files ready for Import!");
        return;
    }
    if (TMessageBox::Warning(this, "Confirm",
                             "Test Import. This will delete all existing EPG in DVBViewer/Recording Service.\r\n"
                             "Can take some time. Are you sure?",
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // ImportIntoRS is read next, so the target must be resolved first; DVBViewer is launched only
    // when the import does not go into the Recording Service.
    ResolveImportTarget();
    if (!ImportIntoRS) {
        TDVBViewerSession session = Session();
        bool launched = false;
        {
            // The inner scope enables the window again before a message box can appear.
            TInputBlocked blocked(*this);
            launched = session.LaunchDVBViewer(false);
        }
        if (!launched) {
            TMessageBox::Error(this, "Error", "Failed to launch DVBViewer");
            return;
        }
        std::string folder;
        if (session.IsWrongDVBViewerRunning(folder)) {
            TMessageBox::Error(this, "Error", Q("Wrong DVBViewer is running:\r\n" + folder));
            return;
        }
    }
    Lists().Clear();
    RunErrorCode = TRunError::None;
    FTaskDialog->BeginProgress("Importing EPG", "&Cancel");
    RunWhenTaskDialogCloses([this] {
        FImportEPGThread.reset();
        Lists().Clear();
        FTaskDialog->ClearText();
        UpdateButtons();
    });
    try {
        const int priority = Globals().ThreadPriority;
        FImportEPGThread =
            FWorkers.CreateImport
                ? FWorkers.CreateImport(*FReporter, priority, Lists(), FJobs)
                : CreateFileWorker<TImportEPGThread>(*FReporter, priority, Lists(), FJobs,
                                                     FWorkers.Connector ? *FWorkers.Connector : DVBViewerConnector());
        // The flag is set before Start, so an end handler that comes quickly cannot have its reset
        // overwritten.
        ImportEPGThreadIsRunning = true;
        FImportEPGThread->Start(FLoop, [this](const TWorkerOutcome& outcome) { ImportThreadTerminated(outcome); });
    } catch (const std::exception& failure) {
        ImportEPGThreadIsRunning = false;
        FImportEPGThread.reset();
        FTaskDialog->EndProgress();
        TMessageBox::Error(this, "Error", Q(failure.what()));
        FTaskDialog->TryClose();
        return;
    }
    FTaskDialog->ShowModal();
}

// Runs for a cancelled import too: RunErrorCode then already holds Cancelled and is replaced only
// by a failure code from the worker. The worker is joined but kept, as the dialog's continuation
// releases it.
void TfrmMain::ImportThreadTerminated(const TWorkerOutcome& outcome)
{
    ImportEPGThreadIsRunning = false;
    if (FImportEPGThread)
        FImportEPGThread->WaitFor();
    if (outcome.Failed())
        RunErrorCode = outcome.Code;
    FTaskDialog->EndProgress();
    UpdateButtons();
    if (RunErrorCode != TRunError::None) {
        const QString text = Q("Error on importing EPG\r\n" + RunErrorMessage(RunErrorCode));
        FTaskDialog->AddLine(text);
        TMessageBox::Error(this, "Error", text);
    } else {
        FTaskDialog->AddLine("Success!");
    }
}

void TfrmMain::ChannelPairing()
{
    TDVBViewerSession session = Session();
    std::string folder;
    if (session.IsWrongDVBViewerRunning(folder)) {
        TMessageBox::Error(this, "Error", Q("Connected to a wrong DVBViewer.exe:\r\n" + folder));
        return;
    }
    if (TMessageBox::Warning(this, "Confirm",
                             "Channel Paring. This will shorly launch DVBViewer if not running.\r\n"
                             "Then analyze all the XMLTV files.\r\n"
                             "Can take some time for big files. Are you sure?",
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    Lists().Clear();
    RunErrorCode = TRunError::None;
    FTaskDialog->BeginProgress("Analyzing Files", "&Cancel");
    // Shared by the early exits, where no continuation is registered yet, and by the close of the
    // dialog. Resetting a worker that is already gone has no effect.
    auto cleanUp = [this] {
        FPairingThread.reset();
        Lists().Clear();
        UpdateButtons();
        FTaskDialog->ClearText();
    };
    // Remembered for PairingThreadTerminated, which closes DVBViewer only if this run had to
    // launch it.
    DVBViewerLaunched = !session.IsDVBViewerRunning();
    if (DVBViewerLaunched) {
        bool launched = false;
        {
            TInputBlocked blocked(*this);
            launched = session.LaunchDVBViewer(false);
        }
        if (!launched) {
            TMessageBox::Error(this, "Error", "Failed to launch DVBViewer!");
            cleanUp();
            return;
        }
        if (!session.SendDVBViewerCommand(kCmdMinimize)) {
            TMessageBox::Error(this, "Error", "Failed to minimize DVBViewer!");
            cleanUp();
            return;
        }
    }
    // The pairing window works on the lists, so they are cleared only after it returns. cleanUp is
    // captured by value because this method may have returned by the time the dialog closes.
    RunWhenTaskDialogCloses([this, cleanUp] {
        FPairingThread.reset();
        if (RunErrorCode == TRunError::None)
            ShowPairingWindow();
        cleanUp();
    });
    try {
        const int priority = Globals().ThreadPriority;
        FPairingThread =
            FWorkers.CreatePairing
                ? FWorkers.CreatePairing(*FReporter, priority, Lists(), FJobs)
                : CreateFileWorker<TPairingThread>(*FReporter, priority, Lists(), FJobs,
                                                   FWorkers.Connector ? *FWorkers.Connector : DVBViewerConnector());
        PairingThreadIsRunning = true;
        FPairingThread->Start(FLoop, [this](const TWorkerOutcome& outcome) { PairingThreadTerminated(outcome); });
    } catch (const std::exception& failure) {
        PairingThreadIsRunning = false;
        FPairingThread.reset();
        // Any code but None keeps the continuation from opening the pairing window.
        RunErrorCode = TRunError::UnknownAnalysis;
        FTaskDialog->EndProgress();
        TMessageBox::Error(this, "Error", Q(failure.what()));
        FTaskDialog->TryClose();
        return;
    }
    FTaskDialog->ShowModal();
}

void TfrmMain::PairingThreadTerminated(const TWorkerOutcome& outcome)
{
    PairingThreadIsRunning = false;
    if (FPairingThread)
        FPairingThread->WaitFor();
    if (outcome.Failed())
        RunErrorCode = outcome.Code;
    FTaskDialog->EndProgress();
    if (RunErrorCode != TRunError::None) {
        const QString text = Q("Error on Analyzing files\r\n" + RunErrorMessage(RunErrorCode));
        FTaskDialog->AddLine(text);
        TMessageBox::Error(this, "Error", text);
    } else {
        FTaskDialog->AddLine("Success!");
    }
    // DVBViewer is closed after a failed analysis as well. A failed close is reported but does not
    // touch RunErrorCode, so the pairing window still opens after a good analysis.
    if (DVBViewerLaunched) {
        if (Session().SendDVBViewerCommand(kCmdCloseDVBViewer)) {
            FTaskDialog->AddLine("DVBViewer closed successfully");
        } else {
            FTaskDialog->AddLine("Error on closing DVBViewer");
            TMessageBox::Error(this, "Error", "Error on closing DVBViewer");
        }
    }
}

void TfrmMain::ShowPairingWindow()
{
    if (FHooks.ShowPairing)
        FHooks.ShowPairing(this, Lists());
}

} // namespace orvex::ui
