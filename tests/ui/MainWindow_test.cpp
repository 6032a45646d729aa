#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSet>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "core/Folders.h"
#include "core/Globals.h"
#include "dvbviewer/DVBViewerSession.h"
#include "pairing/ChannelLists.h"
#include "support/TempDir.h"
#include "ui/Dialogs.h"
#include "ui/JobListModel.h"
#include "ui/ProgressDialog.h"
#include "ui/UiTestSupport.h"
#include "ui/WindowControls.h"
#include "widgets/Accessible.h"

namespace orvex::ui {
namespace {

using test::Tr;
constexpr const char kContext[] = "orvex::ui::MainWindow";
using test::Button;
using test::ScriptedWorker;
using test::WaitUntil;

// A DVBViewer that is running (or not) but cannot be reached, and a host whose program starts fail unless
// ChecksUntilRunning is set: then the started program runs from that check on.
class UnreachableDVBViewer final : public IDVBViewerConnector, public IDVBViewerSessionHost {
public:
    bool Running = true;
    int ChecksUntilRunning = -1;
    bool IsRunning() override
    {
        if (m_starting > 0 && --m_starting == 0)
            Running = true;
        return Running;
    }
    std::unique_ptr<IDVBViewer> CreateDVBViewer() override { throw EDVBViewerError("not reachable"); }
    bool StartProgram(const std::string&, const std::string&) override
    {
        m_starting = ChecksUntilRunning;
        return ChecksUntilRunning >= 0;
    }
    void Wait(std::chrono::milliseconds) override {}
    bool AskOkCancel(const std::string&) override { return false; }

private:
    int m_starting = 0;
};

// Counts the paint events of the widget it watches.
class PaintCounter final : public QObject {
public:
    int Count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Count;
        return QObject::eventFilter(watched, event);
    }
};

TJob Job(const std::string& xmltv, const std::string& grabber = "")
{
    TJob job;
    job.Row.XMLTVData = xmltv;
    job.Row.Grabber = grabber;
    return job;
}

// The main window over a job list, with a scripted job editor and scripted workers.
class MainWindowTest : public testing::Test {
protected:
    MainWindowTest()
    {
        Folders() = TFolders::FromCommonAppData(Dir.Path());
        Globals() = TGlobals{};
        Globals().ImportInto = TImportInto::RecordingService; // no DVBViewer is asked
        MessageBox::ClearShown();
        Clipboard::Clear();
        DesktopOpener::ClearOpened();
        DesktopOpener::SetScriptedResult(true);
    }

    MainWindow& Window()
    {
        if (!m_window) {
            MainWindowHooks hooks;
            hooks.EditJob = [this](QWidget*, TJob& job) {
                EditorSaw.push_back(job);
                if (EditorAnswers.empty() || !EditorAnswers.front()) {
                    if (!EditorAnswers.empty())
                        EditorAnswers.pop_front();
                    return false;
                }
                job = *EditorAnswers.front();
                EditorAnswers.pop_front();
                return true;
            };
            hooks.ShowFile = [this](QWidget*, const QString& fileName) { FilesShown.push_back(fileName); };
            MainWindowWorkers workers;
            workers.CreateImport = [this](IProgressReporter& reporter, int, TChannelLists&, const TJobList&) {
                // Stands for the import's report, which the real worker writes at its end.
                if (ImportWritesReport)
                    Dir.Write("Orvex/ImportReport.html", "<!DOCTYPE html>");
                return std::make_unique<ScriptedWorker>(reporter, &ReleaseImport);
            };
            workers.CreatePairing = [this](IProgressReporter& reporter, int, TChannelLists&, const TJobList&) {
                return std::make_unique<ScriptedWorker>(reporter, &ReleaseAnalysis);
            };
            workers.Connector = &Viewer;
            workers.SessionHost = &Viewer;
            workers.Lists = &Lists;
            hooks.ShowPairing = [this](QWidget*, TChannelLists& lists) {
                ++PairingWindows;
                EXPECT_EQ(&lists, &Lists);
            };
            workers.CreateGrab = [this](IProgressReporter& reporter, const TJob&) {
                return std::make_unique<ScriptedWorker>(reporter, &ReleaseGrabbers);
            };
            m_window = std::make_unique<MainWindow>(Jobs, hooks, workers);
            m_window->show();
        }
        return *m_window;
    }

