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

using test::control;
using test::tr;
constexpr const char kContext[] = "orvex::ui::OptionsWindow";
constexpr const char kDomain[] = "orvex::ui::DomainMessages";
using test::waitUntil;
namespace fs = std::filesystem;

// A language file with two gaps: %1 takes the text for "Success!", by which tests tell loaded
// languages apart, and %2 takes either the error section or nothing.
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
        globals() = Globals{};
        globals().port = "1";
        globals().runAsAdministrator = false;
        writeLanguage("English.xml", "Erfolg", true);
        ASSERT_TRUE(loadOSDLanguage(folders().m_languageFolder + "English.xml"));
    }
    void TearDown() override
    {
        helpWindows().closeAll();
        globals() = Globals{};
    }

    void writeLanguage(const std::string& name, const std::string& success, bool withErrors)
    {
        fs::create_directories(folders().m_languageFolder);
        std::ofstream(folders().m_languageFolder + name)
            << QString(kLanguage)
                   .arg(QString::fromStdString(success),
                        withErrors ? "  <section name=\"OSDError\"><entry name=\"ERROR!\">FEHLER!</entry></section>\n"
                                   : "")
                   .toStdString();
    }

    std::unique_ptr<OptionsWindow> open(OptionsHooks hooks = {})
    {
        auto window = std::make_unique<OptionsWindow>(nullptr, std::move(hooks));
        window->show();
        return window;
    }

    static QString lastText() { return MessageBox::lastShown().text; }

    test::WindowFixture m_fixture;
};

