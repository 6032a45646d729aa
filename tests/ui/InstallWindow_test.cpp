#include "ui/InstallWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Globals.h"
#include "support/TestBus.h"
#include "ui/UiTestSupport.h"
#include "ui/WindowControls.h"
#include "ui/WindowTestSupport.h"

namespace orvex::ui {
namespace {

using test::control;
using test::tr;
namespace fs = std::filesystem;

// The TV application as the user names it: a program that notes its start and runs the DVBViewer stand-in on
// its own data folder, on a private bus.
class InstallWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        globals() = Globals{};
        // Both paths contain a space, so the run succeeds only if they are passed on unsplit; the
        // script quotes them for the same reason.
        m_program = m_fixture.dir.path() + "TV Viewer/viewer";
        m_viewerData = m_fixture.dir.path() + "viewer data/";
        fs::create_directories(m_fixture.dir.path() + "TV Viewer");
        std::ofstream(m_program) << "#!/bin/sh\ntouch '" << started() << "'\nexec '"
                                 << orvex::test::DVBViewerStandin::programFile() << "' --data '" << m_viewerData
                                 << "'\n";
        fs::permissions(m_program, fs::perms::owner_all);
    }
    void TearDown() override { globals() = Globals{}; }

    std::string started() const { return m_fixture.dir.path() + "started"; }

    // Members are destroyed in reverse order, so the bus goes first and the folder it may still be
    // using goes last.
    test::WindowFixture m_fixture;
    orvex::test::TestBus m_bus;
    std::string m_program;
    std::string m_viewerData;
};

TEST_F(InstallWindowTest, ExecuteLearnsTheDataFolderFromTheRunningInstanceAndClosesIt)
{
    InstallWindow window;
    window.setSettleTime(std::chrono::milliseconds(100));
    window.show();
    EXPECT_EQ(window.windowTitle(), tr("orvex::ui::InstallWindow", "Install Orvex (Auto Import XMLTV)"));
    EXPECT_EQ(control<QLabel>(window, "dataFolderLabel")->text(),
              tr("orvex::ui::InstallWindow", "Unknown - Click Execute to detect."));
    // A screen reader reads the folder (or that it is unknown), not only the caption beside it.
    QAccessibleInterface* folder = QAccessible::queryAccessibleInterface(control<QLabel>(window, "dataFolderLabel"));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->text(QAccessible::Name), tr("orvex::ui::InstallWindow", "Unknown - Click Execute to detect."));
    // The description is the caption without its final colon, which chopped(1) removes.
    EXPECT_EQ(folder->text(QAccessible::Description),
              tr("orvex::ui::InstallWindow", "DVBViewer Data Folder:").chopped(1));
    EXPECT_FALSE(control<QPushButton>(window, "executeButton")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(window, "okButton")->isEnabled());
    EXPECT_EQ(test::unnamedControls(window), QStringList{});

    // The answer has to be queued before the click, since the file dialog is shown and answered
    // inside it.
    FileDialog::setNextFileName(QString::fromStdString(m_program));
    control<QPushButton>(window, "browseButton")->click();
    EXPECT_EQ(FileDialog::lastShown().title, tr("orvex::ui::InstallWindow", "Browse to dvbviever.exe"));
    EXPECT_EQ(control<QLineEdit>(window, "fileName")->text().toStdString(), m_program);
    ASSERT_TRUE(control<QPushButton>(window, "executeButton")->isEnabled());

    // The spy exists before the click so that the end signal cannot be missed.
    QSignalSpy ended(&window, &InstallWindow::executeEnded);
    control<QPushButton>(window, "executeButton")->click();
    // The click returns while the run is still going on, and Cancel stays disabled meanwhile. The
    // wait below spins the event loop for up to 30 seconds.
    EXPECT_FALSE(control<QPushButton>(window, "cancelButton")->isEnabled());
    ASSERT_TRUE(ended.wait(30000)) << MessageBox::lastShown().text.toStdString();
    ASSERT_TRUE(control<QPushButton>(window, "okButton")->isEnabled()) << MessageBox::lastShown().text.toStdString();
    EXPECT_EQ(control<QLabel>(window, "dataFolderLabel")->text().toStdString(), m_viewerData);
    EXPECT_EQ(folder->text(QAccessible::Name).toStdString(), m_viewerData);
    // Passing false waits for the bus name to disappear, which shows that the launched instance
    // was closed again.
    EXPECT_TRUE(orvex::test::waitForBusName("org.orvex.DVBViewer", false, std::chrono::seconds(10)))
        << "the close command ended the TV application";
    EXPECT_TRUE(globals().dvbViewerFileName.empty()) << "only OK stores";

    control<QPushButton>(window, "okButton")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(InstallWindowTest, CancelInTheCloseRequestLaunchesNothing)
{
    // This instance is started directly and not through the script, so it leaves no marker; a
    // marker found later could come only from a launch by the window.
    orvex::test::DVBViewerStandin running(m_fixture.dir.path() + "running/");
    // A program name already in globals() makes Execute available without browsing.
    globals().dvbViewerFileName = m_program;
    InstallWindow window;
    window.show();
    MessageBox::setNextAnswer(QMessageBox::Cancel);
    control<QPushButton>(window, "executeButton")->click();
    EXPECT_EQ(MessageBox::lastShown().text, tr("orvex::ui::InstallWindow", "Please close running DVBViewer."));
    EXPECT_TRUE(control<QPushButton>(window, "cancelButton")->isEnabled()) << "nothing runs";
    EXPECT_FALSE(fs::exists(started()));
    EXPECT_FALSE(control<QPushButton>(window, "okButton")->isEnabled());
    // A cancelled run leaves the stored program name as it was and fills in no data folder.
    EXPECT_EQ(globals().dvbViewerFileName, m_program);
    EXPECT_TRUE(globals().dvbViewerDataFolder.empty());
}

TEST_F(InstallWindowTest, AProgramThatIsNoTVApplicationFailsToLaunch)
{
    // Nothing is created at this path, so the start itself fails. The error appears within the
    // click, hence no wait, and both buttons are usable again for another try.
    globals().dvbViewerFileName = m_fixture.dir.path() + "missing";
    InstallWindow window;
    window.show();
    control<QPushButton>(window, "executeButton")->click();
    EXPECT_EQ(MessageBox::lastShown().text, tr("orvex::ui::InstallWindow", "Failed to launch DVBViewer"));
    EXPECT_TRUE(control<QPushButton>(window, "cancelButton")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(window, "executeButton")->isEnabled());
}

} // namespace
} // namespace orvex::ui
