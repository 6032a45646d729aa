#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <QDialog>

#include <chrono>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace orvex::ui {

// "Install Orvex (Auto Import XMLTV)": the user names the TV application's program; Execute starts it once to
// learn its data folder from the running instance, then closes it again. Every wait runs on timers.
class TfrmInstall : public QDialog {
    Q_OBJECT
public:
    // How long Execute lets a freshly started DVBViewer settle before asking it for its data folder.
    static constexpr std::chrono::milliseconds SettleTime{6000};

    explicit TfrmInstall(QWidget* parent = nullptr);

    // Modal; on OK stores DVBViewerDataFolder and DVBViewerFileName and returns true, on Cancel changes nothing.
    static bool ShowInstallWindow(QWidget* parent = nullptr);

    // Tests: a shorter settle time.
    void SetSettleTime(std::chrono::milliseconds time) { FSettleTime = time; }
    // Whether Execute is between the launch and its end.
    bool Executing() const { return FExecuting; }
    // The folder label's text as OK takes it.
    QString DataFolder() const;

    QLineEdit* edtFileName = nullptr;
    QPushButton* btnBrowse = nullptr;
    QPushButton* btnExecute = nullptr;
    QLabel* lblDataFolder = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnReadMe = nullptr;

private:
    void btnBrowseClick();
    void btnExecuteClick();
    void CheckLaunched();
    void AskRunningInstance();
    void EndExecute();

    QTimer* FLaunchPoll = nullptr;
    int FLaunchChecks = 0;
    bool FExecuting = false;
    std::chrono::milliseconds FSettleTime = SettleTime;
};

} // namespace orvex::ui
// NOLINTEND(misc-non-private-member-variables-in-classes)
