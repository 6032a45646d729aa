#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <QWidget>

#include <memory>
#include <vector>

#include "core/Jobs.h"
#include "core/RunError.h"
#include "ui/MainWindowHooks.h"
#include "ui/QtEventLoop.h"

class QLabel;
class QPushButton;
class QTableView;

namespace orvex {
class TDVBViewerSession;
class TVisualThread;
struct TWorkerOutcome;
} // namespace orvex

namespace orvex::ui {

class TInteractiveReporter;
class TJobListModel;
class TfrmTaskDialog;

// The interactive main window: the job list with Add, Edit and Remove, the five numbered set-up steps, grab runs,
// the test import and the channel analysis on workers with the progress dialog, the LOG, help, about and the data
// folder. It edits jobs in place; the program saves them after the window has closed.
class TfrmMain final : public QWidget {
    Q_OBJECT
public:
    TfrmMain(TJobList& jobs, TMainWindowHooks hooks, TMainWindowWorkers workers = {}, QWidget* parent = nullptr);
    ~TfrmMain() override;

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

    QTableView* JobList() const { return FJobList; }
    TJobListModel* JobModel() const { return FModel; }
    TfrmTaskDialog* TaskDialog() const { return FTaskDialog; }
    // The selected row, -1 when none.
    int SelectedRow() const;

    bool ImportEPGThreadIsRunning = false;
    bool PairingThreadIsRunning = false;
    int GrabThreadsRunning = 0;
    bool DVBViewerLaunched = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void ConnectControls();
    QPushButton* AddButton(const QString& caption);
    void SetEditRemoveEnabled(bool enabled);
    void EnableEditRemoveWhenSelected();
    void SelectRow(int row);
    void StoreEditedJob(int row, TJob job);
    void OpenDataFolder();

    // The runs (MainWindowRuns.cpp).
    bool TaskDialogMayClose();
    void RunWhenTaskDialogCloses(std::function<void()> after);
    void StartGrabWorker(const TJob& job);
    void GrabThreadTerminated(const TWorkerOutcome& outcome);
    void ImportThreadTerminated(const TWorkerOutcome& outcome);
    void PairingThreadTerminated(const TWorkerOutcome& outcome);
    void ShowPairingWindow();
    void StopWorkers();
    TDVBViewerSession Session() const;
    TChannelLists& Lists() const;

    TJobList& FJobs;
    TMainWindowHooks FHooks;
    TMainWindowWorkers FWorkers;
    TJobListModel* FModel = nullptr;
    TQtEventLoop FLoop;

    QTableView* FJobList = nullptr;
    QPushButton* FAdd = nullptr;
    QPushButton* FEdit = nullptr;
    QPushButton* FRemove = nullptr;
    QPushButton* FChannelPairing = nullptr;
    QPushButton* FOptions = nullptr;
    QPushButton* FTestImport = nullptr;
    QPushButton* FAutomate = nullptr;
    QPushButton* FRunGrabbers = nullptr;
    QPushButton* FViewLog = nullptr;
    QPushButton* FViewReport = nullptr;
    QPushButton* FHelp = nullptr;
    QPushButton* FExit = nullptr;
    QPushButton* FAbout = nullptr;
    QLabel* FDataFolderLink = nullptr;
    bool FShownOnce = false;

    TfrmTaskDialog* FTaskDialog = nullptr;
    std::unique_ptr<TInteractiveReporter> FReporter;
    std::function<void()> FAfterTaskDialog;
    TRunError RunErrorCode = TRunError::None;
    std::unique_ptr<TVisualThread> FImportEPGThread;
    std::unique_ptr<TVisualThread> FPairingThread;
    std::vector<std::unique_ptr<TVisualThread>> FGrabThreads;
};

} // namespace orvex::ui
// NOLINTEND(misc-non-private-member-variables-in-classes)
