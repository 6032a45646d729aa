/*
 * Runs grabbers, the test import and the channel analysis on workers while the main window stays
 * in its event loop. A flow resets m_runErrorCode, prepares the progress dialog, registers what is
 * to happen when that dialog closes, starts its workers and shows the dialog. The end handler then
 * reports the result in the dialog, and the close continuation frees the workers and clears the
 * lists. m_runErrorCode, the two running flags and the channel lists are shared by these steps, so
 * only one flow may be active at a time.
 */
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
#include "ui/DomainMessages.h"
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
std::unique_ptr<VisualThread> createFileWorker(IProgressReporter& reporter, int priority, ChannelLists& lists,
                                               const JobList& jobs, IDVBViewerConnector& connector, TExtra... extra)
{
    // The pack sits between lists and connector: the import passes importIntoRS there, the
    // analysis passes nothing.
    auto worker = std::make_unique<TWorker>(reporter, priority, lists, extra..., connector);
    // The job number is the index in the whole list, not among the added files. With data texts in
    // jobs 0 and 2 only, the worker gets the numbers 0 and 2, so its results still point at the
    // right job.
    for (std::size_t i = 0; i < jobs.m_jobs.size(); ++i)
        if (!jobs.m_jobs[i].row.xmltvData.empty())
            worker->addFileNameAndJobNo(jobs.m_jobs[i].row.xmltvData, static_cast<int>(i), jobs.m_jobs[i].settings);
    return worker;
}

} // namespace

void MainWindow::launchDVBViewerThen(std::function<void(bool launched)> then)
{
    // The window paints while DVBViewer comes up but takes no clicks, so that no second flow starts meanwhile.
    setEnabled(false);
    m_launch->start(session(), false, [this, then = std::move(then)](bool launched) {
        // The window is enabled again before the continuation runs, because that may open message
        // boxes or the progress dialog on it. This happens after a failed launch too.
        setEnabled(true);
        then(launched);
    });
}

int MainWindow::grabThreadsRunning() const
{
    return m_grabRun->running();
}

// Built anew at each call from the injected connector and host, or from the process-wide ones
// where none is set. The flows ask again after a launch instead of holding a session across it.
DVBViewerSession MainWindow::session() const
{
    return DVBViewerSession(m_workers.connector ? *m_workers.connector : dvbViewerConnector(),
                            m_workers.sessionHost ? *m_workers.sessionHost : dvbViewerSessionHost());
}

// The flows reach the lists through this method only, so injected lists replace the window's own
// member everywhere at once.
ChannelLists& MainWindow::lists()
{
    return m_workers.lists ? *m_workers.lists : m_ownLists;
}

// A running import or analysis is only asked to cancel here, and the close is refused. The dialog
// can close once the end handler has lowered the running flag. Cancelled is noted at once, so that
// the run is not reported as a success even if the worker ends without an error. Grabbers are not
// cancelled: the close is refused until none is running.
bool MainWindow::taskDialogMayClose()
{
    if (m_importRunning && m_importThread) {
        m_importThread->cancel();
        m_runErrorCode = RunError::Cancelled;
        return false;
    }
    if (m_analysisRunning && m_pairingThread) {
        m_pairingThread->cancel();
        m_runErrorCode = RunError::Cancelled;
        return false;
    }
    return grabThreadsRunning() == 0;
}

// Holds one continuation for one close. A new call replaces the earlier one, and dropping the old
// connection first keeps handlers from piling up over several runs.
void MainWindow::runWhenTaskDialogCloses(std::function<void()> after)
{
    m_afterTaskDialog = std::move(after);
    disconnect(m_taskDialog, &ProgressDialog::closed, this, nullptr);
    connect(m_taskDialog, &ProgressDialog::closed, this, [this] {
        disconnect(m_taskDialog, &ProgressDialog::closed, this, nullptr);
        // The member is emptied before the call, so the continuation cannot run twice and may
        // itself register a new one.
        if (auto continuation = std::exchange(m_afterTaskDialog, nullptr))
            continuation();
    });
}

