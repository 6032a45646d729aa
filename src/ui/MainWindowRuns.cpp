#include "ui/MainWindow.h"

#include "core/Globals.h"
#include "dvbviewer/DVBViewer.h"
#include "dvbviewer/DVBViewerSession.h"
#include "grab/GrabRun.h"
#include "import/ImportEPGThread.h"
#include "import/PairingThread.h"
#include "pairing/ChannelLists.h"
#include "recordingservice/RecordingServiceState.h"
#include "ui/DVBViewerLaunch.h"
#include "ui/Dialogs.h"
#include "ui/InteractiveReporter.h"
#include "ui/ProgressDialog.h"
#include "ui/QtText.h"

// The runs on workers behind the main window's buttons: grabbers, test import and channel analysis. Each flow
// starts its workers, shows the progress dialog and returns to the main loop; the workers' end handlers and the
// dialog's close continue it.
namespace orvex::ui {

namespace {

// extra: what the worker takes between the lists and the connector.
template <class TWorker, class... TExtra>
std::unique_ptr<TVisualThread> CreateFileWorker(IProgressReporter& reporter, int priority, TChannelLists& lists,
                                                const TJobList& jobs, IDVBViewerConnector& connector, TExtra... extra)
{
    auto worker = std::make_unique<TWorker>(reporter, priority, lists, extra..., connector);
    for (std::size_t i = 0; i < jobs.Jobs.size(); ++i)
        if (!jobs.Jobs[i].Row.XMLTVData.empty())
            worker->AddFileNameAndJobNo(jobs.Jobs[i].Row.XMLTVData, static_cast<int>(i), jobs.Jobs[i].Settings);
    return worker;
}

} // namespace

void MainWindow::LaunchDVBViewerThen(std::function<void(bool launched)> then)
{
    // The window paints while DVBViewer comes up but takes no clicks, so that no second flow starts meanwhile.
    setEnabled(false);
    m_launch->Start(Session(), false, [this, then = std::move(then)](bool launched) {
        setEnabled(true);
        then(launched);
    });
}

int MainWindow::GrabThreadsRunning() const
{
    return m_grabRun->Running();
}

TDVBViewerSession MainWindow::Session() const
{
    return TDVBViewerSession(m_workers.Connector ? *m_workers.Connector : DVBViewerConnector(),
                             m_workers.SessionHost ? *m_workers.SessionHost : DVBViewerSessionHost());
}

TChannelLists& MainWindow::Lists()
{
    return m_workers.Lists ? *m_workers.Lists : m_ownLists;
}

bool MainWindow::TaskDialogMayClose()
{
    if (m_importRunning && m_importThread) {
        m_importThread->Cancel();
        RunErrorCode = TRunError::Cancelled;
        return false;
    }
    if (m_analysisRunning && m_pairingThread) {
        m_pairingThread->Cancel();
        RunErrorCode = TRunError::Cancelled;
        return false;
    }
    return GrabThreadsRunning() == 0;
}

void MainWindow::RunWhenTaskDialogCloses(std::function<void()> after)
{
    m_afterTaskDialog = std::move(after);
    disconnect(m_taskDialog, &ProgressDialog::Closed, this, nullptr);
    connect(m_taskDialog, &ProgressDialog::Closed, this, [this] {
        disconnect(m_taskDialog, &ProgressDialog::Closed, this, nullptr);
        if (auto continuation = std::exchange(m_afterTaskDialog, nullptr))
            continuation();
    });
}

void MainWindow::StopWorkers()
{
    m_grabRun->Stop();
    if (m_importThread)
        m_importThread->Cancel();
    if (m_pairingThread)
        m_pairingThread->Cancel();
    m_grabRun->Clear();
    if (m_importThread)
        m_importThread->WaitFor();
    if (m_pairingThread)
        m_pairingThread->WaitFor();
    m_importThread.reset();
    m_pairingThread.reset();
}

void MainWindow::RunGrabbers()
{
    if (!m_jobs.HasGrabbers()) {
        MessageBox::Error(this, tr("Error"), tr("No Grabber executables present!"));
        return;
    }
    if (MessageBox::Warning(this, tr("Warning"),
                            tr("This process can NOT be interrupted!!!!\r\n"
                               "It can take quite some time (hours) if you have a huge EPG!\r\n"
                               "Do you really want this?"),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    RunErrorCode = TRunError::None;
    m_taskDialog->BeginProgress(tr("Running Grabber(s)"), "");
    m_taskDialog->SetCountText("0");
    m_reporter->SetCountsShown(false);
    m_grabRun->Clear();
    RunWhenTaskDialogCloses([this] {
        m_grabRun->Clear();
        m_reporter->SetCountsShown(true);
        UpdateButtons();
    });
    try {
        m_grabRun->Start(m_jobs, [this](const TWorkerOutcome& outcome) { GrabThreadTerminated(outcome); });
    } catch (const std::exception& failure) {
        RunErrorCode = TRunError::GrabberNotStarted;
        m_taskDialog->AddLine(QText(std::string("EXCEPTION MESSAGE---") + failure.what()));
    }
    if (GrabThreadsRunning() == 0) {
        m_taskDialog->EndProgress();
        MessageBox::Error(this, tr("Error"), tr("Error on Launching Grabber/URL download. View LOG"));
    }
    m_taskDialog->ShowModal();
}

void MainWindow::GrabThreadTerminated(const TWorkerOutcome& outcome)
{
    if (outcome.Failed())
        RunErrorCode = outcome.Code;
    m_taskDialog->SetCountText(QString::number(m_taskDialog->CountText().toLongLong() + 1));
    if (GrabThreadsRunning() > 0)
        return;
    m_grabRun->Clear();
    m_taskDialog->EndProgress();
    if (RunErrorCode != TRunError::None)
        MessageBox::Error(this, tr("Error"), tr("Error on Launching Grabber/URL download. View LOG"));
    else
        m_taskDialog->AddLine("Success!");
    emit runEnded();
}

void MainWindow::TestImport()
{
    if (!m_jobs.HasXMLTVJobs()) {
        MessageBox::Error(this, tr("Error"), tr("No XMLTV Data files ready for Import!"));
        return;
    }
    if (MessageBox::Warning(this, tr("Confirm"),
                            tr("Test Import. This will delete all existing EPG in DVBViewer/Recording Service.\r\n"
                               "Can take some time. Are you sure?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    if (ResolveImportTarget()) {
        StartTestImport(true);
        return;
    }
    LaunchDVBViewerThen([this](bool launched) {
        if (!launched) {
            MessageBox::Error(this, tr("Error"), tr("Failed to launch DVBViewer"));
            return;
        }
        std::string folder;
        if (Session().IsWrongDVBViewerRunning(folder)) {
            MessageBox::Error(this, tr("Error"), QText("Wrong DVBViewer is running:\r\n" + folder));
            return;
        }
        StartTestImport(false);
    });
}

void MainWindow::StartTestImport(bool importIntoRS)
{
    Lists().Clear();
    RunErrorCode = TRunError::None;
    m_taskDialog->BeginProgress(tr("Importing EPG"), tr("&Cancel"));
    RunWhenTaskDialogCloses([this] {
        m_importThread.reset();
        Lists().Clear();
        m_taskDialog->ClearText();
        UpdateButtons();
    });
    try {
        const int priority = Globals().ThreadPriority;
        m_importThread = m_workers.CreateImport
                             ? m_workers.CreateImport(*m_reporter, priority, Lists(), m_jobs)
                             : CreateFileWorker<TImportEPGThread>(
                                   *m_reporter, priority, Lists(), m_jobs,
                                   m_workers.Connector ? *m_workers.Connector : DVBViewerConnector(), importIntoRS);
        m_importRunning = true;
        m_importThread->Start(m_loop, [this](const TWorkerOutcome& outcome) { ImportThreadTerminated(outcome); });
    } catch (const std::exception& failure) {
        m_importRunning = false;
        m_importThread.reset();
        ShowStartFailure(failure);
        return;
    }
    m_taskDialog->ShowModal();
}

void MainWindow::ShowStartFailure(const std::exception& failure)
{
    m_taskDialog->EndProgress();
    MessageBox::Error(this, tr("Error"), QText(failure.what()));
    m_taskDialog->TryClose();
}

void MainWindow::ImportThreadTerminated(const TWorkerOutcome& outcome)
{
    m_importRunning = false;
    if (m_importThread)
        m_importThread->WaitFor();
    if (outcome.Failed())
        RunErrorCode = outcome.Code;
    m_taskDialog->EndProgress();
    UpdateButtons();
    if (RunErrorCode != TRunError::None) {
        const QString text = QText("Error on importing EPG\r\n" + RunErrorMessage(RunErrorCode));
        m_taskDialog->AddLine(text);
        MessageBox::Error(this, tr("Error"), text);
    } else {
        m_taskDialog->AddLine("Success!");
    }
    emit runEnded();
}

void MainWindow::ChannelPairing()
{
    TDVBViewerSession session = Session();
    std::string folder;
    if (session.IsWrongDVBViewerRunning(folder)) {
        MessageBox::Error(this, tr("Error"), QText("Connected to a wrong DVBViewer.exe:\r\n" + folder));
        return;
    }
    if (MessageBox::Warning(this, tr("Confirm"),
                            tr("Channel Paring. This will shorly launch DVBViewer if not running.\r\n"
                               "Then analyze all the XMLTV files.\r\n"
                               "Can take some time for big files. Are you sure?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    Lists().Clear();
    RunErrorCode = TRunError::None;
    m_taskDialog->BeginProgress(tr("Analyzing Files"), tr("&Cancel"));
    m_dvbViewerLaunched = !session.IsDVBViewerRunning();
    if (!m_dvbViewerLaunched) {
        StartAnalysis();
        return;
    }
    LaunchDVBViewerThen([this](bool launched) {
        if (!launched) {
            MessageBox::Error(this, tr("Error"), tr("Failed to launch DVBViewer!"));
            ClearAnalysis();
            return;
        }
        if (!Session().SendDVBViewerCommand(cmdMinimize)) {
            MessageBox::Error(this, tr("Error"), tr("Failed to minimize DVBViewer!"));
            ClearAnalysis();
            return;
        }
        StartAnalysis();
    });
}

void MainWindow::ClearAnalysis()
{
    m_pairingThread.reset();
    Lists().Clear();
    UpdateButtons();
    m_taskDialog->ClearText();
}

void MainWindow::StartAnalysis()
{
    RunWhenTaskDialogCloses([this] {
        m_pairingThread.reset();
        if (RunErrorCode == TRunError::None)
            ShowPairingWindow();
        ClearAnalysis();
    });
    try {
        const int priority = Globals().ThreadPriority;
        m_pairingThread =
            m_workers.CreatePairing
                ? m_workers.CreatePairing(*m_reporter, priority, Lists(), m_jobs)
                : CreateFileWorker<TPairingThread>(*m_reporter, priority, Lists(), m_jobs,
                                                   m_workers.Connector ? *m_workers.Connector : DVBViewerConnector());
        m_analysisRunning = true;
        m_pairingThread->Start(m_loop, [this](const TWorkerOutcome& outcome) { PairingThreadTerminated(outcome); });
    } catch (const std::exception& failure) {
        m_analysisRunning = false;
        m_pairingThread.reset();
        RunErrorCode = TRunError::UnknownAnalysis;
        ShowStartFailure(failure);
        return;
    }
    m_taskDialog->ShowModal();
}

void MainWindow::PairingThreadTerminated(const TWorkerOutcome& outcome)
{
    m_analysisRunning = false;
    if (m_pairingThread)
        m_pairingThread->WaitFor();
    if (outcome.Failed())
        RunErrorCode = outcome.Code;
    m_taskDialog->EndProgress();
    if (RunErrorCode != TRunError::None) {
        const QString text = QText("Error on Analyzing files\r\n" + RunErrorMessage(RunErrorCode));
        m_taskDialog->AddLine(text);
        MessageBox::Error(this, tr("Error"), text);
    } else {
        m_taskDialog->AddLine("Success!");
    }
    if (m_dvbViewerLaunched) {
        if (Session().SendDVBViewerCommand(cmdCloseDVBViewer)) {
            m_taskDialog->AddLine("DVBViewer closed successfully");
        } else {
            m_taskDialog->AddLine("Error on closing DVBViewer");
            MessageBox::Error(this, tr("Error"), tr("Error on closing DVBViewer"));
        }
    }
    emit runEnded();
}

void MainWindow::ShowPairingWindow()
{
    if (m_hooks.ShowPairing)
        m_hooks.ShowPairing(this, Lists());
}

} // namespace orvex::ui
