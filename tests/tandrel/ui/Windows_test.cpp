#include "platform/Installation.h"
#include "support/AccessibleValues.h"
#include "support/RecordingMessageBox.h"
#include "support/TempDir.h"
#include "support/UnnamedControls.h"
#include "tandrel/ui/SynchronizerOptionsDialog.h"
#include "tandrel/ui/SynchronizerWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include "tandrel/Usage.h"

#include <filesystem>

namespace orvex::tandrel {
namespace {

QApplication& App()
{
    static int argc = 1;
    static char name[] = "tandrel_ui_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Runs each test in its own working directory, where the options dialog looks for Tandrel.ini.
class TandrelWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        App();
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(Dir.Path());
    }
    void TearDown() override { std::filesystem::current_path(m_old); }

    orvex::test::TTempDir Dir;
    orvex::test::TRecordingMessageBox Box;
    TTandrelSettings Settings;

private:
    std::filesystem::path m_old;
};

TEST_F(TandrelWindows, OptionsShowDefaultsAndStoreTheLowByte)
{
    Dir.Write("Tandrel.ini", "[Other]\nkeep=1\n");
    SynchronizerOptionsDialog dialog(Settings, Box);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Options");
    EXPECT_EQ(dialog.m_channelNameLogMode->checkedId(), 1);
    EXPECT_EQ(dialog.m_channelNameLogMode->checkedButton()->text(), "Small Path");
    EXPECT_EQ(dialog.m_defaultEpgFlags->text(), "0");
    EXPECT_EQ(dialog.m_externalEpgFlags->text(), "3");
    EXPECT_FALSE(dialog.m_okButton->isEnabled());

    dialog.m_externalEpgFlags->setText("300");
    EXPECT_TRUE(dialog.m_okButton->isEnabled());
    dialog.m_channelNameLogMode->button(2)->click();
    dialog.m_okButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Box.Texts.empty());
    EXPECT_EQ(Settings.DVBViewerExternalEpgFlags, 44);

    const std::string ini = Dir.Read("Tandrel.ini");
    EXPECT_NE(ini.find("DVBViewerExternalEpgFlags = 44"), std::string::npos) << ini;
    EXPECT_NE(ini.find("ChannelLogMode = 2"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Other]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("keep = 1"), std::string::npos) << ini;

    TTandrelSettings reread;
    EXPECT_TRUE(ReadSettings(Dir.Path(), reread));
    EXPECT_EQ(reread.DVBViewerExternalEpgFlags, 44);
    EXPECT_EQ(reread.ChannelLogMode, 2);
}

TEST_F(TandrelWindows, EmptyNumberBoxKeepsTheDialogOpen)
{
    SynchronizerOptionsDialog dialog(Settings, Box);
    dialog.show();
    dialog.m_defaultEpgFlags->setText("");
    dialog.m_okButton->click();
    ASSERT_EQ(Box.Texts.size(), 1u);
    EXPECT_EQ(Box.Texts[0], "EConvertError: '' is not a valid integer value");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(std::filesystem::exists(Dir.Path() + "Tandrel.ini"));
}

TEST_F(TandrelWindows, MainWindowShowsTheDocumentation)
{
    {
        SynchronizerWindow window(Settings, Box, Dir.Path() + "Tandrel.rtf");
        window.show();
        // One version everywhere: the header names the one "tandrel --version" prints.
        ASSERT_TRUE(window.windowTitle().startsWith("Tandrel v "));
        EXPECT_EQ(tandrel::InformationRequest({"--version"}),
                  "tandrel (Orvex) " + window.windowTitle().mid(10).toStdString() + "\n");
        EXPECT_TRUE(window.m_documentation->isReadOnly());
        EXPECT_EQ(window.m_documentation->toPlainText().toStdString(),
                  "The documentation file " + Dir.Path() + "Tandrel.rtf was not found.");
    }
    Dir.Write("Tandrel.rtf",
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Segoe UI;}}\\f0\\fs18 {\\b Tandrel} keeps \\'e4 channels\\par "
              "second line}");
    SynchronizerWindow window(Settings, Box, Dir.Path() + "Tandrel.rtf");
    window.show();
    const QString text = window.m_documentation->toPlainText();
    EXPECT_TRUE(text.startsWith("Tandrel keeps ä channels")) << text.toStdString();
    EXPECT_TRUE(text.contains("second line"));
    EXPECT_FALSE(text.contains("Segoe"));
    EXPECT_EQ(window.m_exitButton->text(), "E&xit");
    EXPECT_EQ(window.m_optionsButton->text(), "&Options");
}

// Every control a screen reader reaches says what it is, as in Orvex's windows.
TEST_F(TandrelWindows, EveryControlIsNamed)
{
    SynchronizerWindow window(Settings, Box, Dir.Path() + "Tandrel.rtf");
    window.show();
    EXPECT_EQ(ui::test::UnnamedControls(window), QStringList{});
    SynchronizerOptionsDialog dialog(Settings, Box);
    dialog.show();
    EXPECT_EQ(ui::test::UnnamedControls(dialog), QStringList{});
    EXPECT_EQ(dialog.m_defaultEpgFlags->accessibleName(), "Default Epg flags");
}

// The program's own documentation comes from the shipped files wherever it is started from.
TEST_F(TandrelWindows, ShippedDocumentationIsFoundFromAnotherWorkingDirectory)
{
    SynchronizerWindow window(Settings, Box, platform::ShippedFilesFolder() + "Tandrel.rtf");
    window.show();
    const QString text = window.m_documentation->toPlainText();
    EXPECT_FALSE(text.contains("was not found")) << text.toStdString();
    EXPECT_TRUE(text.contains("channels.dat")) << text.toStdString();
}

TEST_F(TandrelWindows, NoLabelHidesTheValueItShows)
{
    SynchronizerWindow window(Settings, Box, Dir.Path() + "Tandrel.rtf");
    window.show();
    EXPECT_EQ(orvex::test::LabelsHidingTheirText(window).join("; ").toStdString(), "");
    SynchronizerOptionsDialog dialog(Settings, Box);
    dialog.show();
    EXPECT_EQ(orvex::test::LabelsHidingTheirText(dialog).join("; ").toStdString(), "");
}

} // namespace
} // namespace orvex::tandrel
