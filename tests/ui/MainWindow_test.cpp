/*
 * Exercises the main window's job list, button states and long runs with its surroundings
 * replaced: a queue answers for the job editor, scripted workers stand for imports, analyses and
 * grabbers, and a scripted object plays DVBViewer. A test first fills the job list and the
 * scripted state, then calls window(), which builds the window on first use. A run goes through
 * the same stages: queue the answer to the confirmation, click, look at the task dialog, release
 * or cancel the worker, wait for runEnded and press OK. Message boxes, clipboard and desktop
 * opener record what they receive, and the fixture's constructor clears those records.
 */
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

#include "WindowTestSupport.h"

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

using test::tr;
// The translation context of the window's own texts. Expectations go through tr() with it, so they
// hold in whichever interface language the tests run.
constexpr const char kContext[] = "orvex::ui::MainWindow";
using test::button;
using test::ScriptedWorker;
using test::waitUntil;

// A DVBViewer that is running (or not) but cannot be reached, and a host whose program starts fail unless
// ChecksUntilRunning is set: then the started program runs from that check on.
class UnreachableDVBViewer final : public IDVBViewerConnector, public IDVBViewerSessionHost {
public:
    // True by default, so a run finds the viewer present and needs no launch unless a test clears
    // this first.
    bool running = true;
    // A negative value makes startProgram() fail. Zero would let the start succeed but never bring
    // the program up, since the countdown in isRunning() needs a positive value.
    int checksUntilRunning = -1;
    bool isRunning() override
    {
        // Each check counts down once after a start. With checksUntilRunning at 5, four checks
        // still answer false and the fifth reaches 0, sets running and answers true.
        if (m_starting > 0 && --m_starting == 0)
            running = true;
        return running;
    }
    // Even a running viewer refuses the connection, so code that needs a real answer from it gets
    // this exception.
    std::unique_ptr<IDVBViewer> createDVBViewer() override { throw EDVBViewerError("not reachable"); }
    bool startProgram(const std::string&, const std::string&) override
    {
        m_starting = checksUntilRunning;
        return checksUntilRunning >= 0;
    }
    // Returns at once, so waits made through this host cost the tests no time.
    void wait(std::chrono::milliseconds) override {}
    bool askOkCancel(const std::string&) override { return false; }

private:
    // Checks left until a started program counts as running; 0 means that no start is pending.
    int m_starting = 0;
};

// Counts the paint events of the widget it watches.
class PaintCounter final : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // The base class returns false, so the counted event still reaches the widget and it
        // paints as usual.
        return QObject::eventFilter(watched, event);
    }
};

// Fills just the two fields that decide the buttons: XMLTV data enables pairing and import, a
// grabber enables the grab run. Everything else keeps the defaults of a new job.
Job job(const std::string& xmltv, const std::string& grabber = "")
{
    Job job;
    job.row.xmltvData = xmltv;
    job.row.grabber = grabber;
    return job;
}

// The main window over a job list, with a scripted job editor and scripted workers.
class MainWindowTest : public testing::Test {
protected:
    MainWindowTest()
    {
        // Puts the data folder below the temporary folder, so files written as "Orvex/..." land
        // where the window looks for its log and report. This has to precede the window, whose
        // buttons depend on these files.
        folders() = Folders::fromCommonAppData(m_dir.path());
        globals() = Globals{};
        globals().importInto = ImportInto::RecordingService; // no DVBViewer is asked
        // These records are static and survive from one test to the next, so leftovers would
        // otherwise satisfy or break the checks of a later test.
        MessageBox::clearShown();
        Clipboard::clear();
        DesktopOpener::clearOpened();
        DesktopOpener::setScriptedResult(true);
    }
    void TearDown() override { test::expectMessageBoxesTranslated(); }