    QPushButton* ButtonOf(const QString& name) { return Button(Window(), name); }
    void Focus(QWidget* widget)
    {
        QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(widget, &event);
    }
    ProgressDialog& Task() { return *Window().TaskDialog(); }
    QString Cell(int row, int column) const { return m_window->JobModel()->index(row, column).data().toString(); }

    orvex::test::TTempDir Dir;
    TJobList Jobs;
    std::deque<std::optional<TJob>> EditorAnswers;
    std::vector<TJob> EditorSaw;
    std::vector<QString> FilesShown;
    bool ImportWritesReport = false;
    std::atomic<bool> ReleaseImport{false};
    std::atomic<bool> ReleaseGrabbers{false};
    std::atomic<bool> ReleaseAnalysis{false};
    UnreachableDVBViewer Viewer;
    TChannelLists Lists;
    int PairingWindows = 0;

private:
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(MainWindowTest, TheButtonsFollowTheJobList)
{
    struct TCase {
        std::vector<TJob> Jobs;
        bool Analysis;
        bool Grabbers;
    };
    const TCase cases[] = {
        {{}, false, false},
        {{Job("guide.xml")}, true, false},
        {{Job("", "/usr/bin/tv_grab")}, false, true},
        {{Job("guide.xml", "http://example.invalid/guide.xml")}, true, true},
    };
    for (const TCase& c : cases) {
        Jobs.Jobs = c.Jobs;
        MainWindow window(Jobs, {});
        window.show();
        SCOPED_TRACE(c.Jobs.size());
        for (const char* name : {"Add", "Options", "Automate", "View LOG", "Help!", "About", "Exit"})
            EXPECT_TRUE(Button(window, name)->isEnabled()) << name;
        EXPECT_FALSE(Button(window, "Edit")->isEnabled());
        EXPECT_FALSE(Button(window, "Remove")->isEnabled());
        EXPECT_EQ(Button(window, "Channel Pairing")->isEnabled(), c.Analysis);
        EXPECT_EQ(Button(window, "Test Import")->isEnabled(), c.Analysis);
        EXPECT_EQ(Button(window, "Run Grabber(s)")->isEnabled(), c.Grabbers);
        EXPECT_EQ(window.focusWidget(), Button(window, "Help!"));
    }
}

TEST_F(MainWindowTest, TheJobListShowsTheFourColumns)
{
    TJob job = Job("guide.xml", "/usr/bin/tv_grab_eu");
    job.Row.Parameters = "--days 3";
    job.Row.WorkingDirectory = "/tmp/";
    Jobs.Jobs = {job};
    Window();
    const char* const captions[] = {"XMLTV data", "Grabber Executable/URL", "Parameters", "Working Directory"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(Window().JobModel()->headerData(column, Qt::Horizontal).toString(),
                  Tr("orvex::ui::JobListModel", captions[column]));
    EXPECT_EQ(Cell(0, 0), "guide.xml");
    EXPECT_EQ(Cell(0, 1), "/usr/bin/tv_grab_eu");
    EXPECT_EQ(Cell(0, 2), "--days 3");
    EXPECT_EQ(Cell(0, 3), "/tmp/");
}

TEST_F(MainWindowTest, TheXMLTVColumnShowsTheFileNameWithTheWholePathAsTooltip)
{
    struct Case {
        std::string stored;
        QString shown;
        std::string tooltip;
    };
    const std::vector<Case> cases{
        {"/home/user/.local/share/tv/guides/de-takealug.xml.xz", "de-takealug.xml.xz",
         "/home/user/.local/share/tv/guides/de-takealug.xml.xz"},
        {"sub/guide.xml", "guide.xml", Folders().DataFolder + "sub/guide.xml"},
        {"guide.xml", "guide.xml", Folders().DataFolder + "guide.xml"},
        {"", "", Folders().DataFolder},
    };
    for (const Case& c : cases)
        Jobs.Jobs.push_back(Job(c.stored, "/usr/bin/tv_grab_eu"));
    Window();
    for (int row = 0; row < static_cast<int>(cases.size()); ++row) {
        const Case& c = cases[static_cast<std::size_t>(row)];
        EXPECT_EQ(Cell(row, 0), c.shown) << c.stored;
        EXPECT_EQ(Window().JobModel()->index(row, 0).data(Qt::ToolTipRole).toString().toStdString(), c.tooltip);
        EXPECT_EQ(Window().JobModel()->index(row, 1).data(Qt::ToolTipRole).toString(), "/usr/bin/tv_grab_eu");
    }
    EXPECT_EQ(Jobs.Jobs[1].Row.XMLTVData, "sub/guide.xml") << "the stored text stays as it was";
}

// After every dialog of the job buttons, the row the list shows selected is the current one, and Edit and Remove
// work on it.
TEST_F(MainWindowTest, AfterADialogTheRowThatLooksSelectedIsTheOneEditAndRemoveUse)
{
    Jobs.Jobs = {Job("a.xml"), Job("b.xml"), Job("c.xml")};
    QTableView* list = Window().JobList();
    const auto shownSelected = [&] {
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    };
    const auto expectRow = [&](int row, const char* after) {
        EXPECT_EQ(shownSelected(), row) << after;
        EXPECT_EQ(list->currentIndex().row(), row) << after;
        EXPECT_EQ(Window().SelectedRow(), row) << after;
        EXPECT_TRUE(ButtonOf("Edit")->isEnabled()) << after;
        EXPECT_TRUE(ButtonOf("Remove")->isEnabled()) << after;
    };
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    expectRow(1, "a click");
    EditorAnswers = {std::nullopt};
    ButtonOf("Edit")->click();
    expectRow(1, "a cancelled edit");
    MessageBox::SetNextAnswer(QMessageBox::No);
    ButtonOf("Remove")->click();
    expectRow(1, "a refused remove");
    EditorAnswers = {std::nullopt};
    ButtonOf("Add")->click();
    expectRow(2, "a cancelled add selects the last row");
    EditorAnswers = {std::nullopt};
    ButtonOf("Edit")->click();
    ASSERT_FALSE(EditorSaw.empty());
    EXPECT_EQ(EditorSaw.back().Row.XMLTVData, "c.xml");
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    ButtonOf("Remove")->click();
    EXPECT_EQ(Jobs.Jobs.size(), 2u);
    expectRow(1, "a remove selects the row above");
}

TEST_F(MainWindowTest, AddAppendsTheEditedJobDataRelativeAndSelectsIt)
{
    TJob edited = Job(Folders().DataFolder + "guide.xml", Folders().DataFolder + "grab.sh");
    edited.Settings.TimezoneMinutes = 60;
    EditorAnswers = {edited, std::nullopt};
    ButtonOf("Add")->click();
    ASSERT_EQ(Jobs.Jobs.size(), 1u);
    EXPECT_EQ(Jobs.Jobs[0].Row.XMLTVData, "guide.xml");
    EXPECT_EQ(Jobs.Jobs[0].Row.Grabber, "grab.sh");
    EXPECT_EQ(Jobs.Jobs[0].Settings.TimezoneMinutes, 60);
    EXPECT_EQ(Window().SelectedRow(), 0);
    EXPECT_TRUE(ButtonOf("Edit")->isEnabled());
    EXPECT_TRUE(ButtonOf("Remove")->isEnabled());
    EXPECT_TRUE(ButtonOf("Test Import")->isEnabled());
    EXPECT_TRUE(ButtonOf("Run Grabber(s)")->isEnabled());

    // Cancel in the editor adds nothing.
    ButtonOf("Add")->click();
    EXPECT_EQ(Jobs.Jobs.size(), 1u);
    ASSERT_EQ(EditorSaw.size(), 2u);
    EXPECT_EQ(EditorSaw[1].Row.XMLTVData, "");
    EXPECT_EQ(EditorSaw[1].Settings.MaxDuration, 180);
}

TEST_F(MainWindowTest, EditWritesTheEditorsValuesBackToTheSelectedRow)
{
    Jobs.Jobs = {Job("a.xml"), Job("b.xml")};
    Window().JobList()->selectRow(1);
    Focus(Window().JobList());
    ASSERT_TRUE(ButtonOf("Edit")->isEnabled());
    EditorAnswers = {Job("c.xml", "http://example.invalid/c.xml")};
    ButtonOf("Edit")->click();
    ASSERT_EQ(EditorSaw.size(), 1u);
    EXPECT_EQ(EditorSaw[0].Row.XMLTVData, "b.xml");
    EXPECT_EQ(Jobs.Jobs[1].Row.XMLTVData, "c.xml");
    EXPECT_EQ(Cell(1, 1), "http://example.invalid/c.xml");
    EXPECT_EQ(Jobs.Jobs[0].Row.XMLTVData, "a.xml");
    EXPECT_TRUE(ButtonOf("Run Grabber(s)")->isEnabled());
}

TEST_F(MainWindowTest, EditAndRemoveFollowTheFocus)
{
    Jobs.Jobs = {Job("a.xml")};
    Window().JobList()->selectRow(0);
    Focus(Window().JobList());
    EXPECT_TRUE(ButtonOf("Edit")->isEnabled());
    for (const char* name : {"Channel Pairing", "Test Import", "Help!", "Automate", "Options", "Run Grabber(s)"}) {
        Focus(Window().JobList());
        Focus(ButtonOf(name));
        EXPECT_FALSE(ButtonOf("Edit")->isEnabled()) << name;
        EXPECT_FALSE(ButtonOf("Remove")->isEnabled()) << name;
    }
    Focus(ButtonOf("About"));
    Focus(Window().JobList());
    EXPECT_TRUE(ButtonOf("Remove")->isEnabled());

    // The selected row looks selected exactly while Edit and Remove work on it.
    const auto looksSelected = [&] {
        const QPalette palette = Window().JobList()->palette();
        return palette.color(QPalette::Active, QPalette::Highlight) != palette.color(QPalette::Active, QPalette::Base);
    };
    EXPECT_TRUE(looksSelected());
    Focus(ButtonOf("Options"));
    EXPECT_FALSE(ButtonOf("Edit")->isEnabled());
    EXPECT_FALSE(looksSelected());
    EXPECT_EQ(Window().SelectedRow(), 0) << "the selection itself stays";
    Focus(Window().JobList());
    EXPECT_TRUE(looksSelected());
}

TEST_F(MainWindowTest, RemoveAsksAndSelectsTheRowAbove)
{
    Jobs.Jobs = {Job("a.xml"), Job("b.xml"), Job("c.xml")};
    Window().JobList()->selectRow(2);
    Focus(Window().JobList());

    MessageBox::SetNextAnswer(QMessageBox::No);
    ButtonOf("Remove")->click();
    EXPECT_EQ(MessageBox::LastShown().Text, Tr(kContext, "Remove Job. Are you Sure?"));
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Question);
    EXPECT_EQ(Jobs.Jobs.size(), 3u);
    EXPECT_EQ(Window().SelectedRow(), 2);

    MessageBox::SetNextAnswer(QMessageBox::Yes);
    ButtonOf("Remove")->click();
    ASSERT_EQ(Jobs.Jobs.size(), 2u);
    EXPECT_EQ(Window().SelectedRow(), 1);

    // The first row: the new first row is selected.
    Window().JobList()->selectRow(0);
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    ButtonOf("Remove")->click();
    ASSERT_EQ(Jobs.Jobs.size(), 1u);
    EXPECT_EQ(Jobs.Jobs[0].Row.XMLTVData, "b.xml");
    EXPECT_EQ(Window().SelectedRow(), 0);
    EXPECT_TRUE(ButtonOf("Edit")->isEnabled());

    // The last job: Edit and Remove go off and Add gets the focus.
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    ButtonOf("Remove")->click();
    EXPECT_TRUE(Jobs.Jobs.empty());
    EXPECT_FALSE(ButtonOf("Edit")->isEnabled());
    EXPECT_FALSE(ButtonOf("Remove")->isEnabled());
    EXPECT_FALSE(ButtonOf("Test Import")->isEnabled());
    EXPECT_EQ(Window().focusWidget(), ButtonOf("Add"));
}

TEST_F(MainWindowTest, CancellingATestImportWaitsForTheWorker)
{
    Jobs.Jobs = {Job("guide.xml")};
    QSignalSpy ended(&Window(), &MainWindow::runEnded);
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    ButtonOf("Test Import")->click();
    const MessageBox::TShown confirm = MessageBox::LastShown();
    EXPECT_EQ(confirm.Text, Tr(kContext, "Test Import. This will delete all existing EPG in DVBViewer/Recording "
                                         "Service.\r\nCan take some time. Are you sure?"));
    EXPECT_EQ(confirm.DefaultButton, QMessageBox::No);
    ASSERT_TRUE(Task().isVisible());
    EXPECT_EQ(Task().windowTitle(), Tr(kContext, "Importing EPG"));
    EXPECT_EQ(Task().Button()->text(), Tr(kContext, "&Cancel"));
    EXPECT_FALSE(Task().CopyButton()->isVisible());
    EXPECT_TRUE(ended.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return Task().CountText().toInt() > 3; }));

