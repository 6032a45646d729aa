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
class TDVBViewerSession;
class TGrabRun;
class TVisualThread;
struct TWorkerOutcome;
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
    MainWindow(TJobList& jobs, MainWindowHooks hooks, MainWindowWorkers workers = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Enables the buttons that need XMLTV jobs or grabbers.
    void UpdateButtons();

    // The flows behind the buttons.
    void AddJob();
    void EditJob();
    void RemoveJob();
    void RunGrabbers();
    void TestImport();
    void ChannelPairing();
    void ViewLog();
    void ViewReport();

    QTableView* JobList() const { return m_jobList; }
    JobListModel* JobModel() const { return m_model; }
    ProgressDialog* TaskDialog() const { return m_taskDialog; }
    // The selected row, -1 when none.
    int SelectedRow() const;

    // Grabber workers started and not yet ended.
    int GrabThreadsRunning() const;
    // Whether the channel analysis started DVBViewer (which the window then closes again).
    bool DVBViewerLaunched() const { return m_dvbViewerLaunched; }

signals:
    // A grab run, test import or channel analysis has ended, its outcome shown in the progress dialog.
    void runEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void ConnectControls();
    // A button named (objectName) name, the English caption without its "&", in every language.
    QPushButton* AddButton(const QString& caption, const char* name);
    void SetEditRemoveEnabled(bool enabled);
    void EnableEditRemoveWhenSelected();
    void SelectRow(int row);
    void StoreEditedJob(int row, TJob job);
    void OpenDataFolder();

    // The runs (MainWindowRuns.cpp).
    bool TaskDialogMayClose();
    void RunWhenTaskDialogCloses(std::function<void()> after);
    // Starts DVBViewer unless it runs and calls then from the main loop once it runs or cannot be started.
    void LaunchDVBViewerThen(std::function<void(bool launched)> then);
    void StartTestImport(bool importIntoRS);
    void StartAnalysis();
    // A worker that could not be started: the progress dialog ends, the reason is shown, the dialog closes.
    void ShowStartFailure(const std::exception& failure);
    void ClearAnalysis();
    void GrabThreadTerminated(const TWorkerOutcome& outcome);
    void ImportThreadTerminated(const TWorkerOutcome& outcome);
    void PairingThreadTerminated(const TWorkerOutcome& outcome);
    void ShowPairingWindow();
    void StopWorkers();
    TDVBViewerSession Session() const;
    TChannelLists& Lists();

    TJobList& m_jobs;
    MainWindowHooks m_hooks;
    MainWindowWorkers m_workers;
    // The channel lists of the runs when the workers bring none (tests bring their own).
    TChannelLists m_ownLists;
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
    TRunError RunErrorCode = TRunError::None;
    std::unique_ptr<TVisualThread> m_importThread;
    std::unique_ptr<TVisualThread> m_pairingThread;
    std::unique_ptr<TGrabRun> m_grabRun;
};

} // namespace orvex::ui
