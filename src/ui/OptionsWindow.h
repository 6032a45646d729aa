#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <QDialog>

#include <chrono>
#include <functional>
#include <future>
#include <optional>
#include <sys/types.h>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace orvex::ui {

class TCollapsiblePanel;

// What the options window opens but does not own. An empty hook: EditEPGFormat shows "not yet available",
// ShowInstall does nothing, OpenFolder uses the desktop's default handler.
struct TOptionsHooks {
    // The EPG format editor, modal, on a file of the EPG formats folder ("Default.xml").
    std::function<void(QWidget* parent, const QString& formatFile)> EditEPGFormat;
    // The install window, modal; true when the user confirmed it.
    std::function<bool(QWidget* parent)> ShowInstall;
    std::function<void(const QString& folder)> OpenFolder;
};

// The hooks of the window program: the install window; the format editor once it exists.
TOptionsHooks ProgramOptionsHooks();

// "Global Options": edits the Globals settings in collapsible panels and offers the tools that belong to them
// (Recording Service test and client detection, test e-mail, install window, format editor, synchronizer).
class TfrmOptions : public QDialog {
    Q_OBJECT
public:
    // How long a synchronizer may run before the window stops waiting for it and reports it.
    static constexpr std::chrono::minutes SynchronizerTimeLimit{10};

    explicit TfrmOptions(QWidget* parent = nullptr, TOptionsHooks hooks = {});
    ~TfrmOptions() override;

    // The window height that shows the panels as they are now opened or closed without scrolling.
    int FittingHeight() const;

    // Writes every control into its setting in the fixed order; false (with the error shown) at the first
    // control that cannot be stored, the settings before it keeping their new values.
    bool Store();
    // Whether a synchronizer started from this window is still being waited for.
    bool Synchronizing() const { return FSyncPid > 0; }
    // Tests: how long the window waits for a synchronizer.
    void SetSynchronizerTimeLimit(std::chrono::milliseconds limit) { FSyncTimeLimit = limit; }

    TCollapsiblePanel* pnlGeneral = nullptr;
    TCollapsiblePanel* pnlSyncronize = nullptr;
    TCollapsiblePanel* pnlDVBViewer = nullptr;
    TCollapsiblePanel* pnlRecordingService = nullptr;
    TCollapsiblePanel* pnlEmail = nullptr;
    TCollapsiblePanel* pnlInstall = nullptr;
    TCollapsiblePanel* pnlTechnical = nullptr;

    QCheckBox* cbDeleteOldEPG = nullptr;
    QSpinBox* spnGuideGuardPercent = nullptr;
    QCheckBox* cbCreateLOGFile = nullptr;
    QComboBox* cbxMaxLOGSize = nullptr;
    QButtonGroup* rgImportInto = nullptr;
    QPushButton* btnEPGFormatEditor = nullptr;

    QPushButton* btnSyncronize = nullptr;
    QPushButton* btnSetDefault = nullptr;
    QLineEdit* edtSyncronizer = nullptr;
    QCheckBox* cbRunAsAdministrator = nullptr;
    QLabel* lnkDataFolder = nullptr;
    QLabel* lnkDVBViewerDataFolder = nullptr;

    QLineEdit* edtProgressMessagesTimeout = nullptr;
    QLineEdit* edtErrorMessagesTimeout = nullptr;
    QLineEdit* edtSleepWarningTimeout = nullptr;
    QLineEdit* edtCloseDVBViewerWarningTimeout = nullptr;
    QLineEdit* edtOSDMessageLanguage = nullptr;
    QPushButton* btnOSDMessageLanguage = nullptr;
    QButtonGroup* rgOnEndAction = nullptr;

    QLineEdit* edtUserName = nullptr;
    QLineEdit* edtPassword = nullptr;
    QLineEdit* edtIP = nullptr;
    QLineEdit* edtPort = nullptr;
    QLineEdit* edtPauseBeforeSleep = nullptr;
    QCheckBox* cbInvokeAutoTimer = nullptr;
    QLineEdit* edtClientsToUpdate = nullptr;
    QPushButton* btnTestConnection = nullptr;
    QPushButton* btnDetectClients = nullptr;

    QLineEdit* edtSMTPServer = nullptr;
    QLineEdit* edtSMTPPort = nullptr;
    QCheckBox* cbSSLConnection = nullptr;
    QComboBox* cbxSSLMethod = nullptr;
    QComboBox* cbxUseTLS = nullptr;
    QLineEdit* edtSenderEmail = nullptr;
    QLineEdit* edtSMTPUserName = nullptr;
    QLineEdit* edtSMTPPassword = nullptr;
    QLineEdit* edtToEmail = nullptr;
    QPushButton* btnSendTestEmail = nullptr;
    QButtonGroup* rgIncludeLogFile = nullptr;
    QButtonGroup* rgSendEmail = nullptr;
    QCheckBox* cbActivateEmail = nullptr;

    QPushButton* btnInstall = nullptr;
    QLineEdit* edtDVBViewerParameters = nullptr;

    QButtonGroup* rgImportMethod = nullptr;
    QSpinBox* spnShunkSize = nullptr;
    QSpinBox* spnShunkDelay = nullptr;
    QSpinBox* spnXMLShunkSize = nullptr;
    QSpinBox* spnXMLShunkDelay = nullptr;

    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* btnHelp = nullptr;

private:
    // Panels (OptionsPanels.cpp).
    void CreatePanels();
    TCollapsiblePanel* CreateGeneral();
    TCollapsiblePanel* CreateSyncronize();
    TCollapsiblePanel* CreateDVBViewer();
    TCollapsiblePanel* CreateRecordingService();
    TCollapsiblePanel* CreateEmail();
    TCollapsiblePanel* CreateInstall();
    TCollapsiblePanel* CreateTechnical();
    void WatchChanges();

    void LoadControls();
    void btnApplyClick();
    void btnOKClick();
    void btnOSDMessageLanguageClick();
    void btnTestConnectionClick();
    void btnDetectClientsClick();
    void btnSendTestEmailClick();
    void btnEPGFormatEditorClick();
    void cbRunAsAdministratorClick();
    void OpenFolder(const QString& folder);

    // Synchronizer (OptionsSynchronize.cpp).
    void Synchronize(bool withPairings);
    void PollSynchronizer();
    void EndSynchronize();
    void ButtonStateTimerTick();
    void SetSynchronizeButtons(bool enabled);

    TOptionsHooks FHooks;
    QWidget* FContent = nullptr;
    QTimer* FButtonStateTimer = nullptr;
    std::optional<std::future<bool>> FServiceCheck;
    QTimer* FSyncPoll = nullptr;
    pid_t FSyncPid = -1;
    std::chrono::steady_clock::time_point FSyncDeadline;
    std::chrono::milliseconds FSyncTimeLimit = SynchronizerTimeLimit;
};

} // namespace orvex::ui
// NOLINTEND(misc-non-private-member-variables-in-classes)
