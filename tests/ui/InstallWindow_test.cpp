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

using test::Control;
using test::Tr;
using test::WaitUntil;
namespace fs = std::filesystem;

// The TV application as the user names it: a program that notes its start and runs the DVBViewer stand-in on
// its own data folder, on a private bus.
class InstallWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        Globals() = TGlobals{};
        Program = Fixture.Dir.Path() + "TV Viewer/viewer";
        ViewerData = Fixture.Dir.Path() + "viewer data/";
        fs::create_directories(Fixture.Dir.Path() + "TV Viewer");
        std::ofstream(Program) << "#!/bin/sh\ntouch '" << Started() << "'\nexec '"
                               << orvex::test::TDVBViewerStandin::ProgramFile() << "' --data '" << ViewerData << "'\n";
        fs::permissions(Program, fs::perms::owner_all);
    }
    void TearDown() override { Globals() = TGlobals{}; }

    std::string Started() const { return Fixture.Dir.Path() + "started"; }

    test::WindowFixture Fixture;
    orvex::test::TTestBus Bus;
    std::string Program;
    std::string ViewerData;
};

TEST_F(InstallWindowTest, ExecuteLearnsTheDataFolderFromTheRunningInstanceAndClosesIt)
{
    InstallWindow window;
    window.SetSettleTime(std::chrono::milliseconds(100));
    window.show();
    EXPECT_EQ(window.windowTitle(), Tr("orvex::ui::InstallWindow", "Install Orvex (Auto Import XMLTV)"));
    EXPECT_EQ(Control<QLabel>(window, "dataFolderLabel")->text(),
              Tr("orvex::ui::InstallWindow", "Unknown - Click Execute to detect."));
    // A screen reader reads the folder (or that it is unknown), not only the caption beside it.
    QAccessibleInterface* folder = QAccessible::queryAccessibleInterface(Control<QLabel>(window, "dataFolderLabel"));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->text(QAccessible::Name), Tr("orvex::ui::InstallWindow", "Unknown - Click Execute to detect."));
    EXPECT_EQ(folder->text(QAccessible::Description),
              Tr("orvex::ui::InstallWindow", "DVBViewer Data Folder:").chopped(1));
    EXPECT_FALSE(Control<QPushButton>(window, "executeButton")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>(window, "okButton")->isEnabled());
    EXPECT_EQ(test::UnnamedControls(window), QStringList{});

    FileDialog::SetNextFileName(QString::fromStdString(Program));
    Control<QPushButton>(window, "browseButton")->click();
    EXPECT_EQ(FileDialog::LastShown().Title, Tr("orvex::ui::InstallWindow", "Browse to dvbviever.exe"));
    EXPECT_EQ(Control<QLineEdit>(window, "fileName")->text().toStdString(), Program);
    ASSERT_TRUE(Control<QPushButton>(window, "executeButton")->isEnabled());

    QSignalSpy ended(&window, &InstallWindow::executeEnded);
    Control<QPushButton>(window, "executeButton")->click();
    EXPECT_FALSE(Control<QPushButton>(window, "cancelButton")->isEnabled());
    ASSERT_TRUE(ended.wait(30000)) << MessageBox::LastShown().Text.toStdString();
    ASSERT_TRUE(Control<QPushButton>(window, "okButton")->isEnabled()) << MessageBox::LastShown().Text.toStdString();
    EXPECT_EQ(Control<QLabel>(window, "dataFolderLabel")->text().toStdString(), ViewerData);
    EXPECT_EQ(folder->text(QAccessible::Name).toStdString(), ViewerData);
    EXPECT_TRUE(orvex::test::WaitForBusName("org.orvex.DVBViewer", false, std::chrono::seconds(10)))
        << "the close command ended the TV application";
    EXPECT_TRUE(Globals().DVBViewerFileName.empty()) << "only OK stores";

    Control<QPushButton>(window, "okButton")->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(InstallWindowTest, CancelInTheCloseRequestLaunchesNothing)
{
    orvex::test::TDVBViewerStandin running(Fixture.Dir.Path() + "running/");
    Globals().DVBViewerFileName = Program;
    InstallWindow window;
    window.show();
    MessageBox::SetNextAnswer(QMessageBox::Cancel);
    Control<QPushButton>(window, "executeButton")->click();
    EXPECT_EQ(MessageBox::LastShown().Text, Tr("orvex::ui::InstallWindow", "Please close running DVBViewer."));
    EXPECT_TRUE(Control<QPushButton>(window, "cancelButton")->isEnabled()) << "nothing runs";
    EXPECT_FALSE(fs::exists(Started()));
    EXPECT_FALSE(Control<QPushButton>(window, "okButton")->isEnabled());
    EXPECT_EQ(Globals().DVBViewerFileName, Program);
    EXPECT_TRUE(Globals().DVBViewerDataFolder.empty());
}

TEST_F(InstallWindowTest, AProgramThatIsNoTVApplicationFailsToLaunch)
{
    Globals().DVBViewerFileName = Fixture.Dir.Path() + "missing";
    InstallWindow window;
    window.show();
    Control<QPushButton>(window, "executeButton")->click();
    EXPECT_EQ(MessageBox::LastShown().Text, Tr("orvex::ui::InstallWindow", "Failed to launch DVBViewer"));
    EXPECT_TRUE(Control<QPushButton>(window, "cancelButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(window, "executeButton")->isEnabled());
}

} // namespace
} // namespace orvex::ui