    MainWindow& window()
    {
        // Built on the first call, so jobs and flags set before that call are in place when the
        // window works out its first button states. Later calls return the same window.
        if (!m_window) {
            MainWindowHooks hooks;
            hooks.editJob = [this](QWidget*, Job& job) {
                // The copy is taken before an answer overwrites the job, so tests can see exactly
                // what the window handed to the editor.
                m_editorSaw.push_back(job);
                // An empty queue or an empty front entry means Cancel, and the entry is used up. A
                // filled entry replaces the job and means OK. With {edited, std::nullopt} the
                // first dialog is accepted and the second one cancelled.
                if (m_editorAnswers.empty() || !m_editorAnswers.front()) {
                    if (!m_editorAnswers.empty())
                        m_editorAnswers.pop_front();
                    return false;
                }
                job = *m_editorAnswers.front();
                m_editorAnswers.pop_front();
                return true;
            };
            hooks.showFile = [this](QWidget*, const QString& fileName) { m_filesShown.push_back(fileName); };
            MainWindowWorkers workers;
            workers.createImport = [this](IProgressReporter& reporter, int, ChannelLists&, const JobList&) {
                // Stands for the import's report, which the real worker writes at its end.
                if (m_importWritesReport)
                    m_dir.write("Orvex/ImportReport.html", "<!DOCTYPE html>");
                // The worker gets the address of the flag, so a test can hold a run open and let
                // it finish at a moment of its choosing.
                return std::make_unique<ScriptedWorker>(reporter, &m_releaseImport);
            };
            workers.createPairing = [this](IProgressReporter& reporter, int, ChannelLists&, const JobList&) {
                return std::make_unique<ScriptedWorker>(reporter, &m_releaseAnalysis);
            };
            // One object serves as both connector and host, so a program started through the host
            // is also the one whose running state is checked.
            workers.connector = &m_viewer;
            workers.sessionHost = &m_viewer;
            workers.lists = &m_lists;
            // Compares addresses, because the pairing window has to work on the very lists the
            // workers were given and not on a copy.
            hooks.showPairing = [this](QWidget*, ChannelLists& lists) {
                ++m_pairingWindows;
                EXPECT_EQ(&lists, &m_lists);
            };
            workers.createGrab = [this](IProgressReporter& reporter, const Job&) {
                return std::make_unique<ScriptedWorker>(reporter, &m_releaseGrabbers);
            };
            m_window = std::make_unique<MainWindow>(m_jobs, hooks, workers);
            m_window->show();
        }
        return *m_window;
    }

    // Looks a button up by its fixed name, such as "View Report", while its caption is translated
    // and carries an access key, as in "View Re&port".
    QPushButton* buttonOf(const QString& name) { return button(window(), name); }
    void focus(QWidget* widget)
    {
        // Delivers the event straight to the widget, so the focus handling runs even if the
        // platform never activates the test window. The real focus does not move, so focusWidget()
        // says nothing about this call.
        QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(widget, &event);
    }
    // The dialog object is also there while hidden, which lets tests ask for its visibility before
    // a run and after closing it.
    ProgressDialog& task() { return *window().taskDialog(); }
    // Reads m_window directly, being const, and so needs an earlier call of window().
    QString cell(int row, int column) const { return m_window->jobModel()->index(row, column).data().toString(); }

