#include "platform/Installation.h"
#include "support/AccessibleValues.h"
#include "support/RecordingMessageBox.h"
#include "support/TempDir.h"
#include "support/UnnamedControls.h"
#include "tandrel/ui/SynchronizerOptionsDialog.h"
#include "tandrel/ui/SynchronizerWindow.h"
#include "ui/TranslationCheck.h"
#include "ui/WindowControls.h"
#include "widgets/Accessible.h"
#include "widgets/Translation.h"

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
    // The desktop decides, as at the program's start: the "German." tests run with LANG=de_DE.UTF-8.
    [[maybe_unused]] static const bool german =
        widgets::InstallTranslations("tandrel", widgets::InterfaceLanguage::Automatic);
    return app;
}

constexpr const char kOptions[] = "orvex::tandrel::SynchronizerOptionsDialog";
constexpr const char kWindow[] = "orvex::tandrel::SynchronizerWindow";
const QString kTsFile = QStringLiteral(ORVEX_SOURCE_DIR "/translations/tandrel_de.ts");

template <typename T> T* Control(const QWidget& window, const char* name)
{
    T* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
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
    auto* logMode = Control<QButtonGroup>(dialog, "channelNameLogMode");
    auto* defaultFlags = Control<QLineEdit>(dialog, "defaultEpgFlags");
    auto* externalFlags = Control<QLineEdit>(dialog, "externalEpgFlags");
    auto* ok = Control<QPushButton>(dialog, "okButton");
    ASSERT_TRUE(logMode && defaultFlags && externalFlags && ok);
    EXPECT_EQ(dialog.windowTitle(), ui::test::Tr(kOptions, "Options"));
    EXPECT_EQ(logMode->checkedId(), 1);
    EXPECT_EQ(logMode->checkedButton()->text(), ui::test::Tr(kOptions, "Small Path"));
    EXPECT_EQ(defaultFlags->text(), "0");
    EXPECT_EQ(externalFlags->text(), "3");
    EXPECT_FALSE(ok->isEnabled());

    externalFlags->setText("300");
    EXPECT_TRUE(ok->isEnabled());
    logMode->button(2)->click();
    ok->click();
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
    Control<QLineEdit>(dialog, "defaultEpgFlags")->setText("");
    Control<QPushButton>(dialog, "okButton")->click();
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
        auto* documentation = Control<QTextEdit>(window, "documentation");
        ASSERT_NE(documentation, nullptr);
        EXPECT_TRUE(documentation->isReadOnly());
        EXPECT_EQ(documentation->toPlainText(), ui::test::Tr(kWindow, "The documentation file %1 was not found.")
                                                    .arg(QString::fromStdString(Dir.Path() + "Tandrel.rtf")));
    }
    Dir.Write("Tandrel.rtf",
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Segoe UI;}}\\f0\\fs18 {\\b Tandrel} keeps \\'e4 channels\\par "
              "second line}");
    SynchronizerWindow window(Settings, Box, Dir.Path() + "Tandrel.rtf");
    window.show();
    const QString text = Control<QTextEdit>(window, "documentation")->toPlainText();
    EXPECT_TRUE(text.startsWith("Tandrel keeps ä channels")) << text.toStdString();
    EXPECT_TRUE(text.contains("second line"));
    EXPECT_FALSE(text.contains("Segoe"));
    EXPECT_EQ(Control<QPushButton>(window, "exitButton")->text(), ui::test::Tr(kWindow, "E&xit"));
    EXPECT_EQ(Control<QPushButton>(window, "optionsButton")->text(), ui::test::Tr(kWindow, "&Options"));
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
    EXPECT_EQ(Control<QLineEdit>(dialog, "defaultEpgFlags")->accessibleName(),
              ui::PlainCaption(ui::test::Tr(kOptions, "&Default Epg flags:")).chopped(1));
}

// The program's own documentation comes from the shipped files wherever it is started from.
TEST_F(TandrelWindows, ShippedDocumentationIsFoundFromAnotherWorkingDirectory)
{
    SynchronizerWindow window(Settings, Box, platform::ShippedFilesFolder() + "Tandrel.rtf");
    window.show();
    const QString text = Control<QTextEdit>(window, "documentation")->toPlainText();
    EXPECT_FALSE(text.contains("was not found")) << text.toStdString();
    EXPECT_TRUE(text.contains("channels.dat")) << text.toStdString();
    // On a German desktop the German edition.
    EXPECT_EQ(text.contains("Sender"), widgets::InterfaceIsGerman()) << text.toStdString();
}

// On a German desktop both windows show no text of the German file in English.
TEST_F(TandrelWindows, ShowNoUntranslatedText)
{
    SynchronizerWindow window(Settings, Box, Dir.Path() + "Tandrel.rtf");
    window.show();
    EXPECT_EQ(ui::test::UntranslatedTexts(window, kTsFile).join(" | ").toStdString(), "");
    EXPECT_EQ(ui::test::UnaccountedTexts(window, kTsFile, {}).join(" | ").toStdString(), "");
    SynchronizerOptionsDialog dialog(Settings, Box);
    dialog.show();
    EXPECT_EQ(ui::test::UntranslatedTexts(dialog, kTsFile).join(" | ").toStdString(), "");
    EXPECT_EQ(ui::test::UnaccountedTexts(dialog, kTsFile, {}).join(" | ").toStdString(), "");
    if (widgets::InterfaceIsGerman()) {
        EXPECT_EQ(dialog.windowTitle(), "Optionen");
    }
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
