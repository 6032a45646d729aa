#include "ui/OptionsWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "../automation/EmailTestServer.h"
#include "../tandrel/ChannelFixture.h"
#include "core/Folders.h"
#include "core/Globals.h"
#include "core/OSDStrings.h"
#include "recordingservice/RecordingServiceStandin.h"
#include "support/TestBus.h"
#include "tandrel/Channels.h"
#include "ui/CollapsiblePanel.h"
#include "ui/HelpWindows.h"
#include "ui/UiTestSupport.h"
#include "ui/WindowControls.h"
#include "ui/WindowTestSupport.h"

namespace orvex::ui {
namespace {

using test::Control;
using test::Tr;
constexpr const char kContext[] = "orvex::ui::OptionsWindow";
using test::WaitUntil;
namespace fs = std::filesystem;

const char* const kLanguage = R"(<?xml version="1.0" encoding="UTF-8"?>
<settings>
  <section name="OSD"><entry name="Success!">%1</entry></section>
%2</settings>
)";

// A window over default settings in a data folder of its own; the local service check asks a port where nothing
// listens.
class OptionsWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        Globals() = TGlobals{};
        Globals().Port = "1";
        Globals().RunAsAdministrator = false;
        WriteLanguage("English.xml", "Erfolg", true);
        ASSERT_TRUE(LoadOSDLanguage(Folders().LanguageFolder + "English.xml"));
    }
    void TearDown() override
    {
        HelpWindows().CloseAll();
        Globals() = TGlobals{};
    }

    void WriteLanguage(const std::string& name, const std::string& success, bool withErrors)
    {
        fs::create_directories(Folders().LanguageFolder);
        std::ofstream(Folders().LanguageFolder + name)
            << QString(kLanguage)
                   .arg(QString::fromStdString(success),
                        withErrors ? "  <section name=\"OSDError\"><entry name=\"ERROR!\">FEHLER!</entry></section>\n"
                                   : "")
                   .toStdString();
    }

    std::unique_ptr<OptionsWindow> Open(OptionsHooks hooks = {})
    {
        auto window = std::make_unique<OptionsWindow>(nullptr, std::move(hooks));
        window->show();
        return window;
    }

    static QString LastText() { return MessageBox::LastShown().Text; }

    test::WindowFixture Fixture;
};