    orvex::test::TempDir m_dir;
    // The window works on this list itself, so tests read the results of Add, Edit and Remove from
    // here.
    JobList m_jobs;
    std::deque<std::optional<Job>> m_editorAnswers;
    std::vector<Job> m_editorSaw;
    std::vector<QString> m_filesShown;
    bool m_importWritesReport = false;
    // Atomic because a test sets these flags while workers may be reading them on their own
    // threads.
    std::atomic<bool> m_releaseImport{false};
    std::atomic<bool> m_releaseGrabbers{false};
    std::atomic<bool> m_releaseAnalysis{false};
    UnreachableDVBViewer m_viewer;
    ChannelLists m_lists;
    int m_pairingWindows = 0;

private:
    // Declared last and therefore destroyed first, while the jobs, flags, lists and scripted
    // viewer that it refers to are still alive. Moving it further up would leave the window with
    // dangling references during teardown.
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(MainWindowTest, TheButtonsFollowTheJobList)
{
    struct Case {
        std::vector<Job> jobs;
        bool analysis;
        bool grabbers;
    };
    // The four combinations of having XMLTV data and having a grabber, starting with no job at
    // all, where both groups of buttons are off.
    const Case cases[] = {
        {{}, false, false},
        {{job("guide.xml")}, true, false},
        {{job("", "/usr/bin/tv_grab")}, false, true},
        {{job("guide.xml", "http://example.invalid/guide.xml")}, true, true},
    };
    for (const Case& c : cases) {
        m_jobs.m_jobs = c.jobs;
        // Each case gets a new window, since the states under test are those right after
        // construction. Empty hooks suffice because no dialog is opened.
        MainWindow window(m_jobs, {});
        window.show();
        SCOPED_TRACE(c.jobs.size());
        for (const char* name : {"Add", "Options", "Automate", "View LOG", "Help!", "About", "Exit"})
            EXPECT_TRUE(button(window, name)->isEnabled()) << name;
        // Edit and Remove start disabled even when there are jobs, because the initial focus is on
        // Help! and not on the list.
        EXPECT_FALSE(button(window, "Edit")->isEnabled());
        EXPECT_FALSE(button(window, "Remove")->isEnabled());
        EXPECT_EQ(button(window, "Channel Pairing")->isEnabled(), c.analysis);
        EXPECT_EQ(button(window, "Test Import")->isEnabled(), c.analysis);
        EXPECT_EQ(button(window, "Run Grabber(s)")->isEnabled(), c.grabbers);
        EXPECT_EQ(window.focusWidget(), button(window, "Help!"));
    }
}

TEST_F(MainWindowTest, TheJobListShowsTheFourColumns)
{
    Job jobValue = job("guide.xml", "/usr/bin/tv_grab_eu");
    jobValue.row.parameters = "--days 3";
    jobValue.row.workingDirectory = "/tmp/";
    m_jobs.m_jobs = {jobValue};
    // Builds the window, which cell() below relies on.
    window();
    const char* const captions[] = {"XMLTV data", "Grabber Executable/URL", "Parameters", "Working Directory"};
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(window().jobModel()->headerData(column, Qt::Horizontal).toString(),
                  tr("orvex::ui::JobListModel", captions[column]));
    EXPECT_EQ(cell(0, 0), "guide.xml");
    EXPECT_EQ(cell(0, 1), "/usr/bin/tv_grab_eu");
    EXPECT_EQ(cell(0, 2), "--days 3");
    EXPECT_EQ(cell(0, 3), "/tmp/");
}

TEST_F(MainWindowTest, TheXMLTVColumnShowsTheFileNameWithTheWholePathAsTooltip)
{
    struct Case {
        std::string stored;
        QString shown;
        std::string tooltip;
    };
    // An absolute path is the tooltip as it stands, while a relative one is completed with the
    // data folder: "sub/guide.xml" shows as "guide.xml" and its tooltip ends in "sub/guide.xml".
    // An empty name therefore yields the bare data folder.
    const std::vector<Case> cases{
        {"/home/user/.local/share/tv/guides/de-takealug.xml.xz", "de-takealug.xml.xz",
         "/home/user/.local/share/tv/guides/de-takealug.xml.xz"},
        {"sub/guide.xml", "guide.xml", folders().m_dataFolder + "sub/guide.xml"},
        {"guide.xml", "guide.xml", folders().m_dataFolder + "guide.xml"},
        {"", "", folders().m_dataFolder},
    };
    for (const Case& c : cases)
        m_jobs.m_jobs.push_back(job(c.stored, "/usr/bin/tv_grab_eu"));
    window();
    for (int row = 0; row < static_cast<int>(cases.size()); ++row) {
        const Case& c = cases[static_cast<std::size_t>(row)];
        EXPECT_EQ(cell(row, 0), c.shown) << c.stored;
        EXPECT_EQ(window().jobModel()->index(row, 0).data(Qt::ToolTipRole).toString().toStdString(), c.tooltip);
        // Shortening applies to the first column; the grabber's tooltip repeats its full text.
        EXPECT_EQ(window().jobModel()->index(row, 1).data(Qt::ToolTipRole).toString(), "/usr/bin/tv_grab_eu");
    }
    EXPECT_EQ(m_jobs.m_jobs[1].row.xmltvData, "sub/guide.xml") << "the stored text stays as it was";
}

// After every dialog of the job buttons, the row the list shows selected is the current one, and Edit and Remove
// work on it.
TEST_F(MainWindowTest, AfterADialogTheRowThatLooksSelectedIsTheOneEditAndRemoveUse)
{
    m_jobs.m_jobs = {job("a.xml"), job("b.xml"), job("c.xml")};
    QTableView* list = window().jobList();
    // Gives -1 unless exactly one row is selected, so that a lost or a multiple selection fails
    // the row check as well.
    const auto shownSelected = [&] {
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    };
    // The visible selection, the view's current index and the window's own selectedRow() could
    // drift apart, so all three are compared after each dialog.
    const auto expectRow = [&](int row, const char* after) {
        EXPECT_EQ(shownSelected(), row) << after;
        EXPECT_EQ(list->currentIndex().row(), row) << after;
        EXPECT_EQ(window().selectedRow(), row) << after;
        EXPECT_TRUE(buttonOf("Edit")->isEnabled()) << after;
        EXPECT_TRUE(buttonOf("Remove")->isEnabled()) << after;
    };
    // A real click in the middle of the row's first cell takes the user's path, with focus,
    // current index and selection changing together, which selectRow() would not cover.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    expectRow(1, "a click");
    m_editorAnswers = {std::nullopt};
    buttonOf("Edit")->click();
    expectRow(1, "a cancelled edit");
    MessageBox::setNextAnswer(QMessageBox::No);
    buttonOf("Remove")->click();
    expectRow(1, "a refused remove");
    m_editorAnswers = {std::nullopt};
    // Row 1 was selected before, yet Add moves to the last row even when its dialog is cancelled.
    buttonOf("Add")->click();
    expectRow(2, "a cancelled add selects the last row");
    m_editorAnswers = {std::nullopt};
    buttonOf("Edit")->click();
    ASSERT_FALSE(m_editorSaw.empty());
    // The editor received the job of row 2, which proves that Edit follows the row now shown and
    // not the one clicked earlier.
    EXPECT_EQ(m_editorSaw.back().row.xmltvData, "c.xml");
    MessageBox::setNextAnswer(QMessageBox::Yes);
    buttonOf("Remove")->click();
    EXPECT_EQ(m_jobs.m_jobs.size(), 2u);
    expectRow(1, "a remove selects the row above");
}

TEST_F(MainWindowTest, AddAppendsTheEditedJobDataRelativeAndSelectsIt)
{
    // Both paths begin with the data folder, and that prefix is removed when the job is stored,
    // leaving "guide.xml" and "grab.sh". The settings pass through unchanged.
    Job edited = job(folders().m_dataFolder + "guide.xml", folders().m_dataFolder + "grab.sh");
    edited.settings.timezoneMinutes = 60;
    m_editorAnswers = {edited, std::nullopt};
    buttonOf("Add")->click();
    ASSERT_EQ(m_jobs.m_jobs.size(), 1u);
    EXPECT_EQ(m_jobs.m_jobs[0].row.xmltvData, "guide.xml");
    EXPECT_EQ(m_jobs.m_jobs[0].row.grabber, "grab.sh");
    EXPECT_EQ(m_jobs.m_jobs[0].settings.timezoneMinutes, 60);
    EXPECT_EQ(window().selectedRow(), 0);
    EXPECT_TRUE(buttonOf("Edit")->isEnabled());
    EXPECT_TRUE(buttonOf("Remove")->isEnabled());
    // The new job has data and a grabber, so both runs become available without any further
    // action.
    EXPECT_TRUE(buttonOf("Test Import")->isEnabled());
    EXPECT_TRUE(buttonOf("Run Grabber(s)")->isEnabled());

    // Cancel in the editor adds nothing.
    buttonOf("Add")->click();
    EXPECT_EQ(m_jobs.m_jobs.size(), 1u);
    ASSERT_EQ(m_editorSaw.size(), 2u);
    // The second dialog starts from a fresh job with default settings, not from the values entered
    // just before.
    EXPECT_EQ(m_editorSaw[1].row.xmltvData, "");
    EXPECT_EQ(m_editorSaw[1].settings.maxDuration, 180);
}

TEST_F(MainWindowTest, EditWritesTheEditorsValuesBackToTheSelectedRow)
{
    m_jobs.m_jobs = {job("a.xml"), job("b.xml")};
    window().jobList()->selectRow(1);
    // Selecting a row is not the whole condition: Edit and Remove are tied to the list having the
    // focus, so the event is sent as well.
    focus(window().jobList());
    ASSERT_TRUE(buttonOf("Edit")->isEnabled());
    m_editorAnswers = {job("c.xml", "http://example.invalid/c.xml")};
    buttonOf("Edit")->click();
    ASSERT_EQ(m_editorSaw.size(), 1u);
    EXPECT_EQ(m_editorSaw[0].row.xmltvData, "b.xml");
    EXPECT_EQ(m_jobs.m_jobs[1].row.xmltvData, "c.xml");
    // Read through the model, so this checks that the list shows the new value in addition to the
    // stored job having it.
    EXPECT_EQ(cell(1, 1), "http://example.invalid/c.xml");
    EXPECT_EQ(m_jobs.m_jobs[0].row.xmltvData, "a.xml");
    EXPECT_TRUE(buttonOf("Run Grabber(s)")->isEnabled());
}

TEST_F(MainWindowTest, EditAndRemoveFollowTheFocus)
{
    m_jobs.m_jobs = {job("a.xml")};
    window().jobList()->selectRow(0);
    focus(window().jobList());
    EXPECT_TRUE(buttonOf("Edit")->isEnabled());
    for (const char* name : {"Channel Pairing", "Test Import", "Help!", "Automate", "Options", "Run Grabber(s)"}) {
        // Returning to the list first turns Edit and Remove on again, so each button has to switch
        // them off by itself.
        focus(window().jobList());
        focus(buttonOf(name));
        EXPECT_FALSE(buttonOf("Edit")->isEnabled()) << name;
        EXPECT_FALSE(buttonOf("Remove")->isEnabled()) << name;
    }
    focus(buttonOf("About"));
    focus(window().jobList());
    EXPECT_TRUE(buttonOf("Remove")->isEnabled());

    // The selected row looks selected exactly while Edit and Remove work on it.
    const auto looksSelected = [&] {
        // The selection is hidden through the palette: while the highlight colour equals the base
        // colour, a selected row is painted like any other.
        const QPalette palette = window().jobList()->palette();
        return palette.color(QPalette::Active, QPalette::Highlight) != palette.color(QPalette::Active, QPalette::Base);
    };
    EXPECT_TRUE(looksSelected());
    focus(buttonOf("Options"));
    EXPECT_FALSE(buttonOf("Edit")->isEnabled());
    EXPECT_FALSE(looksSelected());
    EXPECT_EQ(window().selectedRow(), 0) << "the selection itself stays";
    focus(window().jobList());
    EXPECT_TRUE(looksSelected());
}

TEST_F(MainWindowTest, RemoveAsksAndSelectsTheRowAbove)
{
    m_jobs.m_jobs = {job("a.xml"), job("b.xml"), job("c.xml")};
    // Starts at the last of three rows: refusing keeps row 2, while confirming selects row 1.
    window().jobList()->selectRow(2);
    focus(window().jobList());

    MessageBox::setNextAnswer(QMessageBox::No);
    buttonOf("Remove")->click();
    EXPECT_EQ(MessageBox::lastShown().text, tr(kContext, "Remove Job. Are you Sure?"));
    EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Question);
    EXPECT_EQ(m_jobs.m_jobs.size(), 3u);
    EXPECT_EQ(window().selectedRow(), 2);

