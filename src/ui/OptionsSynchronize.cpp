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
#include "platform/Process.h"
#include "recordingservice/RecordingServiceState.h"
#include "ui/Dialogs.h"
#include "ui/HelpWindows.h"
#include "ui/OptionsWindow.h"

namespace orvex::ui {

OptionsWindow::~OptionsWindow()
{
    if (Synchronizing())
        QApplication::restoreOverrideCursor();
}

void OptionsWindow::Synchronize(bool withPairings)
{
    const std::string dataFolder = Folders().DataFolder;
    const TSynchronizerCommand command = SynchronizerCommand(
        m_synchronizer->text().toStdString(), dataFolder, QCoreApplication::applicationDirPath().toStdString() + "/",
        Globals().DVBViewerDataFolder, withPairings, m_runAsAdministrator->isChecked());
    if (!command.Error.empty()) {
        MessageBox::Error(this, tr("Error"), QString::fromStdString(command.Error));
        return;
    }
    m_buttonStateTimer->stop();
    SetSynchronizeButtons(false);
    std::error_code ignored;
    std::filesystem::remove(SynchronizerLogFile(dataFolder), ignored);
    const platform::TStartedProcess started = platform::StartProcessArgs(command.Program, command.Args, {});
    if (started.Pid <= 0) {
        MessageBox::Error(this, tr("Error"), QString::fromStdString(started.ErrorText));
        m_buttonStateTimer->start();
        return;
    }
    // The window stays painted while the synchronizer runs, with its controls off until it ends.
    m_syncPid = started.Pid;
    m_syncDeadline = std::chrono::steady_clock::now() + m_syncTimeLimit;
    m_content->setEnabled(false);
    for (QPushButton* button : {m_okButton, m_cancelButton, m_applyButton, m_helpButton})
        button->setProperty("enabledBeforeSync", button->isEnabled());
    m_okButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
    m_applyButton->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_syncPoll->start();
}

void OptionsWindow::PollSynchronizer()
{
    if (platform::PollProcess(m_syncPid).Running) {
        if (std::chrono::steady_clock::now() < m_syncDeadline)
            return;
        EndSynchronize();
        MessageBox::Error(
            this, tr("Error"),
            tr("The Syncronizer did not end within ") +
                QString::number(std::chrono::duration_cast<std::chrono::seconds>(m_syncTimeLimit).count()) +
                tr(" seconds; Orvex no longer waits for it."));
        emit synchronizeEnded();
        return;
    }
    EndSynchronize();
    const std::string log = SynchronizerLogFile(Folders().DataFolder);
    if (!std::filesystem::exists(log)) {
        MessageBox::Error(this, tr("Error"), QString::fromStdString(SynchronizerLogMissingText()));
        emit synchronizeEnded();
        return;
    }
    HelpWindows().ShowAnyFile(QString::fromStdString(log));
    emit synchronizeEnded();
}

void OptionsWindow::EndSynchronize()
{
    m_syncPoll->stop();
    m_syncPid = -1;
    m_content->setEnabled(true);
    for (QPushButton* button : {m_okButton, m_cancelButton, m_applyButton, m_helpButton})
        button->setEnabled(button->property("enabledBeforeSync").toBool());
    QApplication::restoreOverrideCursor();
    ButtonStateTimerTick();
    m_buttonStateTimer->start();
}

void OptionsWindow::ButtonStateTimerTick()
{
    // The service check runs on a thread of its own; the buttons follow its latest answer.
    if (!m_serviceCheck) {
        m_serviceCheck = IsRecordingServiceRunningAsync("127.0.0.1", Globals().Port);
        SetSynchronizeButtons(false);
        return;
    }
    if (m_serviceCheck->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        if (IsDVBViewerRunning())
            SetSynchronizeButtons(false);
        return;
    }
    const bool serviceRunning = m_serviceCheck->get();
    m_serviceCheck = IsRecordingServiceRunningAsync("127.0.0.1", Globals().Port);
    SetSynchronizeButtons(!serviceRunning && !IsDVBViewerRunning());
}

void OptionsWindow::SetSynchronizeButtons(bool enabled)
{
    m_synchronizeButton->setEnabled(enabled);
    m_setDefaultButton->setEnabled(enabled);
}

} // namespace orvex::ui