    Task().Button()->click();
    EXPECT_TRUE(Task().isVisible()) << "the first click only asks the worker to stop";
    ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }));
    EXPECT_TRUE(Task().isVisible());
    EXPECT_EQ(Task().Button()->text(), Tr("orvex::ui::ProgressDialog", "&OK"));
    EXPECT_TRUE(Task().CopyButton()->isVisible());
    const QString error = "Error on importing EPG\r\nERROR: Cancelled by user";
    EXPECT_EQ(MessageBox::LastShown().Text, error);
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
    // The text area shows the CR LF as a line break.
    EXPECT_TRUE(Task().Text().contains("Stopped\n" + QString(error).replace("\r\n", "\n")))
        << Task().Text().toStdString();

    Task().CopyButton()->click();
    EXPECT_EQ(Clipboard::LastSetText(), Task().Text());

    Task().Button()->click();
    EXPECT_FALSE(Task().isVisible());
    EXPECT_TRUE(Task().Text().isEmpty());
}

TEST_F(MainWindowTest, AGrabRunCannotBeCancelled)
{
    Jobs.Jobs = {Job("a.xml", "/usr/bin/grab-a"), Job("b.xml", "http://example.invalid/b.xml")};
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    ButtonOf("Run Grabber(s)")->click();
    EXPECT_EQ(MessageBox::LastShown().Text,
              Tr(kContext, "This process can NOT be interrupted!!!!\r\n"
                           "It can take quite some time (hours) if you have a huge EPG!\r\n"
                           "Do you really want this?"));
    ASSERT_TRUE(Task().isVisible());
    EXPECT_EQ(Task().windowTitle(), Tr(kContext, "Running Grabber(s)"));
    EXPECT_FALSE(Task().Button()->isVisible());
    EXPECT_EQ(Task().CountText(), "0");
    EXPECT_EQ(Window().GrabThreadsRunning(), 2);

    Task().close();
    Task().TryClose();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Task().isVisible()) << "closing is refused while grabbers run";

    QSignalSpy ended(&Window(), &MainWindow::runEnded);
    ReleaseGrabbers = true;
    ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }));
    EXPECT_EQ(Window().GrabThreadsRunning(), 0);
    EXPECT_EQ(Task().CountText(), "2");
    EXPECT_TRUE(Task().Button()->isVisible());
    EXPECT_EQ(Task().Button()->text(), Tr("orvex::ui::ProgressDialog", "&OK"));
    EXPECT_TRUE(Task().Text().endsWith("Success!"));
    Task().Button()->click();
    EXPECT_FALSE(Task().isVisible());
}