    MessageBox::setNextAnswer(QMessageBox::Yes);
    buttonOf("Remove")->click();
    ASSERT_EQ(m_jobs.m_jobs.size(), 2u);
    EXPECT_EQ(window().selectedRow(), 1);

    // The first row: the new first row is selected.
    window().jobList()->selectRow(0);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    buttonOf("Remove")->click();
    ASSERT_EQ(m_jobs.m_jobs.size(), 1u);
    // Removing row 0 has no row above to go to, so "b.xml" moves up into row 0 and is selected
    // there.
    EXPECT_EQ(m_jobs.m_jobs[0].row.xmltvData, "b.xml");
    EXPECT_EQ(window().selectedRow(), 0);
    EXPECT_TRUE(buttonOf("Edit")->isEnabled());

    // The last job: Edit and Remove go off and Add gets the focus.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    buttonOf("Remove")->click();
    EXPECT_TRUE(m_jobs.m_jobs.empty());
    EXPECT_FALSE(buttonOf("Edit")->isEnabled());
    EXPECT_FALSE(buttonOf("Remove")->isEnabled());
    EXPECT_FALSE(buttonOf("Test Import")->isEnabled());
    EXPECT_EQ(window().focusWidget(), buttonOf("Add"));
}

TEST_F(MainWindowTest, CancellingATestImportWaitsForTheWorker)
{
    m_jobs.m_jobs = {job("guide.xml")};
    // The spy's argument builds the window, so the job list has to be filled before this line.
    QSignalSpy ended(&window(), &MainWindow::runEnded);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    buttonOf("Test Import")->click();
    // Kept as a copy, since a later message box replaces what lastShown() returns.
    const MessageBox::Shown confirm = MessageBox::lastShown();
    EXPECT_EQ(confirm.text, tr(kContext, "Test Import. This will delete all existing EPG in DVBViewer/Recording "
                                         "Service.\r\nCan take some time. Are you sure?"));
    // No is the default, so a stray Enter does not wipe the existing EPG.
    EXPECT_EQ(confirm.defaultButton, QMessageBox::No);
    ASSERT_TRUE(task().isVisible());
    EXPECT_EQ(task().windowTitle(), tr(kContext, "Importing EPG"));
    EXPECT_EQ(task().button()->text(), tr(kContext, "&Cancel"));
    EXPECT_FALSE(task().copyButton()->isVisible());
    EXPECT_TRUE(ended.isEmpty());
    // A count above 3 shows that progress reaches the dialog, and makes sure that the cancel hits
    // a worker in the middle of its run.
    ASSERT_TRUE(waitUntil([&] { return task().countText().toInt() > 3; }));

    task().button()->click();
    EXPECT_TRUE(task().isVisible()) << "the first click only asks the worker to stop";
    // Cancelling has two stages: the worker stops in its own time, and when runEnded arrives the
    // same button turns into OK and Copy appears.
    ASSERT_TRUE(waitUntil([&] { return !ended.isEmpty(); }));
    EXPECT_TRUE(task().isVisible());
    EXPECT_EQ(task().button()->text(), tr("orvex::ui::ProgressDialog", "&OK"));
    EXPECT_TRUE(task().copyButton()->isVisible());
    // Left in English because the task's text area is expected to hold the untranslated message,
    // whereas the message box is compared with the translated one.
    const QString error = "Error on importing EPG\r\nERROR: Cancelled by user";
    const char* domain = "orvex::ui::DomainMessages";
    EXPECT_EQ(MessageBox::lastShown().text, tr(kContext, "Error on importing EPG") + "\r\n" +
                                                tr(domain, "ERROR: %1").arg(tr(domain, "Cancelled by user")));
    EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Error);
    // The text area shows the CR LF as a line break.
    EXPECT_TRUE(task().text().contains("Stopped\n" + QString(error).replace("\r\n", "\n")))
        << task().text().toStdString();

    task().copyButton()->click();
    EXPECT_EQ(Clipboard::lastSetText(), task().text());

    // The button is OK by now. Closing also empties the text, so the next run begins with a blank
    // dialog.
    task().button()->click();
    EXPECT_FALSE(task().isVisible());
    EXPECT_TRUE(task().text().isEmpty());
}

