#pragma once

#include <QDialog>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <sys/types.h>

#include "platform/Process.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSocketNotifier;
class QSpinBox;
class QTimer;

namespace orvex {
struct Globals;
}

namespace orvex::ui {

class CollapsiblePanel;

// What the options window opens but does not own. An empty hook: EditEPGFormat shows "not yet available",
// ShowInstall does nothing. Folders open through DesktopOpener.
struct OptionsHooks {
    // The EPG format editor, modal, on a file of the EPG formats folder ("Default.xml").
    std::function<void(QWidget* parent, const QString& formatFile)> editEPGFormat;
    // The install window, modal; true when the user confirmed it.
    std::function<bool(QWidget* parent)> showInstall;
};

// The hooks of the window program: the install window; the format editor once it exists.
OptionsHooks programOptionsHooks();

// "Global Options": edits the Globals settings in collapsible panels and offers the tools that belong to them
// (Recording Service test and client detection, test e-mail, install window, format editor, synchronizer).
class OptionsWindow : public QDialog {
    Q_OBJECT
public:
    // How long a synchronizer may run before the window stops waiting for it and reports it.
    static constexpr std::chrono::minutes kSynchronizerTimeLimit{10};

    explicit OptionsWindow(QWidget* parent = nullptr, OptionsHooks hooks = {});
    ~OptionsWindow() override;

    // The window height that shows the panels as they are now opened or closed without scrolling.
    int fittingHeight() const;

    // Writes every control into its setting in the fixed order; false (with the error shown) at the first
    // control that cannot be stored, the settings before it keeping their new values.
    bool store();
    // The e-mail server, sender and recipient of the controls into g; false with error for a port that is no number.
    bool storeEmailTransport(Globals& g, QString& error) const;
    // Whether a synchronizer started from this window is still being waited for.
    bool synchronizing() const { return m_syncPid > 0; }
    // Tests: how long the window waits for a synchronizer.
    void setSynchronizerTimeLimit(std::chrono::milliseconds limit) { m_syncTimeLimit = limit; }

signals:
    // A synchronizer started from this window has ended, or is no longer waited for; its outcome is shown.
    void synchronizeEnded();

private:
    CollapsiblePanel* m_generalPanel = nullptr;
    CollapsiblePanel* m_synchronizePanel = nullptr;
    CollapsiblePanel* m_dvbViewerPanel = nullptr;
    CollapsiblePanel* m_recordingServicePanel = nullptr;
    CollapsiblePanel* m_emailPanel = nullptr;
    CollapsiblePanel* m_installPanel = nullptr;
    CollapsiblePanel* m_technicalPanel = nullptr;

    QCheckBox* m_deleteOldEpg = nullptr;
    QSpinBox* m_guideGuardPercent = nullptr;
    QCheckBox* m_createLogFile = nullptr;
    QComboBox* m_maxLogSize = nullptr;
    QButtonGroup* m_importInto = nullptr;
    QPushButton* m_epgFormatEditorButton = nullptr;

    QPushButton* m_synchronizeButton = nullptr;
    QPushButton* m_setDefaultButton = nullptr;
    QLineEdit* m_synchronizer = nullptr;
    QCheckBox* m_runAsAdministrator = nullptr;
    QLabel* m_dataFolderLink = nullptr;
    QLabel* m_dvbViewerDataFolderLink = nullptr;

    QLineEdit* m_progressMessagesTimeout = nullptr;
    QLineEdit* m_errorMessagesTimeout = nullptr;
    QLineEdit* m_sleepWarningTimeout = nullptr;
    QLineEdit* m_closeDVBViewerWarningTimeout = nullptr;
    QLineEdit* m_osdMessageLanguage = nullptr;
    QComboBox* m_interfaceLanguage = nullptr;
    QPushButton* m_osdMessageLanguageButton = nullptr;
    QButtonGroup* m_onEndAction = nullptr;

    QLineEdit* m_serviceUserName = nullptr;
    QLineEdit* m_servicePassword = nullptr;
    QLineEdit* m_serverAddress = nullptr;
    QLineEdit* m_serverPort = nullptr;
    QLineEdit* m_pauseBeforeSleep = nullptr;
    QCheckBox* m_invokeAutoTimer = nullptr;
    QLineEdit* m_clientsToUpdate = nullptr;
    QPushButton* m_testConnectionButton = nullptr;
    QPushButton* m_detectClientsButton = nullptr;

    QLineEdit* m_smtpServer = nullptr;
    QLineEdit* m_smtpPort = nullptr;
    QCheckBox* m_sslConnection = nullptr;
    QComboBox* m_sslMethod = nullptr;
    QComboBox* m_useTls = nullptr;
    QLineEdit* m_senderEmail = nullptr;
    QLineEdit* m_smtpUserName = nullptr;
    QLineEdit* m_smtpPassword = nullptr;
    QLineEdit* m_toEmail = nullptr;
    QPushButton* m_sendTestEmailButton = nullptr;
    QButtonGroup* m_includeLogFile = nullptr;
    QButtonGroup* m_sendEmail = nullptr;
    QCheckBox* m_activateEmail = nullptr;

    QPushButton* m_installButton = nullptr;
    QLineEdit* m_dvbViewerParameters = nullptr;

    QButtonGroup* m_importMethod = nullptr;
    QSpinBox* m_chunkSize = nullptr;
    QSpinBox* m_chunkDelay = nullptr;
    QSpinBox* m_xmlChunkSize = nullptr;
    QSpinBox* m_xmlChunkDelay = nullptr;

    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_applyButton = nullptr;
    QPushButton* m_helpButton = nullptr;

    // Panels (OptionsPanels.cpp).
    void createPanels();
    CollapsiblePanel* createGeneral();
    CollapsiblePanel* createSynchronize();
    CollapsiblePanel* createDVBViewer();
    CollapsiblePanel* createRecordingService();
    CollapsiblePanel* createEmail();
    CollapsiblePanel* createInstall();
    CollapsiblePanel* createTechnical();
    void watchChanges();
    // Object names for the tests, which find the controls by them: the member names without "m_".
    void nameControls();

    void loadControls();
    void apply();
    void storeAndClose();
    void chooseOsdMessageLanguage();
    void testConnection();
    void detectClients();
    void sendTestEmail();
    void editEpgFormat();
    void runAsAdministratorToggled();
    void openFolder(const QString& folder);

    // Synchronizer (OptionsSynchronize.cpp).
    void synchronize(bool withPairings);
    void watchSynchronizerEnd();
    void checkSynchronizerEnd();
    void synchronizerTimedOut();
    void endSynchronize();
    void buttonStateTimerTick();
    void setSynchronizeButtons(bool enabled);

    OptionsHooks m_hooks;
    QWidget* m_content = nullptr;
    QTimer* m_buttonStateTimer = nullptr;
    std::optional<std::future<bool>> m_serviceCheck;
    QTimer* m_syncPoll = nullptr;
    QTimer* m_syncTimeout = nullptr;
    QSocketNotifier* m_syncEnd = nullptr;
    std::unique_ptr<platform::ProcessEndWatch> m_syncEndWatch;
    pid_t m_syncPid = -1;
    std::chrono::milliseconds m_syncTimeLimit = kSynchronizerTimeLimit;
};

} // namespace orvex::ui
