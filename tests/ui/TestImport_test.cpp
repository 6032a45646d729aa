#include "ui/MainWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "WindowTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "core/Folders.h"
#include "core/Globals.h"
#include "pairing/ChannelLists.h"
#include "support/TempDir.h"
#include "support/TestBus.h"
#include "ui/Dialogs.h"
#include "ui/ProgressDialog.h"
#include "ui/UiTestSupport.h"
#include "ui/WindowControls.h"

namespace orvex::ui {
namespace {

using test::button;
using test::tr;
using test::waitUntil;

int shell(const std::string& command)
{
    return std::system(command.c_str());
}

// The size of the generated guide; ORVEX_TEST_IMPORT_MB sets another one for a run by hand.
int guideMegabytes()
{
    const char* size = std::getenv("ORVEX_TEST_IMPORT_MB");
    return size && std::atoi(size) > 0 ? std::atoi(size) : 12;
}

// A test import from the main window into the DVBViewer stand-in on its own bus: a generated guide of six
// channels, every channel paired, the data folder laid out as an installation does it.
class TestImportTest : public testing::Test {
protected:
    // The order matters: the pairing tool reads the generated guide.xml and writes channels.dat
    // into the viewer folder, which must exist by then. A failed assertion here leaves m_window
    // null, which TearDown tolerates.
    void SetUp() override
    {
        const std::string bin = ORVEX_BIN_DIR;
        const std::string data = m_dir.path() + "Orvex/";
        ASSERT_EQ(shell(std::string(ORVEX_SOURCE_DIR) + "/scripts/orvex-setup-datafolder.sh " + m_dir.path() + " " +
                        ORVEX_SOURCE_DIR + "/data >/dev/null"),
                  0);
        ASSERT_EQ(shell(bin + "/xmltv-generator --size-mb " + std::to_string(guideMegabytes()) +
                        " --channels 6 --seed 7 -o " + data + "guide.xml"),
                  0);
        std::filesystem::create_directories(viewerFolder());
        ASSERT_EQ(shell(bin + "/demo-channels --xmltv " + data + "guide.xml --channels-dat " + viewerFolder() +
                        "channels.dat --pairings " + data + "Pairings.xml >/dev/null"),
                  0);
        folders() = Folders::fromCommonAppData(m_dir.path());
        globals() = Globals{};
        globals().importInto = ImportInto::DVBViewer;
        globals().dvbViewerFileName = orvex::test::DVBViewerStandin::programFile();
        globals().dvbViewerDataFolder = viewerFolder();
        m_viewer = std::make_unique<orvex::test::DVBViewerStandin>(viewerFolder(),
                                                                   std::vector<std::string>{"--osd-answer", "now"});
        Job job;
        job.row.xmltvData = "guide.xml";
        job.settings.calculateMissingStopTimes = true;
        m_jobs.m_jobs = {job};
        m_window = std::make_unique<MainWindow>(m_jobs, MainWindowHooks{});
        m_window->show();
        MessageBox::clearShown();
    }

    void TearDown() override
    {
        test::expectMessageBoxesTranslated();
        m_window.reset();
    }

    std::string viewerFolder() const { return m_dir.path() + "dvbviewer/"; }
    ProgressDialog& task() { return *m_window->taskDialog(); }

    // The spy is attached and the answer queued before the click, because the click itself may
    // open the question box and start the run. The last assertion makes sure that the import is
    // still running when the click returns.
    void startTestImport()
    {
        m_ended = std::make_unique<QSignalSpy>(m_window.get(), &MainWindow::runEnded);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        button(*m_window, "Test Import")->click();
        ASSERT_TRUE(task().isVisible()) << MessageBox::lastShown().text.toStdString();
        ASSERT_TRUE(m_ended->isEmpty());
    }

    orvex::test::TempDir m_dir;
    orvex::test::TestBus m_bus;
    std::unique_ptr<orvex::test::DVBViewerStandin> m_viewer;
    JobList m_jobs;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<QSignalSpy> m_ended; // the test import's end
};

TEST_F(TestImportTest, TheCountMovesAndTheProgressBarReachesTheEnd)
{
    startTestImport();
    // Collects the distinct counter texts seen while polling; more than two means that the counter
    // changed at least twice. fileShown stays true once set, since the label may show something
    // else by the end.
    std::set<QString> counts;
    bool fileShown = false;
    ASSERT_TRUE(waitUntil(
        [&] {
            counts.insert(task().countText());
            fileShown =
                fileShown || task().fileLabel()->text() == tr("orvex::ui::ProgressDialog", "Reading: ") + "guide.xml";
            return !m_ended->isEmpty();
        },
        300000));
    EXPECT_TRUE(task().text().endsWith("Success!")) << task().text().toStdString();
    EXPECT_GT(counts.size(), 2u) << "the counter moved while the import ran";
    EXPECT_TRUE(fileShown);
    EXPECT_EQ(task().activityBar()->maximum(), 1000);
    EXPECT_EQ(task().activityBar()->value(), task().activityBar()->maximum());
    EXPECT_FALSE(m_viewer->record("PROGRAMME").empty());
    task().button()->click();
    EXPECT_FALSE(task().isVisible());
}

TEST_F(TestImportTest, CancelMidwayEndsWithCancelledByUser)
{
    startTestImport();
    // Waits for the 1000-step scale and a value above 0, so that the cancel hits an import that
    // has made progress.
    ASSERT_TRUE(waitUntil([&] { return task().activityBar()->maximum() == 1000 && task().activityBar()->value() > 0; },
                          300000));
    task().button()->click();
    // The click only asks for the cancel: the dialog stays open, and the end arrives later through
    // runEnded. The same button then reads OK and closes the dialog.
    EXPECT_TRUE(task().isVisible());
    ASSERT_TRUE(waitUntil([&] { return !m_ended->isEmpty(); }, 300000));
    EXPECT_LT(task().activityBar()->value(), task().activityBar()->maximum());
    const char* domain = "orvex::ui::DomainMessages";
    // The expected text is built from translated parts, with the reason put into the "ERROR: %1"
    // frame, so the comparison holds in either interface language.
    EXPECT_EQ(MessageBox::lastShown().text, tr("orvex::ui::MainWindow", "Error on importing EPG") + "\r\n" +
                                                tr(domain, "ERROR: %1").arg(tr(domain, "Cancelled by user")));
    EXPECT_EQ(task().button()->text(), tr("orvex::ui::ProgressDialog", "&OK"));
    task().button()->click();
    EXPECT_FALSE(task().isVisible());
}

} // namespace
} // namespace orvex::ui
