/*
 * Runs one pairing session end to end and checks it against a separate import process. Shell tools
 * first fill a temporary data folder with a six-channel guide and a viewer channel list, and the
 * in-process folders and globals are pointed at the same place. A click on the main window's
 * pairing button then starts the analysis, and the queued ModalScript steps drive the dialogs that
 * follow. The pairs noted just before the pairing window closes are finally compared with the
 * channels that reach the DVBViewerStandin, so the saved Pairings.xml is the only link between the
 * two halves.
 */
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

using test::button;
using test::control;
using test::ModalScript;
using test::waitUntil;

int shell(const std::string& command)
{
    // The result is the raw status of std::system, whose encoding depends on the platform, so
    // callers compare it with 0 and nothing else.
    return std::system(command.c_str());
}

// Channel Pairing from the main window against the DVBViewer stand-in on its own bus: the analysis of a generated
// guide, the pairing window, an auto-pair session, one channel unpaired by hand, the pairs saved on closing; then
// a silent import of the same data folder delivers exactly the paired channels.
TEST(PairingFlow, AutoPairedChannelsAreImported)
{
    orvex::test::TempDir dir;
    orvex::test::TestBus bus;
    const std::string bin = ORVEX_BIN_DIR;
    const std::string data = dir.path() + "Orvex/";
    const std::string viewerFolder = dir.path() + "dvbviewer/";
    ASSERT_EQ(shell(std::string(ORVEX_SOURCE_DIR) + "/scripts/orvex-setup-datafolder.sh " + dir.path() + " " +
                    ORVEX_SOURCE_DIR + "/data >/dev/null"),
              0);
    ASSERT_EQ(shell(bin + "/xmltv-generator --size-mb 1 --channels 6 --seed 11 -o " + data + "guide.xml"), 0);
    std::filesystem::create_directories(viewerFolder);
    ASSERT_EQ(shell(bin + "/demo-channels --xmltv " + data + "guide.xml --channels-dat " + viewerFolder +
                    "channels.dat --pairings " + data + "Pairings.xml --extra 3 >/dev/null"),
              0);
    // The demo-channels call names this file as its pairings output. It has to be gone before the
    // window opens, or the session would not start from unpaired channels.
    std::filesystem::remove(data + "Pairings.xml");
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the import process needs it. The globals set below repeat the same settings for the
    // window in this process.
    std::ofstream(data + "Config.ini") << "[Globals]\nDVBViewerFileName="
                                       << orvex::test::DVBViewerStandin::programFile()
                                       << "\nDVBViewerDataFolder=" << viewerFolder
                                       << "\nImportInto=1\n[Job0]\nXMLTVData=guide.xml\n";

    const Folders oldFolders = folders();
    folders() = Folders::fromCommonAppData(dir.path());
    globals() = Globals{};
    globals().importInto = ImportInto::DVBViewer;
    globals().dvbViewerFileName = orvex::test::DVBViewerStandin::programFile();
    globals().dvbViewerDataFolder = viewerFolder;
    auto viewer =
        std::make_unique<orvex::test::DVBViewerStandin>(viewerFolder, std::vector<std::string>{"--osd-answer", "now"});
    JobList jobs;
    Job job;
    job.row.xmltvData = "guide.xml";
    jobs.m_jobs = {job};
    MainWindowHooks hooks;
    hooks.showPairing = programWindowHooks().showPairing;
    ChannelLists lists;
    MainWindowWorkers workers;
    // The workers hold only a pointer to the lists, which is why lists is declared before window
    // and so outlives it.
    workers.lists = &lists;
    MainWindow window(jobs, hooks, workers);
    window.show();
    MessageBox::clearShown();

    std::set<std::string> paired;
    bool pairingWindowShown = false;
    ModalScript script;
    // The steps are queued in the order the dialogs need them. PairingWindow gets three: start
    // auto-pair, unpair one channel, then collect and close.
    script.on<PairingWindow>([&](PairingWindow& pairing) {
        pairingWindowShown = true;
        EXPECT_EQ(pairing.shownXMLTVChannels().size(), 6u);
        // Six channels of the guide plus the three from --extra 3.
        EXPECT_EQ(pairing.shownDVBVChannels().size(), 9u);
        control<QPushButton>(pairing, "autoPairButton")->click();
    });
    script.on<AutoPairDialog>([](AutoPairDialog& criteria) { control<QPushButton>(criteria, "goButton")->click(); });
    script.on<PairingWindow>([&](PairingWindow& pairing) {
        PairingNode* first = pairing.xmltvModel()->root()->m_children.front().get();
        ASSERT_FALSE(first->m_children.empty()) << "auto-pair paired the first channel";
        control<QTreeView>(pairing, "xmltvTree")->setFocus();
        control<QTreeView>(pairing, "xmltvTree")
            ->setCurrentIndex(pairing.xmltvModel()->indexOf(first->m_children.front().get()));
        // sendEvent delivers the key at once and does not take ownership, so an event on the stack
        // is enough.
        QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(control<QTreeView>(pairing, "xmltvTree"), &del);
    });
    script.on<AskPairDialog>([](AskPairDialog& ask) { control<QPushButton>(ask, "yesButton")->click(); });
    script.on<PairingWindow>([&](PairingWindow& pairing) {
        // The ids must be copied here, because the lists are already empty when the test gets
        // control back.
        for (const auto& pair : pairing.lists().m_pairs)
            paired.insert(std::to_string(pair->rEPGChannelID.id()));
        MessageBox::setNextAnswer(QMessageBox::Yes); // save on closing
        pairing.close();
    });

    QSignalSpy ended(&window, &MainWindow::runEnded);
    MessageBox::setNextAnswer(QMessageBox::Yes);
    button(window, "Channel Pairing")->click();
    ASSERT_TRUE(waitUntil([&] { return !ended.isEmpty(); }, 120000));
    EXPECT_TRUE(window.taskDialog()->text().endsWith("Success!")) << window.taskDialog()->text().toStdString();
    window.taskDialog()->button()->click();
    // The last step finishes while its window is still closing, so the wait also requires that no
    // modal widget is left.
    ASSERT_TRUE(waitUntil([&] { return script.done() && !QApplication::activeModalWidget(); }, 60000));
    EXPECT_TRUE(pairingWindowShown);
    EXPECT_TRUE(script.unexpected().empty());
    EXPECT_EQ(paired.size(), 5u) << "six auto-paired, one unpaired by hand";
    EXPECT_TRUE(lists.m_pairs.empty()) << "the main window empties the lists after the pairing window";
    ASSERT_TRUE(std::filesystem::exists(data + "Pairings.xml"));

    const std::string import = "ORVEX_COMMON_APPDATA=" + dir.path() + " " + bin + "/orvex -xImport >/dev/null 2>&1";
    ASSERT_EQ(shell(import), 0);
    std::set<std::string> imported;
    // A channel has many programmes; the set reduces them to one entry each. Comparing whole sets
    // catches a paired channel without programmes as well as an unpaired one that was imported.
    for (const auto& line : viewer->record("PROGRAMME"))
        imported.insert(line.get("channel"));
    EXPECT_EQ(imported, paired);
    folders() = oldFolders;
}

} // namespace
} // namespace orvex::ui