TEST_F(MainWindowTest, AGrabRunCannotBeCancelled)
{
    m_jobs.m_jobs = {job("a.xml", "/usr/bin/grab-a"), job("b.xml", "http://example.invalid/b.xml")};
    MessageBox::setNextAnswer(QMessageBox::Yes);
    buttonOf("Run Grabber(s)")->click();
    EXPECT_EQ(MessageBox::lastShown().text,
              tr(kContext, "This process can NOT be interrupted!!!!\r\n"
                           "It can take quite some time (hours) if you have a huge EPG!\r\n"
                           "Do you really want this?"));
    ASSERT_TRUE(task().isVisible());
    EXPECT_EQ(task().windowTitle(), tr(kContext, "Running Grabber(s)"));
    // There is nothing to cancel during a grab, so the button stays hidden until the run has
    // ended.
    EXPECT_FALSE(task().button()->isVisible());
    EXPECT_EQ(task().countText(), "0");
    // Two jobs with grabbers give two threads at the same time; the count shown goes from 0 to 2
    // as they finish.
    EXPECT_EQ(window().grabThreadsRunning(), 2);

    // Both ways of closing are tried, and pending events are processed so that a delayed close
    // would take effect before the check.
    task().close();
    task().tryClose();
    QCoreApplication::processEvents();
    EXPECT_TRUE(task().isVisible()) << "closing is refused while grabbers run";

    // Safe to create this late, because the grabbers are held until the flag is set on the next
    // line.
    QSignalSpy ended(&window(), &MainWindow::runEnded);
    m_releaseGrabbers = true;
    ASSERT_TRUE(waitUntil([&] { return !ended.isEmpty(); }));
    EXPECT_EQ(window().grabThreadsRunning(), 0);
    EXPECT_EQ(task().countText(), "2");
    EXPECT_TRUE(task().button()->isVisible());
    EXPECT_EQ(task().button()->text(), tr("orvex::ui::ProgressDialog", "&OK"));
    EXPECT_TRUE(task().text().endsWith("Success!"));
    task().button()->click();
    EXPECT_FALSE(task().isVisible());
}

