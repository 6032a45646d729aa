#include "platform/Installation.h"
#include "support/AccessibleValues.h"
#include "support/RecordingMessageBox.h"
#include "support/TempDir.h"
#include "support/UnnamedControls.h"
#include "tandrel/ui/SynchronizerMessages.h"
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

QApplication& app()
{
    static int argc = 1;
    static char name[] = "tandrel_ui_tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    // The desktop decides, as at the program's start: the "German." tests run with LANG=de_DE.UTF-8.
    [[maybe_unused]] static const bool kGerman =
        widgets::installTranslations("tandrel", widgets::InterfaceLanguage::Automatic);
    return app;
}

constexpr const char kOptions[] = "orvex::tandrel::SynchronizerOptionsDialog";
constexpr const char kWindow[] = "orvex::tandrel::SynchronizerWindow";
const QString kTsFile = QStringLiteral(ORVEX_SOURCE_DIR "/translations/tandrel_de.ts");

template <typename T> T* control(const QWidget& window, const char* name)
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
        app();
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.path());
    }
    void TearDown() override { std::filesystem::current_path(m_old); }

    orvex::test::TempDir m_dir;
    orvex::test::RecordingMessageBox m_box;
    TandrelSettings m_settings;

private:
    std::filesystem::path m_old;
};

TEST_F(TandrelWindows, OptionsShowDefaultsAndStoreTheLowByte)
{
    m_dir.write("Tandrel.ini", "[Other]\nkeep=1\n");
    SynchronizerOptionsDialog dialog(m_settings, m_box);
    dialog.show();
    auto* logMode = control<QButtonGroup>(dialog, "channelNameLogMode");
    auto* defaultFlags = control<QLineEdit>(dialog, "defaultEpgFlags");
    auto* externalFlags = control<QLineEdit>(dialog, "externalEpgFlags");
    auto* ok = control<QPushButton>(dialog, "okButton");
    ASSERT_TRUE(logMode && defaultFlags && externalFlags && ok);
    EXPECT_EQ(dialog.windowTitle(), ui::test::tr(kOptions, "Options"));
    EXPECT_EQ(logMode->checkedId(), 1);
    EXPECT_EQ(logMode->checkedButton()->text(), ui::test::tr(kOptions, "Small Path"));
    EXPECT_EQ(defaultFlags->text(), "0");
    EXPECT_EQ(externalFlags->text(), "3");
    EXPECT_FALSE(ok->isEnabled());

    externalFlags->setText("300");
    EXPECT_TRUE(ok->isEnabled());
    logMode->button(2)->click();
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(m_box.texts.empty());
    EXPECT_EQ(m_settings.dvbViewerExternalEpgFlags, 44);

    const std::string ini = m_dir.read("Tandrel.ini");
    EXPECT_NE(ini.find("DVBViewerExternalEpgFlags = 44"), std::string::npos) << ini;
    EXPECT_NE(ini.find("ChannelLogMode = 2"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[Other]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("keep = 1"), std::string::npos) << ini;

    TandrelSettings reread;
    EXPECT_TRUE(readSettings(m_dir.path(), reread));
    EXPECT_EQ(reread.dvbViewerExternalEpgFlags, 44);
    EXPECT_EQ(reread.channelLogMode, 2);
}

TEST_F(TandrelWindows, EmptyNumberBoxKeepsTheDialogOpen)
{
    SynchronizerOptionsDialog dialog(m_settings, m_box);
    dialog.show();
    control<QLineEdit>(dialog, "defaultEpgFlags")->setText("");
    control<QPushButton>(dialog, "okButton")->click();
    ASSERT_EQ(m_box.texts.size(), 1u);
    EXPECT_EQ(m_box.texts[0], "EConvertError: '' is not a valid integer value");
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() + "Tandrel.ini"));
}

// The error boxes show the synchronizer's messages in the window language, line by line with the data kept; its
// LOG keeps the English.
TEST_F(TandrelWindows, ErrorBoxesShowTheSynchronizersMessagesInTheWindowLanguage)
{
    SynchronizerOptionsDialog dialog(m_settings, m_box);
    dialog.show();
    control<QLineEdit>(dialog, "defaultEpgFlags")->setText("x");
    control<QPushButton>(dialog, "okButton")->click();
    ASSERT_EQ(m_box.texts.size(), 1u);
    constexpr const char kMessages[] = "orvex::tandrel::SynchronizerMessages";
    EXPECT_EQ(synchronizerMessageText(m_box.texts[0]),
              ui::test::tr(kMessages, "%1: '%2' is not a valid integer value").arg("EConvertError", "x"));

    const std::string reports[] = {
        "\r\n\r\n\r\nProblems overwriting original channels.dat\r\nEWriteError: Cannot create file "
        "\"/dvb/channels.dat\". "
        "Permission denied\r\nRecommended: You might want to manually restore channels.dat or channelsOrvex.dat from "
        "Orvex Data Folder\r\nOriginal channels.dat: Could be corrupted - OK if \"Access denied\" error\r\nPROCESS "
        "STOPPED",
        "\r\n\r\nProblems reading channels.dat\r\nEWrongFileID: Wrong File ID: B2C3, correct is: B2C2\r\nOriginal "
        "channels.dat: OK\r\nPROCESS STOPPED",
        "Everything went just fine, but:\r\nError on saving LOG file: \r\nSyncronizer.LOG\r\nEWriteError: Cannot "
        "create file \"/orvex/Syncronizer.LOG\". Is a directory",
    };
    for (const std::string& report : reports) {
        const QString shown = synchronizerMessageText(report);
        EXPECT_EQ(shown.count("\r\n"), QString::fromStdString(report).count("\r\n")) << report;
        EXPECT_EQ(ui::test::untranslatedLines(shown, kTsFile).join(" | ").toStdString(), "") << report;
    }
}

