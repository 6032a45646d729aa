#pragma once

#include <QColor>
#include <QWidget>

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "core/Jobs.h"
#include "core/RunError.h"
#include "pairing/ChannelLists.h"
#include "ui/MainWindowHooks.h"
#include "ui/QtEventLoop.h"

class QLabel;
class QPushButton;
class QTableView;

namespace orvex {
class DVBViewerSession;
class GrabRun;
class VisualThread;
struct WorkerOutcome;
} // namespace orvex

namespace orvex::ui {

class DVBViewerLaunch;
class InteractiveReporter;
class JobListModel;
class ProgressDialog;

// The interactive main window: the job list with Add, Edit and Remove, the five numbered set-up steps, grab runs,
// the test import and the channel analysis on workers with the progress dialog, the LOG, help, about and the data
// folder. It edits jobs in place; the program saves them after the window has closed.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    MainWindow(JobList& jobs, MainWindowHooks hooks, MainWindowWorkers workers = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Enables the buttons that need XMLTV jobs or grabbers.
    void updateButtons();

    // The flows behind the buttons.
    void addJob();
    void editJob();
    void removeJob();
    void runGrabbers();
    void testImport();
    void channelPairing();
    void viewLog();
    void viewReport();

    QTableView* jobList() const { return m_jobList; }
    JobListModel* jobModel() const { return m_model; }
    ProgressDialog* taskDialog() const { return m_taskDialog; }
    // The selected row, -1 when none.
    int selectedRow() const;

    // Grabber workers started and not yet ended.
    int grabThreadsRunning() const;
    // Whether the channel analysis started DVBViewer (which the window then closes again).
    bool dvbViewerLaunched() const { return m_dvbViewerLaunched; }

signals:
    // A grab run, test import or channel analysis has ended, its outcome shown in the progress dialog.
    void runEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void connectControls();
    // A button named (objectName) name, the English caption without its "&", in every language.
    QPushButton* addButton(const QString& caption, const char* name);
    void setEditRemoveEnabled(bool enabled);
    void enableEditRemoveWhenSelected();
    void selectRow(int row);
    void storeEditedJob(int row, Job job);
    void openDataFolder();

    // The runs (MainWindowRuns.cpp).
    bool taskDialogMayClose();
    void runWhenTaskDialogCloses(std::function<void()> after);
    // Starts DVBViewer unless it runs and calls then from the main loop once it runs or cannot be started.
    void launchDVBViewerThen(std::function<void(bool launched)> then);
    void startTestImport(bool importIntoRS);
    void startAnalysis();
    // A worker that could not be started: the progress dialog ends, the reason is shown, the dialog closes.
    void showStartFailure(const std::exception& failure);
    // The end of a worker's run: its failure becomes the run's error; the progress dialog shows failureLine (LOG
    // text) or "Success!", and a failure also shows failureText in an error box.
    void showRunOutcome(const WorkerOutcome& outcome, const std::string& failureLine, const QString& failureText);
    void clearAnalysis();
    void grabThreadTerminated(const WorkerOutcome& outcome);
    void importThreadTerminated(const WorkerOutcome& outcome);
    void pairingThreadTerminated(const WorkerOutcome& outcome);
    void showPairingWindow();
    void stopWorkers();
    DVBViewerSession session() const;
    ChannelLists& lists();

    JobList& m_jobs;
    MainWindowHooks m_hooks;
    MainWindowWorkers m_workers;
    // The channel lists of the runs when the workers bring none (tests bring their own).
    ChannelLists m_ownLists;
    JobListModel* m_model = nullptr;
    QtEventLoop m_loop;

    QTableView* m_jobList = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_channelPairingButton = nullptr;
    QPushButton* m_optionsButton = nullptr;
    QPushButton* m_testImportButton = nullptr;
    QPushButton* m_automateButton = nullptr;
    QPushButton* m_runGrabbersButton = nullptr;
    QPushButton* m_viewLogButton = nullptr;
    QPushButton* m_viewReportButton = nullptr;
    QPushButton* m_helpButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_aboutButton = nullptr;
    QLabel* m_dataFolderLink = nullptr;
    std::pair<QColor, QColor> m_selectionColors; // the job list's highlight and its text, while Edit works
    bool m_shownOnce = false;
    bool m_importRunning = false;
    bool m_analysisRunning = false;
    bool m_dvbViewerLaunched = false;

    ProgressDialog* m_taskDialog = nullptr;
    DVBViewerLaunch* m_launch = nullptr;
    std::unique_ptr<InteractiveReporter> m_reporter;
    std::function<void()> m_afterTaskDialog;
    RunError m_runErrorCode = RunError::None;
    std::unique_ptr<VisualThread> m_importThread;
    std::unique_ptr<VisualThread> m_pairingThread;
    std::unique_ptr<GrabRun> m_grabRun;
};

} // namespace orvex::ui
