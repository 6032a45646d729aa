#include "ui/MainWindow.h"

#include <QSignalSpy>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/Folders.h"
#include "core/Globals.h"
#include "pairing/ChannelLists.h"
#include "support/TempDir.h"
#include "support/TestBus.h"
#include "ui/AutoPairDialog.h"
#include "ui/Dialogs.h"
#include "ui/MainWindowHooks.h"
#include "ui/ModalScript.h"
#include "ui/PairingDialogs.h"
#include "ui/PairingWindow.h"
#include "ui/ProgressDialog.h"
#include "ui/UiTestSupport.h"
#include "ui/WindowControls.h"

namespace orvex::ui {
namespace {

using test::Button;
using test::Control;
using test::ModalScript;
using test::WaitUntil;

int Shell(const std::string& command)
{
    return std::system(command.c_str());
}

// Channel Pairing from the main window against the DVBViewer stand-in on its own bus: the analysis of a generated
// guide, the pairing window, an auto-pair session, one channel unpaired by hand, the pairs saved on closing; then
// a silent import of the same data folder delivers exactly the paired channels.
TEST(PairingFlow, AutoPairedChannelsAreImported)
{
    orvex::test::TTempDir dir;
    orvex::test::TTestBus bus;
    const std::string bin = ORVEX_BIN_DIR;
    const std::string data = dir.Path() + "Orvex/";
    const std::string viewerFolder = dir.Path() + "dvbviewer/";
    ASSERT_EQ(Shell(std::string(ORVEX_SOURCE_DIR) + "/scripts/orvex-setup-datafolder.sh " + dir.Path() + " " +
                    ORVEX_SOURCE_DIR + "/data >/dev/null"),
              0);
    ASSERT_EQ(Shell(bin + "/xmltv-generator --size-mb 1 --channels 6 --seed 11 -o " + data + "guide.xml"), 0);
    std::filesystem::create_directories(viewerFolder);
    ASSERT_EQ(Shell(bin + "/demo-channels --xmltv " + data + "guide.xml --channels-dat " + viewerFolder +
                    "channels.dat --pairings " + data + "Pairings.xml --extra 3 >/dev/null"),
              0);
    std::filesystem::remove(data + "Pairings.xml");
    std::ofstream(data + "Config.ini") << "[Globals]\nDVBViewerFileName="
                                       << orvex::test::TDVBViewerStandin::ProgramFile()
                                       << "\nDVBViewerDataFolder=" << viewerFolder
                                       << "\nImportInto=1\n[Job0]\nXMLTVData=guide.xml\n";

    const TFolders oldFolders = Folders();
    Folders() = TFolders::FromCommonAppData(dir.Path());
    Globals() = TGlobals{};
    Globals().ImportInto = TImportInto::DVBViewer;
    Globals().DVBViewerFileName = orvex::test::TDVBViewerStandin::ProgramFile();
    Globals().DVBViewerDataFolder = viewerFolder;
    auto viewer =
        std::make_unique<orvex::test::TDVBViewerStandin>(viewerFolder, std::vector<std::string>{"--osd-answer", "now"});
    TJobList jobs;
    TJob job;
    job.Row.XMLTVData = "guide.xml";
    jobs.Jobs = {job};
    MainWindowHooks hooks;
    hooks.ShowPairing = ProgramWindowHooks().ShowPairing;
    TChannelLists lists;
    MainWindowWorkers workers;
    workers.Lists = &lists;
    MainWindow window(jobs, hooks, workers);
    window.show();
    MessageBox::ClearShown();

    std::set<std::string> paired;
    bool pairingWindowShown = false;
    ModalScript script;
    script.On<PairingWindow>([&](PairingWindow& pairing) {
        pairingWindowShown = true;
        EXPECT_EQ(pairing.ShownXMLTVChannels().size(), 6u);
        EXPECT_EQ(pairing.ShownDVBVChannels().size(), 9u);
        Control<QPushButton>(pairing, "autoPairButton")->click();
    });
    script.On<AutoPairDialog>([](AutoPairDialog& criteria) { Control<QPushButton>(criteria, "goButton")->click(); });
    script.On<PairingWindow>([&](PairingWindow& pairing) {
        PairingNode* first = pairing.XMLTVModel()->Root()->Children.front().get();
        ASSERT_FALSE(first->Children.empty()) << "auto-pair paired the first channel";
        Control<QTreeView>(pairing, "xmltvTree")->setFocus();
        Control<QTreeView>(pairing, "xmltvTree")
            ->setCurrentIndex(pairing.XMLTVModel()->IndexOf(first->Children.front().get()));
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(Control<QTreeView>(pairing, "xmltvTree"), &del);
    });
    script.On<AskPairDialog>([](AskPairDialog& ask) { Control<QPushButton>(ask, "yesButton")->click(); });
    script.On<PairingWindow>([&](PairingWindow& pairing) {
        for (const auto& pair : pairing.Lists().Pairs)
            paired.insert(std::to_string(pair->rEPGChannelID.ID()));
        MessageBox::SetNextAnswer(QMessageBox::Yes); // save on closing
        pairing.close();
    });

    QSignalSpy ended(&window, &MainWindow::runEnded);
    MessageBox::SetNextAnswer(QMessageBox::Yes);
    Button(window, "Channel Pairing")->click();
    ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }, 120000));
    EXPECT_TRUE(window.TaskDialog()->Text().endsWith("Success!")) << window.TaskDialog()->Text().toStdString();
    window.TaskDialog()->Button()->click();
    ASSERT_TRUE(WaitUntil([&] { return script.Done() && !QApplication::activeModalWidget(); }, 60000));
    EXPECT_TRUE(pairingWindowShown);
    EXPECT_TRUE(script.Unexpected().empty());
    EXPECT_EQ(paired.size(), 5u) << "six auto-paired, one unpaired by hand";
    EXPECT_TRUE(lists.Pairs.Empty()) << "the main window empties the lists after the pairing window";
    ASSERT_TRUE(std::filesystem::exists(data + "Pairings.xml"));

    const std::string import = "ORVEX_COMMON_APPDATA=" + dir.Path() + " " + bin + "/orvex -xImport >/dev/null 2>&1";
    ASSERT_EQ(Shell(import), 0);
    std::set<std::string> imported;
    for (const auto& line : viewer->Record("PROGRAMME"))
        imported.insert(line.Get("channel"));
    EXPECT_EQ(imported, paired);
    Folders() = oldFolders;
}

} // namespace
} // namespace orvex::ui