TEST_F(TandrelWindows, MainWindowShowsTheDocumentation)
{
    {
        SynchronizerWindow window(m_settings, m_box, m_dir.path() + "Tandrel.rtf");
        window.show();
        // One version everywhere: the header names the one "tandrel --version" prints.
        ASSERT_TRUE(window.windowTitle().startsWith("Tandrel v "));
        EXPECT_EQ(tandrel::informationRequest({"--version"}),
                  "tandrel (Orvex) " + window.windowTitle().mid(10).toStdString() + "\n");
        auto* documentation = control<QTextEdit>(window, "documentation");
        ASSERT_NE(documentation, nullptr);
        EXPECT_TRUE(documentation->isReadOnly());
        EXPECT_EQ(documentation->toPlainText(), ui::test::tr(kWindow, "The documentation file %1 was not found.")
                                                    .arg(QString::fromStdString(m_dir.path() + "Tandrel.rtf")));
    }
    m_dir.write("Tandrel.rtf",
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Segoe UI;}}\\f0\\fs18 {\\b Tandrel} keeps \\'e4 channels\\par "
                "second line}");
    SynchronizerWindow window(m_settings, m_box, m_dir.path() + "Tandrel.rtf");
    window.show();
    const QString text = control<QTextEdit>(window, "documentation")->toPlainText();
    EXPECT_TRUE(text.startsWith("Tandrel keeps ä channels")) << text.toStdString();
    EXPECT_TRUE(text.contains("second line"));
    EXPECT_FALSE(text.contains("Segoe"));
    EXPECT_EQ(control<QPushButton>(window, "exitButton")->text(), ui::test::tr(kWindow, "E&xit"));
    EXPECT_EQ(control<QPushButton>(window, "optionsButton")->text(), ui::test::tr(kWindow, "&Options"));
}

// Every control a screen reader reaches says what it is, as in Orvex's windows.
TEST_F(TandrelWindows, EveryControlIsNamed)
{
    SynchronizerWindow window(m_settings, m_box, m_dir.path() + "Tandrel.rtf");
    window.show();
    EXPECT_EQ(ui::test::unnamedControls(window), QStringList{});
    SynchronizerOptionsDialog dialog(m_settings, m_box);
    dialog.show();
    EXPECT_EQ(ui::test::unnamedControls(dialog), QStringList{});
    EXPECT_EQ(control<QLineEdit>(dialog, "defaultEpgFlags")->accessibleName(),
              ui::plainCaption(ui::test::tr(kOptions, "&Default Epg flags:")).chopped(1));
}

// The program's own documentation comes from the shipped files wherever it is started from.
TEST_F(TandrelWindows, ShippedDocumentationIsFoundFromAnotherWorkingDirectory)
{
    SynchronizerWindow window(m_settings, m_box, platform::shippedFilesFolder() + "Tandrel.rtf");
    window.show();
    const QString text = control<QTextEdit>(window, "documentation")->toPlainText();
    EXPECT_FALSE(text.contains("was not found")) << text.toStdString();
    EXPECT_TRUE(text.contains("channels.dat")) << text.toStdString();
    // On a German desktop the German edition.
    EXPECT_EQ(text.contains("Sender"), widgets::interfaceIsGerman()) << text.toStdString();
}

// On a German desktop both windows show no text of the German file in English.
TEST_F(TandrelWindows, ShowNoUntranslatedText)
{
    SynchronizerWindow window(m_settings, m_box, m_dir.path() + "Tandrel.rtf");
    window.show();
    EXPECT_EQ(ui::test::untranslatedTexts(window, kTsFile).join(" | ").toStdString(), "");
    EXPECT_EQ(ui::test::unaccountedTexts(window, kTsFile, {}).join(" | ").toStdString(), "");
    SynchronizerOptionsDialog dialog(m_settings, m_box);
    dialog.show();
    EXPECT_EQ(ui::test::untranslatedTexts(dialog, kTsFile).join(" | ").toStdString(), "");
    EXPECT_EQ(ui::test::unaccountedTexts(dialog, kTsFile, {}).join(" | ").toStdString(), "");
    if (widgets::interfaceIsGerman()) {
        EXPECT_EQ(dialog.windowTitle(), "Optionen");
    }
}

TEST_F(TandrelWindows, NoLabelHidesTheValueItShows)
{
    SynchronizerWindow window(m_settings, m_box, m_dir.path() + "Tandrel.rtf");
    window.show();
    EXPECT_EQ(orvex::test::labelsHidingTheirText(window).join("; ").toStdString(), "");
    SynchronizerOptionsDialog dialog(m_settings, m_box);
    dialog.show();
    EXPECT_EQ(orvex::test::labelsHidingTheirText(dialog).join("; ").toStdString(), "");
}

} // namespace
} // namespace orvex::tandrel