TEST_F(MainWindowTest, ASuccessfulAnalysisOpensThePairingWindowACancelledOneDoesNot)
{
    m_jobs.m_jobs = {job("guide.xml")};
    // The counter of pairing windows is never reset, so the cancelled round has to come first: it
    // expects 0, and the successful one then expects 1.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        // Holds the worker at the start of each round, so a cancel always meets a run that has not
        // finished.
        m_releaseAnalysis = false;
        // A new spy per round, since the signal of the previous round would end the wait at once.
        QSignalSpy ended(&window(), &MainWindow::runEnded);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        buttonOf("Channel Pairing")->click();
        EXPECT_EQ(MessageBox::lastShown().text,
                  tr(kContext, "Channel Paring. This will shorly launch DVBViewer if not running.\r\n"
                               "Then analyze all the XMLTV files.\r\n"
                               "Can take some time for big files. Are you sure?"));
        EXPECT_EQ(MessageBox::lastShown().defaultButton, QMessageBox::No);
        ASSERT_TRUE(task().isVisible());
        EXPECT_EQ(task().windowTitle(), tr(kContext, "Analyzing Files"));
        // The scripted viewer is already running, so the analysis starts without launching one.
        EXPECT_FALSE(window().dvbViewerLaunched());
        if (cancel)
            task().button()->click();
        else
            m_releaseAnalysis = true;
        ASSERT_TRUE(waitUntil([&] { return !ended.isEmpty(); }));
        EXPECT_TRUE(task().text().endsWith(cancel ? "Error on Analyzing files\nERROR: Cancelled by user" : "Success!"))
            << task().text().toStdString();
        task().button()->click();
        EXPECT_FALSE(task().isVisible());
        EXPECT_EQ(m_pairingWindows, cancel ? 0 : 1);
    }
}

TEST_F(MainWindowTest, AnalysisEndsWhenDVBViewerCannotBeLaunched)
{
    m_jobs.m_jobs = {job("guide.xml")};
    // With checksUntilRunning still at -1 the start is refused, so the flow stops after the
    // confirmation and never shows the task dialog.
    m_viewer.running = false;
    MessageBox::setNextAnswer(QMessageBox::Yes);
    buttonOf("Channel Pairing")->click();
    EXPECT_EQ(MessageBox::lastShown().text, tr(kContext, "Failed to launch DVBViewer!"));
    EXPECT_FALSE(task().isVisible());
    EXPECT_TRUE(buttonOf("Channel Pairing")->isEnabled()) << "nothing runs";
    EXPECT_EQ(m_pairingWindows, 0);
}