// Both workers are told to cancel before either is waited for, so they wind down side by side and
// not one after the other. The objects are destroyed only after waitFor(), when their threads no
// longer use them.
void MainWindow::stopWorkers()
{
    m_grabRun->stop();
    if (m_importThread)
        m_importThread->cancel();
    if (m_pairingThread)
        m_pairingThread->cancel();
    m_grabRun->clear();
    if (m_importThread)
        m_importThread->waitFor();
    if (m_pairingThread)
        m_pairingThread->waitFor();
    m_importThread.reset();
    m_pairingThread.reset();
}

void MainWindow::runGrabbers()
{
    if (!m_jobs.hasGrabbers()) {
        MessageBox::error(this, tr("Error"), tr("No Grabber executables present!"));
        return;
    }
    if (MessageBox::warning(this, tr("Warning"),
                            tr("This process can NOT be interrupted!!!!\r\n"
                               "It can take quite some time (hours) if you have a huge EPG!\r\n"
                               "Do you really want this?"),
                            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    m_runErrorCode = RunError::None;
    m_taskDialog->beginProgress(tr("Running Grabber(s)"), "");
    m_taskDialog->setCountText("0");
    // The count text is used here for the number of finished grabbers, so the reporter's own
    // counts are switched off. The close continuation switches them on again for the next import
    // or analysis.
    m_reporter->setCountsShown(false);
    m_grabRun->clear();
    runWhenTaskDialogCloses([this] {
        m_grabRun->clear();
        m_reporter->setCountsShown(true);
        updateButtons();
    });
    try {
        m_grabRun->start(m_jobs, [this](const WorkerOutcome& outcome) { grabThreadTerminated(outcome); });
    } catch (const std::exception& failure) {
        // Some grabbers may have started before the exception. The code noted here then makes the
        // last end handler report an error even if those grabbers succeed.
        m_runErrorCode = RunError::GrabberNotStarted;
        m_taskDialog->addLine(qText(std::string("EXCEPTION MESSAGE---") + failure.what()));
    }
    // With no grabber running, the progress is ended here. The dialog is still shown afterwards,
    // so that the exception line can be read.
    if (grabThreadsRunning() == 0) {
        m_taskDialog->endProgress();
        MessageBox::error(this, tr("Error"), tr("Error on Launching Grabber/URL download. View LOG"));
    }
    m_taskDialog->showModal();
}

// Called once for each grabber that ends. A failure replaces the code noted before, while a
// success leaves it alone, so one failed grabber among several is enough for the error message.
void MainWindow::grabThreadTerminated(const WorkerOutcome& outcome)
{
    if (outcome.failed())
        m_runErrorCode = outcome.m_code;
    // The dialog's text is the counter itself: "0" becomes "1" after the first grabber. This is
    // why runGrabbers() has to set it to "0" before the start.
    m_taskDialog->setCountText(QString::number(m_taskDialog->countText().toLongLong() + 1));
    // Only the last grabber goes on from here. This relies on running() no longer counting the one
    // that has just ended.
    if (grabThreadsRunning() > 0)
        return;
    m_grabRun->clear();
    m_taskDialog->endProgress();
    if (m_runErrorCode != RunError::None)
        MessageBox::error(this, tr("Error"), tr("Error on Launching Grabber/URL download. View LOG"));
    else
        m_taskDialog->addLine("Success!");
    emit runEnded();
}

void MainWindow::testImport()
{
    if (!m_jobs.hasXMLTVJobs()) {
        MessageBox::error(this, tr("Error"), tr("No XMLTV Data files ready for Import!"));
        return;
    }
    if (MessageBox::warning(this, tr("Confirm"),
                            tr("Test Import. This will delete all existing EPG in DVBViewer/Recording Service.\r\n"
                               "Can take some time. Are you sure?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // True means the import goes to the Recording Service, so DVBViewer need not be launched.
    if (resolveImportTarget()) {
        startTestImport(true);
        return;
    }
    launchDVBViewerThen([this](bool launched) {
        if (!launched) {
            MessageBox::error(this, tr("Error"), tr("Failed to launch DVBViewer"));
            return;
        }
        std::string folder;
        // Checked only after the launch, when there is an instance to ask. folder is filled by the
        // call and names the installation in the message.
        if (session().isWrongDVBViewerRunning(folder)) {
            MessageBox::error(this, tr("Error"), tr("Wrong DVBViewer is running:") + "\r\n" + qText(folder));
            return;
        }
        startTestImport(false);
    });
}

void MainWindow::startTestImport(bool importIntoRS)
{
    lists().clear();
    m_runErrorCode = RunError::None;
    m_taskDialog->beginProgress(tr("Importing EPG"), tr("&Cancel"));
    // The worker is released when the dialog closes and not in its end handler, so it is not
    // destroyed while its own callback is still running.
    runWhenTaskDialogCloses([this] {
        m_importThread.reset();
        lists().clear();
        m_taskDialog->clearText();
        updateButtons();
    });
    try {
        const int priority = globals().threadPriority;
        // A scripted worker is not told importIntoRS; only the real import thread takes it.
        m_importThread = m_workers.createImport
                             ? m_workers.createImport(*m_reporter, priority, lists(), m_jobs)
                             : createFileWorker<ImportEPGThread>(
                                   *m_reporter, priority, lists(), m_jobs,
                                   m_workers.connector ? *m_workers.connector : dvbViewerConnector(), importIntoRS);
        // Raised before start(), so that it cannot overwrite the false which the end handler sets.
        m_importRunning = true;
        m_importThread->start(m_loop, [this](const WorkerOutcome& outcome) { importThreadTerminated(outcome); });
    } catch (const std::exception& failure) {
        // With the flag lowered and the worker gone, taskDialogMayClose() has no import left to
        // cancel and does not refuse the close that showStartFailure() asks for.
        m_importRunning = false;
        m_importThread.reset();
        showStartFailure(failure);
        return;
    }
    m_taskDialog->showModal();
}

void MainWindow::showStartFailure(const std::exception& failure)
{
    m_taskDialog->endProgress();
    MessageBox::error(this, tr("Error"), domainMessageText(failure.what()));
    m_taskDialog->tryClose();
}

// The flag goes down first, so that the dialog may close from now on. waitFor() then makes sure
// that the thread is really over before the result is shown.
void MainWindow::importThreadTerminated(const WorkerOutcome& outcome)
{
    m_importRunning = false;
    if (m_importThread)
        m_importThread->waitFor();
    updateButtons();
    showRunOutcome(outcome, "Error on importing EPG", tr("Error on importing EPG"));
    emit runEnded();
}

// The worker's own failure code takes precedence over one noted earlier, such as Cancelled. If the
// worker reports no failure, the earlier code still counts, so a cancelled run ends with an error
// text and not with "Success!". failureLine goes into the dialog untranslated, failureText into
// the message box in the window language.
void MainWindow::showRunOutcome(const WorkerOutcome& outcome, const std::string& failureLine,
                                const QString& failureText)
{
    if (outcome.failed())
        m_runErrorCode = outcome.m_code;
    m_taskDialog->endProgress();
    if (m_runErrorCode == RunError::None) {
        m_taskDialog->addLine("Success!");
        return;
    }
    const std::string error = runErrorMessage(m_runErrorCode);
    m_taskDialog->addLine(qText(failureLine + "\r\n" + error));
    MessageBox::error(this, tr("Error"), failureText + "\r\n" + domainMessageText(error));
}

void MainWindow::channelPairing()
{
    DVBViewerSession sessionValue = session();
    std::string folder;
    if (sessionValue.isWrongDVBViewerRunning(folder)) {
        MessageBox::error(this, tr("Error"), tr("Connected to a wrong DVBViewer.exe:") + "\r\n" + qText(folder));
        return;
    }
    if (MessageBox::warning(this, tr("Confirm"),
                            tr("Channel Paring. This will shorly launch DVBViewer if not running.\r\n"
                               "Then analyze all the XMLTV files.\r\n"
                               "Can take some time for big files. Are you sure?"),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    lists().clear();
    m_runErrorCode = RunError::None;
    m_taskDialog->beginProgress(tr("Analyzing Files"), tr("&Cancel"));
    // Remembers whether this flow has to launch DVBViewer, because pairingThreadTerminated()
    // closes it again only then. An instance that the user had open stays open.
    m_dvbViewerLaunched = !sessionValue.isDVBViewerRunning();
    if (!m_dvbViewerLaunched) {
        startAnalysis();
        return;
    }
    launchDVBViewerThen([this](bool launched) {
        if (!launched) {
            MessageBox::error(this, tr("Error"), tr("Failed to launch DVBViewer!"));
            // The close continuation is registered only in startAnalysis(), so a launch that fails
            // before it has to clean up directly.
            clearAnalysis();
            return;
        }
        if (!session().sendDVBViewerCommand(kCmdMinimize)) {
            MessageBox::error(this, tr("Error"), tr("Failed to minimize DVBViewer!"));
            clearAnalysis();
            return;
        }
        startAnalysis();
    });
}

void MainWindow::clearAnalysis()
{
    m_pairingThread.reset();
    lists().clear();
    updateButtons();
    m_taskDialog->clearText();
}

void MainWindow::startAnalysis()
{
    runWhenTaskDialogCloses([this] {
        // The worker is finished with before the pairing window opens, but the lists are not: the
        // window works on them by reference. clearAnalysis() may empty them only after
        // showPairingWindow() returns, so that hook has to be modal.
        m_pairingThread.reset();
        if (m_runErrorCode == RunError::None)
            showPairingWindow();
        clearAnalysis();
    });
    try {
        const int priority = globals().threadPriority;
        m_pairingThread =
            m_workers.createPairing
                ? m_workers.createPairing(*m_reporter, priority, lists(), m_jobs)
                : createFileWorker<PairingThread>(*m_reporter, priority, lists(), m_jobs,
                                                  m_workers.connector ? *m_workers.connector : dvbViewerConnector());
        m_analysisRunning = true;
        m_pairingThread->start(m_loop, [this](const WorkerOutcome& outcome) { pairingThreadTerminated(outcome); });
    } catch (const std::exception& failure) {
        m_analysisRunning = false;
        m_pairingThread.reset();
        // Set before showStartFailure() closes the dialog. With None left in place, the close
        // continuation would open the pairing window on lists that no analysis has filled.
        m_runErrorCode = RunError::UnknownAnalysis;
        showStartFailure(failure);
        return;
    }
    m_taskDialog->showModal();
}

void MainWindow::pairingThreadTerminated(const WorkerOutcome& outcome)
{
    m_analysisRunning = false;
    if (m_pairingThread)
        m_pairingThread->waitFor();
    showRunOutcome(outcome, "Error on Analyzing files", tr("Error on Analyzing files"));
    // Done after a failed or cancelled analysis as well, since the launch was made for this run
    // alone. A failure to close is reported but leaves m_runErrorCode as it is, so a good analysis
    // still leads to the pairing window.
    if (m_dvbViewerLaunched) {
        if (session().sendDVBViewerCommand(kCmdCloseDVBViewer)) {
            m_taskDialog->addLine("DVBViewer closed successfully");
        } else {
            m_taskDialog->addLine("Error on closing DVBViewer");
            MessageBox::error(this, tr("Error"), tr("Error on closing DVBViewer"));
        }
    }
    emit runEnded();
}

void MainWindow::showPairingWindow()
{
    if (m_hooks.showPairing)
        m_hooks.showPairing(this, lists());
}

} // namespace orvex::ui