TEST_F(MainWindowTest, ASuccessfulAnalysisOpensThePairingWindowACancelledOneDoesNot)
{
    Jobs.Jobs = {Job("guide.xml")};
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        ReleaseAnalysis = false;
        QSignalSpy ended(&Window(), &MainWindow::runEnded);
        MessageBox::SetNextAnswer(QMessageBox::Yes);
        ButtonOf("Channel Pairing")->click();
        EXPECT_EQ(MessageBox::LastShown().Text,
                  Tr(kContext, "Channel Paring. This will shorly launch DVBViewer if not running.\r\n"
                               "Then analyze all the XMLTV files.\r\n"
                               "Can take some time for big files. Are you sure?"));
        EXPECT_EQ(MessageBox::LastShown().DefaultButton, QMessageBox::No);
        ASSERT_TRUE(Task().isVisible());
        EXPECT_EQ(Task().windowTitle(), Tr(kContext, "Analyzing Files"));
        EXPECT_FALSE(Window().DVBViewerLaunched());
        if (cancel)
            Task().Button()->click();
        else
            ReleaseAnalysis = true;
        ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }));
        EXPECT_TRUE(Task().Text().endsWith(cancel ? "Error on Analyzing files\nERROR: Cancelled by user" : "Success!"))
            << Task().Text().toStdString();
        Task().Button()->click();
        EXPECT_FALSE(Task().isVisible());
        EXPECT_EQ(PairingWindows, cancel ? 0 : 1);
    }
}