TEST_F(MainWindowTest, TheWindowPaintsWhileDVBViewerStartsAndTheImportFollows)
{
    m_jobs.m_jobs = {job("guide.xml")};
    // Overrides the fixture's choice of the Recording Service, because an import into DVBViewer
    // has to get the program running first.
    globals().importInto = ImportInto::DVBViewer;
    m_viewer.running = false;
    // The start stays pending for five checks, which leaves a phase in which the window is waiting
    // and can be examined.
    m_viewer.checksUntilRunning = 5;
    // Destroyed at the end of the test, before the window; Qt drops an event filter when the
    // filter object goes away.
    PaintCounter paints;
    window().installEventFilter(&paints);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    buttonOf("Test Import")->click();
    EXPECT_FALSE(task().isVisible());
    // The window is disabled while the program starts, so no second run can be requested in that
    // phase.
    EXPECT_FALSE(window().isEnabled());

    // Showing the window has already caused paints, so only an increase after update() proves that
    // events are still handled during the wait.
    const int before = paints.count;
    window().update();
    EXPECT_TRUE(waitUntil([&] { return paints.count > before; }, 1000));
    EXPECT_FALSE(task().isVisible());

    // Once a check reports the program as running, the import follows by itself: the dialog opens
    // and the window is enabled again.
    ASSERT_TRUE(waitUntil([&] { return task().isVisible(); }, 5000));
    EXPECT_TRUE(window().isEnabled());
    EXPECT_EQ(task().windowTitle(), tr(kContext, "Importing EPG"));
    QSignalSpy ended(&window(), &MainWindow::runEnded);
    m_releaseImport = true;
    ASSERT_TRUE(waitUntil([&] { return !ended.isEmpty(); }));
    task().button()->click();
    EXPECT_FALSE(task().isVisible());
}

TEST_F(MainWindowTest, RunsWithoutJobsOnlyShowTheirError)
{
    struct Case {
        const char* button;
        const char* error;
    };
    const Case cases[] = {{"Run Grabber(s)", "No Grabber executables present!"},
                          {"Test Import", "No XMLTV Data files ready for Import!"}};
    for (const Case& c : cases) {
        // Without jobs the buttons are disabled; the flows still guard themselves.
        EXPECT_FALSE(buttonOf(c.button)->isEnabled());
        // The functions are called directly because click() does nothing on a disabled button.
        std::string(c.button) == "Test Import" ? window().testImport() : window().runGrabbers();
        EXPECT_EQ(MessageBox::lastShown().text, tr(kContext, c.error));
        EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Error);
        EXPECT_FALSE(task().isVisible());
    }
}

TEST_F(MainWindowTest, ViewLogShowsTheLogOrExplainsWhenItIsMade)
{
    // The temporary folder starts without a log, so the explanation appears and no viewer is asked
    // for.
    buttonOf("View LOG")->click();
    EXPECT_EQ(MessageBox::lastShown().text,
              tr(kContext, "The LOG file is created in silent modes only!\n\rRead help file to \"Automate.\""));
    EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Information);
    EXPECT_TRUE(m_filesShown.empty());

    m_dir.write("Orvex/Orvex.LOG", "2024-1-1 10:00:00 a line\n");
    // Clears the explanation, so the emptiness check below covers the second click alone.
    MessageBox::clearShown();
    buttonOf("View LOG")->click();
    EXPECT_TRUE(MessageBox::shown().empty());
    ASSERT_EQ(m_filesShown.size(), 1u);
    EXPECT_EQ(m_filesShown[0], QString::fromStdString(folders().m_dataFolder + "Orvex.LOG"));
}

TEST_F(MainWindowTest, ViewReportIsOnOnceAnImportHasWrittenTheReportAndOpensIt)
{
    m_jobs.m_jobs = {job("guide.xml")};
    EXPECT_FALSE(buttonOf("View Report")->isEnabled());
    EXPECT_EQ(buttonOf("View Report")->text(), tr(kContext, "View Re&port"));

    // Both flags are set in advance: the report is written when the worker is created, and the
    // worker is free to finish at once.
    m_importWritesReport = true;
    m_releaseImport = true;
    QSignalSpy ended(&window(), &MainWindow::runEnded);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    buttonOf("Test Import")->click();
    ASSERT_TRUE(waitUntil([&] { return !ended.isEmpty(); }));
    EXPECT_TRUE(buttonOf("View Report")->isEnabled()) << "refreshed when the import ends";
    task().button()->click();
    EXPECT_FALSE(task().isVisible());

    MessageBox::clearShown();
    buttonOf("View Report")->click();
    // Comparing the whole list also shows that the report was opened exactly once.
    EXPECT_EQ(DesktopOpener::opened(),
              std::vector<QString>{QString::fromStdString(folders().m_dataFolder + "ImportReport.html")});
    EXPECT_TRUE(MessageBox::shown().empty());
}