TEST_F(OptionsWindowTest, OpensWithTheSettingsAndEveryControlNamed)
{
    Globals().SMTPPassword = "mail-secret";
    Globals().SSLConnection = false;
    Globals().XMLChunkSize = 1400;
    auto window = Open();
    EXPECT_EQ(window->windowTitle(), Tr(kContext, "Global Options"));
    EXPECT_TRUE(Control<CollapsiblePanel>(*window, "recordingServicePanel")->Expanded());
    for (CollapsiblePanel* panel :
         {Control<CollapsiblePanel>(*window, "generalPanel"), Control<CollapsiblePanel>(*window, "synchronizePanel"),
          Control<CollapsiblePanel>(*window, "dvbViewerPanel"), Control<CollapsiblePanel>(*window, "emailPanel"),
          Control<CollapsiblePanel>(*window, "installPanel"), Control<CollapsiblePanel>(*window, "technicalPanel")})
        EXPECT_FALSE(panel->Expanded()) << panel->Header()->text().toStdString();
    EXPECT_FALSE(Control<QPushButton>(*window, "applyButton")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>(*window, "sslMethod")->isEnabled());
    EXPECT_EQ(Control<QSpinBox>(*window, "xmlChunkSize")->value(), 1400);
    EXPECT_EQ(Control<QSpinBox>(*window, "xmlChunkSize")->singleStep(), 200);
    EXPECT_EQ(Control<QLineEdit>(*window, "servicePassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Control<QLineEdit>(*window, "smtpPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(Control<QLineEdit>(*window, "synchronizer")->text(), "tandrel");
    EXPECT_EQ(test::UnnamedControls(*window), QStringList{});

    Control<QCheckBox>(*window, "sslConnection")->setChecked(true);
    EXPECT_TRUE(Control<QComboBox>(*window, "sslMethod")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>(*window, "applyButton")->isEnabled());
}

TEST_F(OptionsWindowTest, CancelAfterApplyKeepsTheAppliedValues)
{
    auto window = Open();
    Control<QLineEdit>(*window, "serverAddress")->setText("10.1.2.3");
    Control<QSpinBox>(*window, "chunkSize")->setValue(300);
    EXPECT_EQ(Control<QSpinBox>(*window, "guideGuardPercent")->value(), 50);
    Control<QSpinBox>(*window, "guideGuardPercent")->setValue(0);
    Control<QPushButton>(*window, "applyButton")->click();
    EXPECT_FALSE(Control<QPushButton>(*window, "applyButton")->isEnabled());
    Control<QLineEdit>(*window, "serverAddress")->setText("10.9.9.9");
    Control<QPushButton>(*window, "cancelButton")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Globals().IP, "10.1.2.3");
    EXPECT_EQ(Globals().ChunkSize, 300);
    EXPECT_EQ(Globals().GuideGuardPercent, 0);
}

TEST_F(OptionsWindowTest, ANonNumberStopsTheStoreKeepingTheValuesBeforeIt)
{
    struct TCase {
        const char* Name;
        const char* Field;
        bool ProgressStored;
        bool PauseStored;
        bool SMTPServerStored;
    };
    const TCase cases[] = {
        {"second OSD timeout", "errorMessagesTimeout", true, false, false},
        {"pause before sleep", "pauseBeforeSleep", true, false, false},
        {"SMTP port", "smtpPort", true, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Globals() = TGlobals{};
        Globals().Port = "1";
        auto window = Open();
        Control<QLineEdit>(*window, "progressMessagesTimeout")->setText("7");
        Control<QLineEdit>(*window, "pauseBeforeSleep")->setText("99");
        Control<QLineEdit>(*window, "smtpServer")->setText("mail.test");
        Control<QLineEdit>(*window, "serverPort")->setText("9999");
        Control<QLineEdit>(*window, c.Field)->setText("");
        MessageBox::ClearShown();
        Control<QPushButton>(*window, "okButton")->click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
        EXPECT_EQ(LastText(), "'' is not a valid integer value");
        EXPECT_EQ(Globals().ProgressMessagesTimeout, c.ProgressStored ? 7 : 5);
        EXPECT_EQ(Globals().PauseBeforeSleep, c.PauseStored ? 99 : 60);
        EXPECT_EQ(Globals().SMTPServer, c.SMTPServerStored ? "mail.test" : "");
        EXPECT_EQ(Globals().Port, "1") << "the port comes last";
    }
}

TEST_F(OptionsWindowTest, LanguageWithoutErrorSectionIsRefusedAndTheOldOneStays)
{
    WriteLanguage("NoErrors.xml", "Gelukt", false);
    WriteLanguage("Dutch.xml", "Gelukt", true);
    auto window = Open();
    FileDialog::SetNextFileName(QString::fromStdString(Folders().LanguageFolder + "NoErrors.xml"));
    Control<QPushButton>(*window, "osdMessageLanguageButton")->click();
    EXPECT_EQ(FileDialog::LastShown().Title, Tr(kContext, "Select an OSD Message Language file"));
    EXPECT_EQ(Control<QLineEdit>(*window, "osdMessageLanguage")->text(), "NoErrors.xml");
    Control<QPushButton>(*window, "applyButton")->click();
    EXPECT_EQ(LastText(), "Failed to load global Translation file: NoErrors.xml");
    EXPECT_EQ(Globals().OSDMessageLanguage, "English.xml");
    EXPECT_EQ(OSDStrings().GetStrValue("OSD", "Success!"), "Erfolg");
    EXPECT_EQ(Globals().CreateLOGFile, true) << "the store stopped before the settings after the language";

    Control<QLineEdit>(*window, "osdMessageLanguage")->setText("Dutch.xml");
    MessageBox::ClearShown();
    Control<QPushButton>(*window, "applyButton")->click();
    EXPECT_TRUE(MessageBox::Shown().empty());
    EXPECT_EQ(Globals().OSDMessageLanguage, "Dutch.xml");
    EXPECT_EQ(OSDStrings().GetStrValue("OSD", "Success!"), "Gelukt");
}

TEST_F(OptionsWindowTest, TestConnectionUsesTheWindowsFields)
{
    orvex::test::TRecordingServiceStandin service({"--user", "admin", "--password", "pw"});
    const std::string nothing = [] {
        orvex::test::TRecordingServiceStandin gone;
        return gone.Port();
    }();
    struct TCase {
        const char* Name;
        std::string Password;
        std::string Port;
        MessageBox::TIcon Icon;
        QString TextStart;
    };
    const TCase cases[] = {
        {"right password", "pw", service.Port(), MessageBox::TIcon::Information,
         "Succes!\n\rDVBViewer Recording Service"},
        {"wrong password", "wrong", service.Port(), MessageBox::TIcon::Error, "Error connecting!"},
        {"nothing listening", "pw", nothing, MessageBox::TIcon::Error, "Error connecting!"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Globals().IP = "192.0.2.1";
        Globals().Password = "stale";
        auto window = Open();
        Control<QLineEdit>(*window, "serverAddress")->setText("127.0.0.1");
        Control<QLineEdit>(*window, "serviceUserName")->setText("admin");
        Control<QLineEdit>(*window, "servicePassword")->setText(QString::fromStdString(c.Password));
        Control<QLineEdit>(*window, "serverPort")->setText(QString::fromStdString(c.Port));
        MessageBox::ClearShown();
        Control<QPushButton>(*window, "testConnectionButton")->click();
        ASSERT_TRUE(WaitUntil([&] { return !MessageBox::Shown().empty(); }, 10000));
        EXPECT_TRUE(Control<QPushButton>(*window, "testConnectionButton")->isEnabled());
        EXPECT_EQ(MessageBox::LastShown().Icon, c.Icon);
        EXPECT_TRUE(LastText().startsWith(c.TextStart)) << LastText().toStdString();
        EXPECT_FALSE(LastText().contains("</version>"));
    }
}

// A peer that takes every connection and answers as the service would, but only after the given delay.
class SlowService : public QObject {
public:
    explicit SlowService(int delayMs)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this, delayMs] {
            QTcpSocket* socket = m_server.nextPendingConnection();
            QTimer::singleShot(delayMs, socket, [socket] {
                socket->write("HTTP/1.0 200 OK\r\n\r\n<version>DVBViewer Recording Service 1</version>");
                socket->disconnectFromHost();
            });
        });
    }
    QString Port() const { return QString::number(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

TEST_F(OptionsWindowTest, SlowPeersLeaveTheWindowResponsiveAndCancelCloses)
{
    SlowService service(5000);
    Globals().IP = "127.0.0.1";
    Globals().Port = service.Port().toStdString();
    const auto pressed = [](QPushButton* button) {
        button->click();
        return !button->isEnabled();
    };
    const std::pair<const char*, const char*> buttons[] = {
        {"Test Connection", "testConnectionButton"},
        {"Detect Clients", "detectClientsButton"},
    };
    for (const auto& [name, button] : buttons) {
        SCOPED_TRACE(name);
        auto window = Open();
        Control<QLineEdit>(*window, "serverAddress")->setText("127.0.0.1");
        Control<QLineEdit>(*window, "serverPort")->setText(service.Port());
        MessageBox::ClearShown();
        ASSERT_TRUE(pressed(Control<QPushButton>(*window, button)));

        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(10);
        EXPECT_TRUE(WaitUntil([&] { return ticks >= 20; }, 3000));
        EXPECT_TRUE(MessageBox::Shown().empty());
        EXPECT_FALSE(Control<QPushButton>(*window, button)->isEnabled());

        QSignalSpy rejected(window.get(), &QDialog::rejected);
        Control<QPushButton>(*window, "cancelButton")->click();
        EXPECT_EQ(rejected.count(), 1);
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_TRUE(MessageBox::Shown().empty());
}

TEST_F(OptionsWindowTest, DetectClientsUsesTheStoredSettingsNotTheFields)
{
    orvex::test::TRecordingServiceStandin service({"--user", "admin", "--password", "pw", "--clients", "LIVING,DEN"});
    Globals().IP = "127.0.0.1";
    Globals().Port = service.Port();
    Globals().UserName = "admin";
    Globals().Password = "pw";
    auto window = Open();
    Control<QLineEdit>(*window, "serverAddress")->setText("192.0.2.1");
    Control<QLineEdit>(*window, "serverPort")->setText("1");
    Control<QLineEdit>(*window, "servicePassword")->setText("unsaved");
    Control<QPushButton>(*window, "detectClientsButton")->click();
    EXPECT_FALSE(Control<QLineEdit>(*window, "clientsToUpdate")->isEnabled());
    ASSERT_TRUE(WaitUntil([&] { return Control<QPushButton>(*window, "detectClientsButton")->isEnabled(); }, 10000));
    EXPECT_EQ(Control<QLineEdit>(*window, "clientsToUpdate")->text(), "LIVING,DEN");
    EXPECT_TRUE(Control<QPushButton>(*window, "applyButton")->isEnabled());
}

TEST_F(OptionsWindowTest, SendTestEmailGoesThroughTheMailServer)
{
    orvex::test::TSMTPServer server({"--mode", "plain"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    auto window = Open();
    Control<QLineEdit>(*window, "smtpServer")->setText("localhost");
    Control<QLineEdit>(*window, "smtpPort")->setText("x");
    Control<QPushButton>(*window, "sendTestEmailButton")->click();
    EXPECT_EQ(LastText(), "'x' is not a valid integer value");

    Control<QLineEdit>(*window, "smtpPort")->setText(QString::number(server.Port()));
    Control<QLineEdit>(*window, "senderEmail")->setText("orvex@home.test");
    Control<QLineEdit>(*window, "toEmail")->setText("viewer@home.test");
    const auto sent = [&] {
        MessageBox::ClearShown();
        Control<QPushButton>(*window, "sendTestEmailButton")->click();
        return WaitUntil([&] { return !MessageBox::Shown().empty(); }, 10000);
    };
    ASSERT_TRUE(sent());
    EXPECT_TRUE(Control<QPushButton>(*window, "sendTestEmailButton")->isEnabled());
    EXPECT_EQ(LastText(), Tr(kContext, "Test E-Mail sent\r\nPlease check your inbox"));
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Field("Subject"), "Test Email from Orvex");
    EXPECT_NE(mails[0].Body.find("This is a test message from Orvex"), std::string::npos);

    Control<QLineEdit>(*window, "toEmail")->setText("");
    ASSERT_TRUE(sent());
    EXPECT_EQ(MessageBox::LastShown().Icon, MessageBox::TIcon::Error);
    EXPECT_EQ(server.Mails().size(), 1u);
}

TEST_F(OptionsWindowTest, FormatEditorButtonUsesItsHook)
{
    auto window = Open();
    Control<QPushButton>(*window, "epgFormatEditorButton")->click();
    EXPECT_EQ(LastText(), Tr(kContext, "The EPG format editor is not yet available."));

    QString opened;
    OptionsHooks hooks;
    hooks.EditEPGFormat = [&opened](QWidget*, const QString& file) { opened = file; };
    auto hooked = Open(hooks);
    Control<QPushButton>(*hooked, "epgFormatEditorButton")->click();
    EXPECT_EQ(opened, "Default.xml");
}

TEST_F(OptionsWindowTest, SynchronizeButtonsFollowTheTVApplication)
{
    orvex::test::TTestBus bus;
    auto window = Open();
    ASSERT_TRUE(WaitUntil([&] { return Control<QPushButton>(*window, "synchronizeButton")->isEnabled(); }, 3000));
    orvex::test::TDVBViewerStandin viewer(Fixture.Dir.Path() + "dvb/");
    EXPECT_TRUE(WaitUntil(
        [&] {
            return !Control<QPushButton>(*window, "synchronizeButton")->isEnabled() &&
                   !Control<QPushButton>(*window, "setDefaultButton")->isEnabled();
        },
        1000));
}

// The data folder with the synchronizer, and DVBViewer's data folder with a channels.dat of two channels.
class SynchronizeTest : public OptionsWindowTest {
protected:
    void SetUp() override
    {
        OptionsWindowTest::SetUp();
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        setenv("XDG_RUNTIME_DIR", Fixture.Dir.Path().c_str(), 1);
        Viewer = Fixture.Dir.Path() + "dvb/";
        fs::create_directories(Viewer);
        Globals().DVBViewerDataFolder = Viewer;
        std::mt19937 rng(5);
        std::ofstream(Viewer + "channels.dat", std::ios::binary)
            << tandrel::test::Header() << tandrel::test::Record(tandrel::test::MakeRecord(rng, Channel("One", 1)))
            << tandrel::test::Record(tandrel::test::MakeRecord(rng, Channel("Two", 2)));
    }

    static tandrel::test::TWantedRecord Channel(const std::string& name, std::uint16_t sid)
    {
        tandrel::test::TWantedRecord record;
        record.Name = name;
        record.SID = sid;
        return record;
    }

    std::string Viewer;
};

TEST_F(SynchronizeTest, RunsTandrelWithoutFreezingAndShowsItsLog)
{
    fs::create_symlink(ORVEX_BIN_DIR "/tandrel", Folders().DataFolder + "tandrel");
    const std::string before = Fixture.Dir.Read("dvb/channels.dat");
    auto window = Open();
    ASSERT_TRUE(WaitUntil([&] { return Control<QPushButton>(*window, "setDefaultButton")->isEnabled(); }, 3000));

    int paintsWhileRunning = 0;
    bool controlsOffWhileRunning = true;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!window->Synchronizing())
            return;
        controlsOffWhileRunning = controlsOffWhileRunning &&
                                  !Control<QLineEdit>(*window, "serverAddress")->isEnabled() &&
                                  !Control<QPushButton>(*window, "okButton")->isEnabled() &&
                                  !Control<QPushButton>(*window, "setDefaultButton")->isEnabled();
        window->repaint();
        ++paintsWhileRunning;
    });
    watch.start();
    QSignalSpy ended(window.get(), &OptionsWindow::synchronizeEnded);
    Control<QPushButton>(*window, "setDefaultButton")->click();
    EXPECT_TRUE(window->Synchronizing());
    ASSERT_TRUE(WaitUntil([&] { return !ended.isEmpty(); }, 30000));
    EXPECT_TRUE(MessageBox::Shown().empty()) << LastText().toStdString();
    EXPECT_TRUE(controlsOffWhileRunning);
    EXPECT_GT(paintsWhileRunning, 0) << "the main loop ran while tandrel worked";
    EXPECT_TRUE(Control<QLineEdit>(*window, "serverAddress")->isEnabled());

    HelpWindow* log = HelpWindows().Viewer(static_cast<int>(HelpTopic::AnyFile));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->FileName().toStdString(), Folders().DataFolder + "Syncronizer.LOG");
    const QString logText = Control<QTextBrowser>(*log, "text")->toPlainText();
    EXPECT_TRUE(logText.startsWith("Tandrel.exe:")) << logText.toStdString();
    EXPECT_NE(Fixture.Dir.Read("dvb/channels.dat"), before) << "the flags went back to default";
}

TEST_F(SynchronizeTest, RefusalsAndFailuresStartNothingOrStopWaiting)
{
    const std::string data = Folders().DataFolder;
    std::ofstream(data + "ran") << "";
    fs::remove(data + "ran");
    std::ofstream(data + "sync-slow") << "#!/bin/sh\ntouch '" << data << "ran'\nsleep 5\n";
    std::ofstream(data + "sync-silent") << "#!/bin/sh\ntouch '" << data << "ran'\n";
    for (const char* name : {"sync-slow", "sync-silent"})
        fs::permissions(data + name, fs::perms::owner_all);
    struct TCase {
        const char* Name;
        QString Synchronizer;
        QString Error;
        bool Runs;
    };
    const TCase cases[] = {
        {"with a folder", QString::fromStdString(data + "sync-silent"), "Syncronizer MUST reside in Orvex Data Folder",
         false},
        {"missing", "nothing-here",
         QString::fromStdString("Syncronizer executable not found.\r\n" + data + "nothing-here"), false},
        {"no LOG written", "sync-silent",
         "Syncronizer.LOG not found.\r\nReasons could be:\r\nThe Syncronizer failed to save it.\r\nAnother instance of "
         "the Syncronizer is running",
         true},
        {"never ends", "sync-slow",
         Tr(kContext, "The Syncronizer did not end within ") + "1" +
             Tr(kContext, " seconds; Orvex no longer waits for it."),
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove(data + "ran");
        auto window = Open();
        window->SetSynchronizerTimeLimit(std::chrono::seconds(1));
        ASSERT_TRUE(WaitUntil([&] { return Control<QPushButton>(*window, "synchronizeButton")->isEnabled(); }, 3000));
        Control<QLineEdit>(*window, "synchronizer")->setText(c.Synchronizer);
        MessageBox::ClearShown();
        Control<QPushButton>(*window, "synchronizeButton")->click();
        ASSERT_TRUE(WaitUntil([] { return !MessageBox::Shown().empty(); }, 10000));
        EXPECT_EQ(LastText(), c.Error);
        EXPECT_EQ(fs::exists(data + "ran"), c.Runs);
        EXPECT_FALSE(window->Synchronizing());
        EXPECT_TRUE(Control<QLineEdit>(*window, "serverAddress")->isEnabled());
    }
}

} // namespace
} // namespace orvex::ui