TEST_F(MainWindowTest, AnalysisEndsWhenDVBViewerCannotBeLaunched)
{
    Jobs.Jobs = {Job("guide.xml")};
    Viewer.Running = false;
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    ButtonOf("Channel Pairing")->click();
    EXPECT_EQ(MessageBox::LastShown().Text, Tr(kContext, "Failed to launch DVBViewer!"));
    EXPECT_FALSE(Task().isVisible());
    EXPECT_TRUE(ButtonOf("Channel Pairing")->isEnabled()) << "nothing runs";
    EXPECT_EQ(PairingWindows, 0);
}

TEST_F(MainWindowTest, TheWindowPaintsWhileDVBViewerStartsAndTheImportFollows)
{
    Jobs.Jobs = {Job("guide.xml")};
    Globals().ImportInto = TImportInto::DVBViewer;
    Viewer.Running = false;
    Viewer.ChecksUntilRunning = 5;
    PaintCounter paints;
    Window().installEventFilter(&paints);
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    ButtonOf("Test Import")->click();
    EXPECT_FALSE(Task().isVisible());
    EXPECT_FALSE(Window().isEnabled());

    const int before = paints.Count;
    Window().update();
    EXPECT_TRUE(WaitUntil([&] { return paints.Count > before; }, 1000));
    EXPECT_FALSE(Task().isVisible());

    ASSERT_TRUE(WaitUntil([&] { return Task().isVisible(); }, 5000));
    EXPECT_TRUE(Window().isEnabled());
    EXPECT_EQ(Task().windowTitle(), Tr(kContext, "Importing EPG"));
    QSignalSpy ended(&Window(), &MainWindow::runEnded);
    ReleaseImport = true;
    ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }));
    Task().Button()->click();
    EXPECT_FALSE(Task().isVisible());
}

