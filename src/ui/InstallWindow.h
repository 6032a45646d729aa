#pragma once

#include <QDialog>

#include <chrono>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvex::ui {

class DVBViewerLaunch;

// "Install Orvex (Auto Import XMLTV)": the user names the TV application's program; Execute starts it once to
// learn its data folder from the running instance, then closes it again. Every wait runs on timers. Its controls
// are named (objectName) after their members: "fileName", "executeButton", "dataFolderLabel" and so on.
class InstallWindow : public QDialog {
    Q_OBJECT
public:
    // How long Execute lets a freshly started DVBViewer settle before asking it for its data folder.
    static constexpr std::chrono::milliseconds kSettleTime{6000};

    explicit InstallWindow(QWidget* parent = nullptr);

    // Modal; on OK stores DVBViewerDataFolder and DVBViewerFileName and returns true, on Cancel changes nothing.
    static bool showInstallWindow(QWidget* parent = nullptr);

    // Tests: a shorter settle time.
    void setSettleTime(std::chrono::milliseconds time) { m_settleTime = time; }
    // The folder label's text as OK takes it.
    QString dataFolder() const;

signals:
    // Execute has ended, with the folder learnt or with its failure reported.
    void executeEnded();

private:
    void chooseDVBViewerProgram();
    void runInstall();
    void askRunningInstance();
    void endExecute();

    DVBViewerLaunch* m_launch = nullptr;
    bool m_executing = false;
    std::chrono::milliseconds m_settleTime = kSettleTime;
    QLineEdit* m_fileName = nullptr;
    QPushButton* m_browseButton = nullptr;
    QPushButton* m_executeButton = nullptr;
    QLabel* m_dataFolderLabel = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
    QPushButton* m_readMeButton = nullptr;
};

} // namespace orvex::ui
