/*
 * Runs the external synchronizer from the options window without blocking its event loop.
 * Synchronize starts the process and hands over to a poll timer, whose ticks wait for the process
 * to end or the deadline to pass; EndSynchronize then gives the controls back and the log is
 * shown. A second timer keeps the two start buttons off while the recording service or DVBViewer
 * runs. The two timers take turns: a run stops the button timer and its end restarts it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

#include "automation/Synchronizer.h"
#include "core/Folders.h"
#include "core/Globals.h"
#include "dvbviewer/DVBViewerSession.h"
#include "dvbviewer/RecordingServiceState.h"
#include "platform/Process.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"
#include "ui/OptionsWindow.h"

namespace orvex::ui {

// The override cursor belongs to the application, not to this window, so a window destroyed during
// a run has to take back the one it pushed or the wait cursor would stay.
TfrmOptions::~TfrmOptions()
{
    if (Synchronizing())
        QApplication::restoreOverrideCursor();
}

void TfrmOptions::Synchronize(bool withPairings)
{
    const std::string dataFolder = Folders().DataFolder;
    // The command is built from the controls as they stand, so edits not yet stored with Apply
    // count for this run.
    const TSynchronizerCommand command = SynchronizerCommand(
        edtSyncronizer->text().toStdString(), dataFolder, QCoreApplication::applicationDirPath().toStdString() + "/",
        Globals().DVBViewerDataFolder, withPairings, cbRunAsAdministrator->isChecked());
    if (!command.Error.empty()) {
        TMessageBox::Error(this, "Error", QString::fromStdString(command.Error));
        return;
    }
    // Stopped before the buttons go off, since a tick during the run could switch them on again.
    FButtonStateTimer->stop();
    SetSynchronizeButtons(false);
    std::error_code ignored;
    // With the old log gone, a log found after the run must come from that run. The error code
    // overload keeps a failed removal from throwing.
    std::filesystem::remove(SynchronizerLogFile(dataFolder), ignored);
    const platform::TStartedProcess started = platform::StartProcessArgs(command.Program, command.Args, {});
    if (started.Pid <= 0) {
        TMessageBox::Error(this, "Error", QString::fromStdString(started.ErrorText));
        // The buttons stay off here; a later tick turns them on again if nothing else is running.
        FButtonStateTimer->start();
        return;
    }
    // The window stays painted while the synchronizer runs, with its controls off until it ends.
    FSyncPid = started.Pid;
    FSyncDeadline = std::chrono::steady_clock::now() + FSyncTimeLimit;
    FContent->setEnabled(false);
    // Each button's state is remembered because Apply may already be off: it then comes back off,
    // not on.
    for (QPushButton* button : {btnOK, btnCancel, btnApply, btnHelp})
        button->setProperty("enabledBeforeSync", button->isEnabled());
    btnOK->setEnabled(false);
    btnCancel->setEnabled(false);
    btnApply->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FSyncPoll->start();
}

void TfrmOptions::PollSynchronizer()
{
    if (platform::PollProcess(FSyncPid).Running) {
        if (std::chrono::steady_clock::now() < FSyncDeadline)
            return;
        // Ends the run before the message box opens: the box has an event loop of its own, in
        // which a live poll timer would tick again and open further boxes.
        EndSynchronize();
        TMessageBox::Error(
            this, "Error",
            "The Syncronizer did not end within " +
                QString::number(std::chrono::duration_cast<std::chrono::seconds>(FSyncTimeLimit).count()) +
                " seconds; Orvex no longer waits for it.");
        return;
    }
    EndSynchronize();
    const std::string log = SynchronizerLogFile(Folders().DataFolder);
    if (!std::filesystem::exists(log)) {
        TMessageBox::Error(this, "Error", QString::fromStdString(SynchronizerLogMissingText()));
        return;
    }
    HelpWindows().ShowAnyFile(QString::fromStdString(log));
}

void TfrmOptions::EndSynchronize()
{
    FSyncPoll->stop();
    FSyncPid = -1;
    FContent->setEnabled(true);
    for (QPushButton* button : {btnOK, btnCancel, btnApply, btnHelp})
        button->setEnabled(button->property("enabledBeforeSync").toBool());
    QApplication::restoreOverrideCursor();
    // Ticks once at once, so the buttons need not wait for the first timer interval.
    ButtonStateTimerTick();
    FButtonStateTimer->start();
}

void TfrmOptions::ButtonStateTimerTick()
{
    // The service check runs on a thread of its own; the buttons follow its latest answer.
    if (!FServiceCheck) {
        FServiceCheck = IsRecordingServiceRunningAsync("127.0.0.1", Globals().Port);
        SetSynchronizeButtons(false);
        return;
    }
    if (FServiceCheck->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        // While the check is pending, a running DVBViewer can only turn the buttons off; turning
        // them on takes a finished check.
        if (IsDVBViewerRunning())
            SetSynchronizeButtons(false);
        return;
    }
    const bool serviceRunning = FServiceCheck->get();
    // A future gives its result once, so a new check replaces it straight after get().
    FServiceCheck = IsRecordingServiceRunningAsync("127.0.0.1", Globals().Port);
    SetSynchronizeButtons(!serviceRunning && !IsDVBViewerRunning());
}

void TfrmOptions::SetSynchronizeButtons(bool enabled)
{
    btnSyncronize->setEnabled(enabled);
    btnSetDefault->setEnabled(enabled);
}

} // namespace orvex::ui