TEST_F(MainWindowTest, RunsWithoutJobsOnlyShowTheirError)
{
    struct TCase {
        const char* Button;
        const char* Error;
    };
    const TCase cases[] = {{"Run Grabber(s)", "No Grabber executables present!"},
                           {"Test Import", "No XMLTV Data files ready for Import!"}};
    for (const TCase& c : cases) {
        // Without jobs the buttons are disabled; the flows still guard themselves.
        EXPECT_FALSE(ButtonOf(c.Button)->isEnabled());
        std::string(c.Button) == "Test Import" ? Window().TestImport() : Window().RunGrabbers();
        EXPECT_EQ(MessageBox::LastShown().Text, Tr(kContext, c.Error));
        EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
        EXPECT_FALSE(Task().isVisible());
    }
}

TEST_F(MainWindowTest, ViewLogShowsTheLogOrExplainsWhenItIsMade)
{
    ButtonOf("View LOG")->click();
    EXPECT_EQ(MessageBox::LastShown().Text,
              Tr(kContext, "The LOG file is created in silent modes only!\n\rRead help file to \"Automate.\""));
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Information);
    EXPECT_TRUE(FilesShown.empty());

    Dir.Write("Orvex/Orvex.LOG", "2024-1-1 10:00:00 a line\n");
    MessageBox::ClearShown();
    ButtonOf("View LOG")->click();
    EXPECT_TRUE(MessageBox::Shown().empty());
    ASSERT_EQ(FilesShown.size(), 1u);
    EXPECT_EQ(FilesShown[0], QString::fromStdString(Folders().DataFolder + "Orvex.LOG"));
}

TEST_F(MainWindowTest, ViewReportIsOnOnceAnImportHasWrittenTheReportAndOpensIt)
{
    Jobs.Jobs = {Job("guide.xml")};
    EXPECT_FALSE(ButtonOf("View Report")->isEnabled());
    EXPECT_EQ(ButtonOf("View Report")->text(), Tr(kContext, "View Re&port"));

    ImportWritesReport = true;
    ReleaseImport = true;
    QSignalSpy ended(&Window(), &MainWindow::runEnded);
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    ButtonOf("Test Import")->click();
    ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }));
    EXPECT_TRUE(ButtonOf("View Report")->isEnabled()) << "refreshed when the import ends";
    Task().Button()->click();
    EXPECT_FALSE(Task().isVisible());

    MessageBox::ClearShown();
    ButtonOf("View Report")->click();
    EXPECT_EQ(DesktopOpener::Opened(),
              std::vector<QString>{QString::fromStdString(Folders().DataFolder + "ImportReport.html")});
    EXPECT_TRUE(MessageBox::Shown().empty());
}

