#include "ui/MainWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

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

using test::Button;
using test::Tr;
using test::WaitUntil;

int Shell(const std::string& command)
{
    return std::system(command.c_str());
}

// The size of the generated guide; ORVEX_TEST_IMPORT_MB sets another one for a run by hand.
int GuideMegabytes()
{
    const char* size = std::getenv("ORVEX_TEST_IMPORT_MB");
    return size && std::atoi(size) > 0 ? std::atoi(size) : 12;
}

// A test import from the main window into the DVBViewer stand-in on its own bus: a generated guide of six
// channels, every channel paired, the data folder laid out as an installation does it.
class TestImportTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string bin = ORVEX_BIN_DIR;
        const std::string data = Dir.Path() + "Orvex/";
        ASSERT_EQ(Shell(std::string(ORVEX_SOURCE_DIR) + "/scripts/orvex-setup-datafolder.sh " + Dir.Path() + " " +
                        ORVEX_SOURCE_DIR + "/data >/dev/null"),
                  0);
        ASSERT_EQ(Shell(bin + "/xmltv-generator --size-mb " + std::to_string(GuideMegabytes()) +
                        " --channels 6 --seed 7 -o " + data + "guide.xml"),
                  0);
        std::filesystem::create_directories(ViewerFolder());
        ASSERT_EQ(Shell(bin + "/demo-channels --xmltv " + data + "guide.xml --channels-dat " + ViewerFolder() +
                        "channels.dat --pairings " + data + "Pairings.xml >/dev/null"),
                  0);
        Folders() = TFolders::FromCommonAppData(Dir.Path());
        Globals() = TGlobals{};
        Globals().ImportInto = TImportInto::DVBViewer;
        Globals().DVBViewerFileName = orvex::test::TDVBViewerStandin::ProgramFile();
        Globals().DVBViewerDataFolder = ViewerFolder();
        Viewer = std::make_unique<orvex::test::TDVBViewerStandin>(ViewerFolder(),
                                                                  std::vector<std::string>{"--osd-answer", "now"});
        TJob job;
        job.Row.XMLTVData = "guide.xml";
        job.Settings.CalculateMissingStopTimes = true;
        Jobs.Jobs = {job};
        Window = std::make_unique<MainWindow>(Jobs, MainWindowHooks{});
        Window->show();
        MessageBox::ClearShown();
    }

    void TearDown() override { Window.reset(); }

    std::string ViewerFolder() const { return Dir.Path() + "dvbviewer/"; }
    ProgressDialog& Task() { return *Window->TaskDialog(); }

    void StartTestImport()
    {
        Ended = std::make_unique<QSignalSpy>(Window.get(), &MainWindow::runEnded);
        MessageBox::SetNextAnswer(QMessageBox::Yes);
        Button(*Window, "Test Import")->click();
        ASSERT_TRUE(Task().isVisible()) << MessageBox::LastShown().Text.toStdString();
        ASSERT_TRUE(Ended->isEmpty());
    }

    orvex::test::TTempDir Dir;
    orvex::test::TTestBus Bus;
    std::unique_ptr<orvex::test::TDVBViewerStandin> Viewer;
    TJobList Jobs;
    std::unique_ptr<MainWindow> Window;
    std::unique_ptr<QSignalSpy> Ended; // the test import's end
};

TEST_F(TestImportTest, TheCountMovesAndTheProgressBarReachesTheEnd)
{
    StartTestImport();
    std::set<QString> counts;
    bool fileShown = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            counts.insert(Task().CountText());
            fileShown =
                fileShown || Task().FileLabel()->text() == Tr("orvex::ui::ProgressDialog", "Reading: ") + "guide.xml";
            return !Ended->isEmpty();
        },
        300000));
    EXPECT_TRUE(Task().Text().endsWith("Success!")) << Task().Text().toStdString();
    EXPECT_GT(counts.size(), 2u) << "the counter moved while the import ran";
    EXPECT_TRUE(fileShown);
    EXPECT_EQ(Task().ActivityBar()->maximum(), 1000);
    EXPECT_EQ(Task().ActivityBar()->value(), Task().ActivityBar()->maximum());
    EXPECT_FALSE(Viewer->Record("PROGRAMME").empty());
    Task().Button()->click();
    EXPECT_FALSE(Task().isVisible());
}

TEST_F(TestImportTest, CancelMidwayEndsWithCancelledByUser)
{
    StartTestImport();
    ASSERT_TRUE(WaitUntil([&] { return Task().ActivityBar()->maximum() == 1000 && Task().ActivityBar()->value() > 0; },
                          300000));
    Task().Button()->click();
    EXPECT_TRUE(Task().isVisible());
    ASSERT_TRUE(WaitUntil([&] { return !Ended->isEmpty(); }, 300000));
    EXPECT_LT(Task().ActivityBar()->value(), Task().ActivityBar()->maximum());
    EXPECT_EQ(MessageBox::LastShown().Text, "Error on importing EPG\r\nERROR: Cancelled by user");
    EXPECT_EQ(Task().Button()->text(), Tr("orvex::ui::ProgressDialog", "&OK"));
    Task().Button()->click();
    EXPECT_FALSE(Task().isVisible());
}

} // namespace
} // namespace orvex::ui