// On a desktop without an opener, View Report and the data folder link say so and show the path to open by hand.
TEST_F(MainWindowTest, AFailedOpenerShowsThePath)
{
    m_dir.write("Orvex/ImportReport.html", "<!DOCTYPE html>");
    // The button has to notice the report file first, since clicking it while disabled would do
    // nothing.
    window().updateButtons();
    DesktopOpener::setScriptedResult(false);
    const QString report = QString::fromStdString(folders().m_dataFolder + "ImportReport.html");
    const QString folder = QString::fromStdString(folders().m_dataFolder);
    // Pairs each action with the path its message must show. The order matters, because the
    // opener's record is compared with the same sequence at the end and includes failed attempts.
    for (const auto& [open, target] : std::vector<std::pair<std::function<void()>, QString>>{
             {[&] { buttonOf("View Report")->click(); }, report},
             {[&] { emit window().findChild<QLabel*>("Orvex Data Folder")->linkActivated("data-folder"); }, folder}}) {
        MessageBox::clearShown();
        open();
        ASSERT_EQ(MessageBox::shown().size(), 1u) << target.toStdString();
        EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Error);
        EXPECT_EQ(MessageBox::lastShown().title, tr("DesktopOpener", "Cannot Open"));
        EXPECT_EQ(
            MessageBox::lastShown().text,
            tr("DesktopOpener", "The desktop has no program that opens this. Open it yourself:\n\n%1").arg(target));
    }
    EXPECT_EQ(DesktopOpener::opened(), (std::vector<QString>{report, folder}));
}

TEST_F(MainWindowTest, EveryControlHasANameAndTheTabOrderFollowsTheSteps)
{
    // No two controls share an access key.
    QSet<int> keys;
    for (QWidget* widget : window().findChildren<QWidget*>()) {
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        const auto* label = qobject_cast<QLabel*>(widget);
        // A label's ampersand is an access key only when the label has a buddy; other widgets
        // yield an empty text and are skipped.
        const QString text = button ? button->text() : label && label->buddy() ? label->text() : QString();
        const QKeySequence mnemonic = QKeySequence::mnemonic(text);
        // Children of nested widgets are left out here and in the loops below, so only controls
        // placed directly on the main window are compared.
        if (mnemonic.isEmpty() || widget->parentWidget() != &window())
            continue;
        const int key = mnemonic[0].toCombined();
        EXPECT_FALSE(keys.contains(key)) << text.toStdString();
        keys.insert(key);
    }

    for (QWidget* widget : window().findChildren<QWidget*>()) {
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(&window()) ||
            widget->parentWidget() != &window())
            continue;
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << widget->metaObject()->className();
        // An access key marker would be read out as part of the name, so names must be free of it.
        EXPECT_FALSE(widget->accessibleName().contains('&')) << widget->accessibleName().toStdString();
    }
    QStringList order;
    QWidget* widget = window().jobList();
    // The focus chain is a ring. The condition is tested at the end because the walk starts at the
    // list and would otherwise stop before its first step.
    do {
        if (widget->parentWidget() == &window() && widget->focusPolicy() & Qt::TabFocus)
            order << widget->accessibleName();
        widget = widget->nextInFocusChain();
    } while (widget != window().jobList());
    QStringList expected;
    for (const char* caption :
         {"XMLTV EPG Job(s):", "&Add", "&Edit", "&Remove", "&Channel Pairing", "&Options", "&Test Import", "A&utomate",
          "Run &Grabber(s)", "View &LOG", "View Re&port", "Orvex Data Folder", "&Help!", "A&bout", "E&xit"})
        expected << plainCaption(tr(kContext, caption));
    EXPECT_EQ(order, expected);
}

TEST(timeLeftText, FollowsTheRateSoFar)
{
    // A null text means that no estimate is shown: nothing is done yet, too little time has
    // passed, or the work is complete.
    const QString none;
    const QString seconds = tr("orvex::ui::ProgressDialog", "About %1 s left");
    const QString minutes = tr("orvex::ui::ProgressDialog", "About %1 min %2 s left");
    struct Case {
        std::uint64_t done, total;
        std::int64_t elapsedMs;
        QString text;
    };
    // The remaining work is divided by the rate so far. 50 of 100 in 10000 ms is 5 per second, so
    // 50 more take 10 s; 10 of 100 in the same time is 1 per second, so 90 more take 1 min 30 s.
    const Case cases[] = {
        {0, 100, 5000, none},
        {50, 100, 500, none},
        {100, 100, 5000, none},
        {50, 100, 10000, seconds.arg(10)},
        {10, 100, 10000, minutes.arg(1).arg(30)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeLeftText(c.done, c.total, c.elapsedMs), c.text) << c.done << "/" << c.total;
}

} // namespace
} // namespace orvex::ui