TEST_F(OptionsWindowTest, OpensWithTheSettingsAndEveryControlNamed)
{
    globals().smtpPassword = "mail-secret";
    globals().sslConnection = false;
    globals().xmlChunkSize = 1400;
    auto window = open();
    EXPECT_EQ(window->windowTitle(), tr(kContext, "Global Options"));
    EXPECT_TRUE(control<CollapsiblePanel>(*window, "recordingServicePanel")->expanded());
    for (CollapsiblePanel* panel :
         {control<CollapsiblePanel>(*window, "generalPanel"), control<CollapsiblePanel>(*window, "synchronizePanel"),
          control<CollapsiblePanel>(*window, "dvbViewerPanel"), control<CollapsiblePanel>(*window, "emailPanel"),
          control<CollapsiblePanel>(*window, "installPanel"), control<CollapsiblePanel>(*window, "technicalPanel")})
        EXPECT_FALSE(panel->expanded()) << panel->header()->text().toStdString();
    EXPECT_FALSE(control<QPushButton>(*window, "applyButton")->isEnabled());
    EXPECT_FALSE(control<QComboBox>(*window, "sslMethod")->isEnabled());
    EXPECT_EQ(control<QSpinBox>(*window, "xmlChunkSize")->value(), 1400);
    EXPECT_EQ(control<QSpinBox>(*window, "xmlChunkSize")->singleStep(), 200);
    EXPECT_EQ(control<QLineEdit>(*window, "servicePassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(control<QLineEdit>(*window, "smtpPassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(control<QLineEdit>(*window, "synchronizer")->text(), "tandrel");
    EXPECT_EQ(test::unnamedControls(*window), QStringList{});

    control<QCheckBox>(*window, "sslConnection")->setChecked(true);
    EXPECT_TRUE(control<QComboBox>(*window, "sslMethod")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(*window, "applyButton")->isEnabled());
}

TEST_F(OptionsWindowTest, CancelAfterApplyKeepsTheAppliedValues)
{
    auto window = open();
    control<QLineEdit>(*window, "serverAddress")->setText("10.1.2.3");
    control<QSpinBox>(*window, "chunkSize")->setValue(300);
    EXPECT_EQ(control<QSpinBox>(*window, "guideGuardPercent")->value(), 50);
    control<QSpinBox>(*window, "guideGuardPercent")->setValue(0);
    control<QPushButton>(*window, "applyButton")->click();
    EXPECT_FALSE(control<QPushButton>(*window, "applyButton")->isEnabled());
    control<QLineEdit>(*window, "serverAddress")->setText("10.9.9.9");
    control<QPushButton>(*window, "cancelButton")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(globals().ip, "10.1.2.3");
    EXPECT_EQ(globals().chunkSize, 300);
    EXPECT_EQ(globals().guideGuardPercent, 0);
}

TEST_F(OptionsWindowTest, ANonNumberStopsTheStoreKeepingTheValuesBeforeIt)
{
    struct Case {
        const char* name;
        const char* field;
        bool progressStored;
        bool pauseStored;
        bool smtpServerStored;
    };
    const Case cases[] = {
        {"second OSD timeout", "errorMessagesTimeout", true, false, false},
        {"pause before sleep", "pauseBeforeSleep", true, false, false},
        {"SMTP port", "smtpPort", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        globals() = Globals{};
        globals().port = "1";
        auto window = open();
        control<QLineEdit>(*window, "progressMessagesTimeout")->setText("7");
        control<QLineEdit>(*window, "pauseBeforeSleep")->setText("99");
        control<QLineEdit>(*window, "smtpServer")->setText("mail.test");
        control<QLineEdit>(*window, "serverPort")->setText("9999");
        control<QLineEdit>(*window, c.field)->setText("");
        MessageBox::clearShown();
        control<QPushButton>(*window, "okButton")->click();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Error);
        EXPECT_EQ(lastText(), tr(kContext, "'%1' is not a valid integer value").arg(""));
        EXPECT_EQ(globals().progressMessagesTimeout, c.progressStored ? 7 : 5);
        EXPECT_EQ(globals().pauseBeforeSleep, c.pauseStored ? 99 : 60);
        EXPECT_EQ(globals().smtpServer, c.smtpServerStored ? "mail.test" : "");
        EXPECT_EQ(globals().port, "1") << "the port comes last";
    }
}

TEST_F(OptionsWindowTest, LanguageWithoutErrorSectionIsRefusedAndTheOldOneStays)
{
    writeLanguage("NoErrors.xml", "Gelukt", false);
    writeLanguage("Dutch.xml", "Gelukt", true);
    auto window = open();
    FileDialog::setNextFileName(QString::fromStdString(folders().m_languageFolder + "NoErrors.xml"));
    control<QPushButton>(*window, "osdMessageLanguageButton")->click();
    EXPECT_EQ(FileDialog::lastShown().title, tr(kContext, "Select an OSD Message Language file"));
    EXPECT_EQ(control<QLineEdit>(*window, "osdMessageLanguage")->text(), "NoErrors.xml");
    control<QPushButton>(*window, "applyButton")->click();
    EXPECT_EQ(lastText(), tr(kContext, "Failed to load global Translation file: ") + "NoErrors.xml");
    EXPECT_EQ(globals().osdMessageLanguage, "English.xml");
    EXPECT_EQ(osdStrings().getStrValue("OSD", "Success!"), "Erfolg");
    EXPECT_EQ(globals().createLOGFile, true) << "the store stopped before the settings after the language";

    control<QLineEdit>(*window, "osdMessageLanguage")->setText("Dutch.xml");
    MessageBox::clearShown();
    control<QPushButton>(*window, "applyButton")->click();
    EXPECT_TRUE(MessageBox::shown().empty());
    EXPECT_EQ(globals().osdMessageLanguage, "Dutch.xml");
    EXPECT_EQ(osdStrings().getStrValue("OSD", "Success!"), "Gelukt");
}

TEST_F(OptionsWindowTest, TestConnectionUsesTheWindowsFields)
{
    orvex::test::RecordingServiceStandin service({"--user", "admin", "--password", "pw"});
    const std::string nothing = [] {
        orvex::test::RecordingServiceStandin gone;
        return gone.port();
    }();
    struct Case {
        const char* name;
        std::string password;
        std::string port;
        MessageBox::Icon icon;
        QString textStart;
    };
    const Case cases[] = {
        {"right password", "pw", service.port(), MessageBox::Icon::Information,
         tr(kDomain, "Succes!") + "\n\rDVBViewer Recording Service"},
        {"wrong password", "wrong", service.port(), MessageBox::Icon::Error, tr(kDomain, "Error connecting!")},
        {"nothing listening", "pw", nothing, MessageBox::Icon::Error, tr(kDomain, "Error connecting!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        globals().ip = "192.0.2.1";
        globals().password = "stale";
        auto window = open();
        control<QLineEdit>(*window, "serverAddress")->setText("127.0.0.1");
        control<QLineEdit>(*window, "serviceUserName")->setText("admin");
        control<QLineEdit>(*window, "servicePassword")->setText(QString::fromStdString(c.password));
        control<QLineEdit>(*window, "serverPort")->setText(QString::fromStdString(c.port));
        MessageBox::clearShown();
        control<QPushButton>(*window, "testConnectionButton")->click();
        ASSERT_TRUE(waitUntil([&] { return !MessageBox::shown().empty(); }, 10000));
        EXPECT_TRUE(control<QPushButton>(*window, "testConnectionButton")->isEnabled());
        EXPECT_EQ(MessageBox::lastShown().icon, c.icon);
        EXPECT_TRUE(lastText().startsWith(c.textStart)) << lastText().toStdString();
        EXPECT_FALSE(lastText().contains("</version>"));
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
    QString port() const { return QString::number(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

TEST_F(OptionsWindowTest, SlowPeersLeaveTheWindowResponsiveAndCancelCloses)
{
    SlowService service(5000);
    globals().ip = "127.0.0.1";
    globals().port = service.port().toStdString();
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
        auto window = open();
        control<QLineEdit>(*window, "serverAddress")->setText("127.0.0.1");
        control<QLineEdit>(*window, "serverPort")->setText(service.port());
        MessageBox::clearShown();
        ASSERT_TRUE(pressed(control<QPushButton>(*window, button)));

        int ticks = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(10);
        EXPECT_TRUE(waitUntil([&] { return ticks >= 20; }, 3000));
        EXPECT_TRUE(MessageBox::shown().empty());
        EXPECT_FALSE(control<QPushButton>(*window, button)->isEnabled());

        QSignalSpy rejected(window.get(), &QDialog::rejected);
        control<QPushButton>(*window, "cancelButton")->click();
        EXPECT_EQ(rejected.count(), 1);
        EXPECT_FALSE(window->isVisible());
    }
    EXPECT_TRUE(MessageBox::shown().empty());
}

TEST_F(OptionsWindowTest, DetectClientsUsesTheStoredSettingsNotTheFields)
{
    orvex::test::RecordingServiceStandin service({"--user", "admin", "--password", "pw", "--clients", "LIVING,DEN"});
    globals().ip = "127.0.0.1";
    globals().port = service.port();
    globals().userName = "admin";
    globals().password = "pw";
    auto window = open();
    control<QLineEdit>(*window, "serverAddress")->setText("192.0.2.1");
    control<QLineEdit>(*window, "serverPort")->setText("1");
    control<QLineEdit>(*window, "servicePassword")->setText("unsaved");
    control<QPushButton>(*window, "detectClientsButton")->click();
    EXPECT_FALSE(control<QLineEdit>(*window, "clientsToUpdate")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return control<QPushButton>(*window, "detectClientsButton")->isEnabled(); }, 10000));
    EXPECT_EQ(control<QLineEdit>(*window, "clientsToUpdate")->text(), "LIVING,DEN");
    EXPECT_TRUE(control<QPushButton>(*window, "applyButton")->isEnabled());
}

TEST_F(OptionsWindowTest, SendTestEmailGoesThroughTheMailServer)
{
    orvex::test::SMTPServer server({"--mode", "plain"});
    ASSERT_NE(server.port(), 0) << server.errors();
    auto window = open();
    control<QLineEdit>(*window, "smtpServer")->setText("localhost");
    control<QLineEdit>(*window, "smtpPort")->setText("x");
    control<QPushButton>(*window, "sendTestEmailButton")->click();
    EXPECT_EQ(lastText(), tr(kContext, "'%1' is not a valid integer value").arg("x"));

    control<QLineEdit>(*window, "smtpPort")->setText(QString::number(server.port()));
    control<QLineEdit>(*window, "senderEmail")->setText("orvex@home.test");
    control<QLineEdit>(*window, "toEmail")->setText("viewer@home.test");
    const auto sent = [&] {
        MessageBox::clearShown();
        control<QPushButton>(*window, "sendTestEmailButton")->click();
        return waitUntil([&] { return !MessageBox::shown().empty(); }, 10000);
    };
    ASSERT_TRUE(sent());
    EXPECT_TRUE(control<QPushButton>(*window, "sendTestEmailButton")->isEnabled());
    EXPECT_EQ(lastText(), tr(kContext, "Test E-Mail sent\r\nPlease check your inbox"));
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].field("Subject"), "Test Email from Orvex");
    EXPECT_NE(mails[0].m_body.find("This is a test message from Orvex"), std::string::npos);

    control<QLineEdit>(*window, "toEmail")->setText("");
    ASSERT_TRUE(sent());
    EXPECT_EQ(MessageBox::lastShown().icon, MessageBox::Icon::Error);
    EXPECT_EQ(server.mails().size(), 1u);
}

TEST_F(OptionsWindowTest, FormatEditorButtonUsesItsHook)
{
    auto window = open();
    control<QPushButton>(*window, "epgFormatEditorButton")->click();
    EXPECT_EQ(lastText(), tr(kContext, "The EPG format editor is not yet available."));

    QString opened;
    OptionsHooks hooks;
    hooks.editEPGFormat = [&opened](QWidget*, const QString& file) { opened = file; };
    auto hooked = open(hooks);
    control<QPushButton>(*hooked, "epgFormatEditorButton")->click();
    EXPECT_EQ(opened, "Default.xml");
}

TEST_F(OptionsWindowTest, SynchronizeButtonsFollowTheTVApplication)
{
    orvex::test::TestBus bus;
    auto window = open();
    ASSERT_TRUE(waitUntil([&] { return control<QPushButton>(*window, "synchronizeButton")->isEnabled(); }, 3000));
    orvex::test::DVBViewerStandin viewer(m_fixture.dir.path() + "dvb/");
    EXPECT_TRUE(waitUntil(
        [&] {
            return !control<QPushButton>(*window, "synchronizeButton")->isEnabled() &&
                   !control<QPushButton>(*window, "setDefaultButton")->isEnabled();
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
        setenv("XDG_RUNTIME_DIR", m_fixture.dir.path().c_str(), 1);
        m_viewer = m_fixture.dir.path() + "dvb/";
        fs::create_directories(m_viewer);
        globals().dvbViewerDataFolder = m_viewer;
        std::mt19937 rng(5);
        std::ofstream(m_viewer + "channels.dat", std::ios::binary)
            << tandrel::test::header() << tandrel::test::record(tandrel::test::makeRecord(rng, channel("One", 1)))
            << tandrel::test::record(tandrel::test::makeRecord(rng, channel("Two", 2)));
    }

    static tandrel::test::WantedRecord channel(const std::string& name, std::uint16_t sid)
    {
        tandrel::test::WantedRecord record;
        record.name = name;
        record.sid = sid;
        return record;
    }

    std::string m_viewer;
};

TEST_F(SynchronizeTest, RunsTandrelWithoutFreezingAndShowsItsLog)
{
    fs::create_symlink(ORVEX_BIN_DIR "/tandrel", folders().m_dataFolder + "tandrel");
    const std::string before = m_fixture.dir.read("dvb/channels.dat");
    auto window = open();
    ASSERT_TRUE(waitUntil([&] { return control<QPushButton>(*window, "setDefaultButton")->isEnabled(); }, 3000));

    int paintsWhileRunning = 0;
    bool controlsOffWhileRunning = true;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!window->synchronizing())
            return;
        controlsOffWhileRunning = controlsOffWhileRunning &&
                                  !control<QLineEdit>(*window, "serverAddress")->isEnabled() &&
                                  !control<QPushButton>(*window, "okButton")->isEnabled() &&
                                  !control<QPushButton>(*window, "setDefaultButton")->isEnabled();
        window->repaint();
        ++paintsWhileRunning;
    });
    watch.start();
    QSignalSpy ended(window.get(), &OptionsWindow::synchronizeEnded);
    control<QPushButton>(*window, "setDefaultButton")->click();
    EXPECT_TRUE(window->synchronizing());
    ASSERT_TRUE(waitUntil([&] { return !ended.isEmpty(); }, 30000));
    EXPECT_TRUE(MessageBox::shown().empty()) << lastText().toStdString();
    EXPECT_TRUE(controlsOffWhileRunning);
    EXPECT_GT(paintsWhileRunning, 0) << "the main loop ran while tandrel worked";
    EXPECT_TRUE(control<QLineEdit>(*window, "serverAddress")->isEnabled());

    HelpWindow* log = helpWindows().viewer(static_cast<int>(HelpTopic::AnyFile));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->fileName().toStdString(), folders().m_dataFolder + "Syncronizer.LOG");
    const QString logText = control<QTextBrowser>(*log, "text")->toPlainText();
    EXPECT_TRUE(logText.startsWith("Tandrel.exe:")) << logText.toStdString();
    EXPECT_NE(m_fixture.dir.read("dvb/channels.dat"), before) << "the flags went back to default";
}

TEST_F(SynchronizeTest, RefusalsAndFailuresStartNothingOrStopWaiting)
{
    const std::string data = folders().m_dataFolder;
    std::ofstream(data + "ran") << "";
    fs::remove(data + "ran");
    std::ofstream(data + "sync-slow") << "#!/bin/sh\ntouch '" << data << "ran'\nsleep 5\n";
    std::ofstream(data + "sync-silent") << "#!/bin/sh\ntouch '" << data << "ran'\n";
    for (const char* name : {"sync-slow", "sync-silent"})
        fs::permissions(data + name, fs::perms::owner_all);
    struct Case {
        const char* name;
        QString synchronizer;
        QString error;
        bool runs;
    };
    const Case cases[] = {
        {"with a folder", QString::fromStdString(data + "sync-silent"),
         tr(kDomain, "Syncronizer MUST reside in Orvex Data Folder"), false},
        {"missing", "nothing-here",
         tr(kDomain, "Syncronizer executable not found.") + "\r\n" + QString::fromStdString(data + "nothing-here"),
         false},
        {"no LOG written", "sync-silent",
         tr(kDomain, "Syncronizer.LOG not found.") + "\r\n" + tr(kDomain, "Reasons could be:") + "\r\n" +
             tr(kDomain, "The Syncronizer failed to save it.") + "\r\n" +
             tr(kDomain, "Another instance of the Syncronizer is running"),
         true},
        {"never ends", "sync-slow",
         tr(kContext, "The Syncronizer did not end within ") + "1" +
             tr(kContext, " seconds; Orvex no longer waits for it."),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(data + "ran");
        auto window = open();
        window->setSynchronizerTimeLimit(std::chrono::seconds(1));
        ASSERT_TRUE(waitUntil([&] { return control<QPushButton>(*window, "synchronizeButton")->isEnabled(); }, 3000));
        control<QLineEdit>(*window, "synchronizer")->setText(c.synchronizer);
        MessageBox::clearShown();
        control<QPushButton>(*window, "synchronizeButton")->click();
        ASSERT_TRUE(waitUntil([] { return !MessageBox::shown().empty(); }, 10000));
        EXPECT_EQ(lastText(), c.error);
        EXPECT_EQ(fs::exists(data + "ran"), c.runs);
        EXPECT_FALSE(window->synchronizing());
        EXPECT_TRUE(control<QLineEdit>(*window, "serverAddress")->isEnabled());
    }
}

} // namespace
} // namespace orvex::ui