// On a desktop without an opener, View Report and the data folder link say so and show the path to open by hand.
TEST_F(MainWindowTest, AFailedOpenerShowsThePath)
{
    Dir.Write("Orvex/ImportReport.html", "<!DOCTYPE html>");
    Window().UpdateButtons();
    DesktopOpener::SetScriptedResult(false);
    const QString report = QString::fromStdString(Folders().DataFolder + "ImportReport.html");
    const QString folder = QString::fromStdString(Folders().DataFolder);
    for (const auto& [open, target] : std::vector<std::pair<std::function<void()>, QString>>{
             {[&] { ButtonOf("View Report")->click(); }, report},
             {[&] { emit Window().findChild<QLabel*>("Orvex Data Folder")->linkActivated("data-folder"); }, folder}}) {
        MessageBox::ClearShown();
        open();
        ASSERT_EQ(MessageBox::Shown().size(), 1u) << target.toStdString();
        EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
        EXPECT_EQ(MessageBox::LastShown().Title, Tr("DesktopOpener", "Cannot Open"));
        EXPECT_EQ(
            MessageBox::LastShown().Text,
            Tr("DesktopOpener", "The desktop has no program that opens this. Open it yourself:\n\n%1").arg(target));
    }
    EXPECT_EQ(DesktopOpener::Opened(), (std::vector<QString>{report, folder}));
}

TEST_F(MainWindowTest, EveryControlHasANameAndTheTabOrderFollowsTheSteps)
{
    // No two controls share an access key.
    QSet<int> keys;
    for (QWidget* widget : Window().findChildren<QWidget*>()) {
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        const auto* label = qobject_cast<QLabel*>(widget);
        const QString text = button ? button->text() : label && label->buddy() ? label->text() : QString();
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        if (mnemonic.isEmpty() || widget->parentWidget() != &Window())
            continue;
        const int key = mnemonic[0].toCombined();
        EXPECT_FALSE(keys.contains(key)) << text.toStdString();
        keys.insert(key);
    }

    for (QWidget* widget : Window().findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&Window()) ||
            widget->parentWidget() != &Window())
            continue;
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->metaObject()->className();
        EXPECT_FALSE(widget->accessibleName().contains('&')) << widget->accessibleName().toStdString();
    }
    QStringList order;
    QWidget* widget = Window().JobList();
    do {
        if (widget->parentWidget() == &Window() && widget->focusPolicy() & Qt::TabFocus)
            order << widget->accessibleName();
        widget = widget->nextInFocusChain();
    } while (widget != Window().JobList());
    QStringList expected;
    for (const char* caption :
         {"XMLTV EPG Job(s):", "&Add", "&Edit", "&Remove", "&Channel Pairing", "&Options", "&Test Import", "A&utomate",
          "Run &Grabber(s)", "View &LOG", "View Re&port", "Orvex Data Folder", "&Help!", "A&bout", "E&xit"})
        expected << PlainCaption(Tr(kContext, caption));
    EXPECT_EQ(order, expected);
}

TEST(TimeLeftText, FollowsTheRateSoFar)
{
    const QString none;
    const QString seconds = Tr("orvex::ui::ProgressDialog", "About %1 s left");
    const QString minutes = Tr("orvex::ui::ProgressDialog", "About %1 min %2 s left");
    struct TCase {
        std::uint64_t Done, Total;
        std::int64_t ElapsedMs;
        QString Text;
    };
    const TCase cases[] = {
        {0, 100, 5000, none},
        {50, 100, 500, none},
        {100, 100, 5000, none},
        {50, 100, 10000, seconds.arg(10)},
        {10, 100, 10000, minutes.arg(1).arg(30)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TimeLeftText(c.Done, c.Total, c.ElapsedMs), c.Text) << c.Done << "/" << c.Total;
}

} // namespace
} // namespace orvex::ui
