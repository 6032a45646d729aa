#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>

#include <filesystem>

#include "automation/Synchronizer.h"
#include "core/Folders.h"
#include "core/Globals.h"
#include "dvbviewer/DVBViewerSession.h"
#include "platform/Process.h"
#include "recordingservice/RecordingServiceState.h"
#include "ui/Dialogs.h"
#include "ui/DomainMessages.h"
#include "ui/HelpWindows.h"
#include "ui/OptionsWindow.h"

namespace orvex::ui {

OptionsWindow::~OptionsWindow()
{
    if (!synchronizing())
        return;
    // The notifier goes before the descriptor it watches.
    delete m_syncEnd;
    QApplication::restoreOverrideCursor();
}

void OptionsWindow::synchronize(bool withPairings)
{
    const std::string dataFolder = folders().m_dataFolder;
    const SynchronizerCommand command = synchronizerCommand(
        m_synchronizer->text().toStdString(), dataFolder, QCoreApplication::applicationDirPath().toStdString() + "/",
        globals().dvbViewerDataFolder, withPairings, m_runAsAdministrator->isChecked());
    if (!command.error.empty()) {
        MessageBox::error(this, tr("Error"), domainMessageText(command.error));
        return;
    }
    m_buttonStateTimer->stop();
    setSynchronizeButtons(false);
    std::error_code ignored;
    std::filesystem::remove(synchronizerLogFile(dataFolder), ignored);
    const platform::StartedProcess started = platform::startProcessArgs(command.program, command.args, {});
    if (started.pid <= 0) {
        MessageBox::error(this, tr("Error"), domainMessageText(started.errorText));
        m_buttonStateTimer->start();
        return;
    }
    // The window stays painted while the synchronizer runs, with its controls off until it ends.
    m_syncPid = started.pid;
    m_content->setEnabled(false);
    for (QPushButton* button : {m_okButton, m_cancelButton, m_applyButton, m_helpButton})
        button->setProperty("enabledBeforeSync", button->isEnabled());
    m_okButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
    m_applyButton->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    watchSynchronizerEnd();
}

// The synchronizer's end reaches the window through the main loop: its process descriptor becomes readable, or,
// where the system has none, the process is looked at five times a second. The time limit has a timer of its own.
void OptionsWindow::watchSynchronizerEnd()
{
    m_syncEndWatch = std::make_unique<platform::ProcessEndWatch>(m_syncPid);
    if (m_syncEndWatch->valid()) {
        m_syncEnd = new QSocketNotifier(m_syncEndWatch->descriptor(), QSocketNotifier::Read, this);
        connect(m_syncEnd, &QSocketNotifier::activated, this, &OptionsWindow::checkSynchronizerEnd);
    } else {
        m_syncPoll->start();
    }
    m_syncTimeout->start(m_syncTimeLimit);
}

void OptionsWindow::synchronizerTimedOut()
{
    endSynchronize();
    MessageBox::error(this, tr("Error"),
                      tr("The Syncronizer did not end within ") +
                          QString::number(std::chrono::duration_cast<std::chrono::seconds>(m_syncTimeLimit).count()) +
                          tr(" seconds; Orvex no longer waits for it."));
    emit synchronizeEnded();
}

void OptionsWindow::checkSynchronizerEnd()
{
    if (platform::pollProcess(m_syncPid).running)
        return;
    endSynchronize();
    const std::string log = synchronizerLogFile(folders().m_dataFolder);
    if (!std::filesystem::exists(log)) {
        MessageBox::error(this, tr("Error"), domainMessageText(synchronizerLogMissingText()));
        emit synchronizeEnded();
        return;
    }
    helpWindows().showAnyFile(QString::fromStdString(log));
    emit synchronizeEnded();
}

void OptionsWindow::endSynchronize()
{
    m_syncPoll->stop();
    m_syncTimeout->stop();
    if (m_syncEnd) {
        // This may run inside the notifier's own signal: it is switched off now and deleted later.
        m_syncEnd->setEnabled(false);
        m_syncEnd->deleteLater();
        m_syncEnd = nullptr;
    }
    m_syncEndWatch.reset();
    m_syncPid = -1;
    m_content->setEnabled(true);
    for (QPushButton* button : {m_okButton, m_cancelButton, m_applyButton, m_helpButton})
        button->setEnabled(button->property("enabledBeforeSync").toBool());
    QApplication::restoreOverrideCursor();
    buttonStateTimerTick();
    m_buttonStateTimer->start();
}

void OptionsWindow::buttonStateTimerTick()
{
    // The service check runs on a thread of its own; the buttons follow its latest answer.
    if (!m_serviceCheck) {
        m_serviceCheck = isRecordingServiceRunningAsync("127.0.0.1", globals().port);
        setSynchronizeButtons(false);
        return;
    }
    if (m_serviceCheck->wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        if (isDVBViewerRunning())
            setSynchronizeButtons(false);
        return;
    }
    const bool serviceRunning = m_serviceCheck->get();
    m_serviceCheck = isRecordingServiceRunningAsync("127.0.0.1", globals().port);
    setSynchronizeButtons(!serviceRunning && !isDVBViewerRunning());
}

void OptionsWindow::setSynchronizeButtons(bool enabled)
{
    m_synchronizeButton->setEnabled(enabled);
    m_setDefaultButton->setEnabled(enabled);
}

} // namespace orvex::ui
