/*
 * Checks when a notification mail goes out after a run, what it contains and what the log says
 * about it. Some tests look only at the EmailData that notificationEmail builds from an error
 * text, the settings and the log lines; the others let sendEMailNotification deliver to a local
 * SMTP server process and read back what arrived. An empty error text stands for a successful run.
 * The log is shared by the whole process, so the fixture creates it before each test and destroys
 * it afterwards, and tests that count log lines in a loop renew it for each case.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "EmailTestServer.h"
#include "automation/EmailNotification.h"
#include "core/Log.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

using test::SMTPServer;
using test::testCertificates;

// The fixed start of a notification body. The log lines, or the one line that says why there are
// none, follow directly after the last empty entry.
const std::vector<std::string> kHeaderLines = {
    "", "This is an E-mail notification from Orvex.", "", std::string(52, '-'), "", "LOG:", ""};

// Encryption and the choices of when to mail and when to include the log keep their defaults; a
// test that depends on other values sets them itself.
Globals emailSettings(int port)
{
    Globals g;
    g.activateEmail = true;
    g.smtpServer = "localhost";
    g.smtpPort = port;
    g.senderEmail = "orvex@home.test";
    g.toEmail = "viewer@home.test; second@home.test";
    g.smtpUserName = "bob";
    g.smtpPassword = "Pw-never-logged";
    return g;
}

// The LOG texts without their time stamps.
std::vector<std::string> logTexts()
{
    // The text starts after the second blank: in "2024-7-1 03:00:00 ERROR: x" the blanks are at 8
    // and 17, so it is cut from 18. With fewer than two blanks find returns npos, npos + 1 is 0,
    // and the line is kept whole.
    std::vector<std::string> texts;
    for (const std::string& line : logLines())
        texts.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1));
    return texts;
}

class EmailNotification : public ::testing::Test {
protected:
    void SetUp() override { createLog(); }
    void TearDown() override { destroyLog(); }
};

TEST_F(EmailNotification, SubjectPriorityAndBody)
{
    const std::vector<std::string> log = {"2024-7-1 03:00:00 ExecuteEndAction called", "2024-7-1 03:00:00 ERROR: x"};
    struct Case {
        std::string err;
        int includeLogFileIndex;
        bool createLOGFile;
        std::string subject;
        MessagePriority priority;
        std::vector<std::string> rest;
    };
    const auto high = MessagePriority::High;
    const auto normal = MessagePriority::Normal;
    const std::string ok = "Orvex processed succesfully";
    const std::vector<std::string> notWanted = {kLogNotWantedLine};
    // The index decides first: 0 leaves the log out, 1 includes it only with an error, 2 includes
    // it either way. Only when the log is wanted does createLOGFile matter, so the last row
    // reports "not wanted" and not "not created".
    const Case cases[] = {
        {"", 2, true, ok, normal, log},
        {"", 1, true, ok, normal, notWanted},
        {"", 0, true, ok, normal, notWanted},
        {"No Grabber(s) found!", 1, true, "ERROR: No Grabber(s) found!", high, log},
        {"No Grabber(s) found!", 2, true, "ERROR: No Grabber(s) found!", high, log},
        {"No Grabber(s) found!", 0, true, "ERROR: No Grabber(s) found!", high, notWanted},
        {"No Grabber(s) found!", 2, false, "ERROR: No Grabber(s) found!", high, {kLogNotCreatedLine}},
        {"", 1, false, ok, normal, notWanted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err + " / " + std::to_string(c.includeLogFileIndex) + " / " + std::to_string(c.createLOGFile));
        Globals settings = emailSettings(2525);
        settings.includeLogFileIndex = static_cast<IncludeLogFile>(c.includeLogFileIndex);
        settings.createLOGFile = c.createLOGFile;
        // Without a log file there are no lines to hand over, so the list is empty and the body
        // must explain that itself.
        const EmailData mail = notificationEmail(c.err, settings, c.createLOGFile ? log : std::vector<std::string>{});
        EXPECT_EQ(mail.m_subject, c.subject);
        EXPECT_EQ(mail.m_priority, c.priority);
        std::vector<std::string> body = kHeaderLines;
        body.insert(body.end(), c.rest.begin(), c.rest.end());
        EXPECT_EQ(mail.m_body, body);
    }

    // The values differ from one another so that mixed-up fields would be noticed; the two TLS
    // indexes are passed on as plain numbers.
    Globals settings = emailSettings(2525);
    settings.sslConnection = true;
    settings.useTLSIndex = 3;
    settings.sslMethodIndex = 2;
    const EmailData mail = notificationEmail("", settings, log);
    EXPECT_EQ(mail.m_senderApp, "Orvex");
    EXPECT_EQ(std::tie(mail.m_smtpServer, mail.m_smtpPort, mail.m_sslConnection, mail.m_useTLS, mail.m_sslMethod),
              std::make_tuple(std::string("localhost"), 2525, true, 3, 2));
    EXPECT_EQ(std::tie(mail.m_senderEmail, mail.m_toEmail, mail.m_smtpUserName, mail.m_smtpPassword),
              std::tie(settings.senderEmail, settings.toEmail, settings.smtpUserName, settings.smtpPassword));
}

TEST_F(EmailNotification, WhenAMailIsSent)
{
    struct Case {
        bool activateEmail;
        int sendEmailIndex;
        std::string err;
        bool sent;
    };
    // activateEmail switched off wins over everything else. With it on, index 0 mails errors only
    // and index 1 mails successes too.
    const Case cases[] = {
        {false, 1, "No Grabber(s) found!", false},
        {true, 0, "", false},
        {true, 0, "No Grabber(s) found!", true},
        {true, 1, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.activateEmail) + " / " + std::to_string(c.sendEmailIndex) + " / " + c.err);
        // A new server for each case starts with no mails, so the count below belongs to this case
        // alone.
        SMTPServer server({"--mode", "plain"});
        ASSERT_NE(server.port(), 0) << server.errors();
        destroyLog();
        createLog();
        Globals settings = emailSettings(server.port());
        settings.activateEmail = c.activateEmail;
        settings.sendEmailIndex = static_cast<SendEmail>(c.sendEmailIndex);
        sendEMailNotification(c.err, settings, {}, "");
        EXPECT_EQ(server.mails().size(), c.sent ? 1u : 0u);
        // A notification that is not due leaves no trace in the log. The recipients are logged as
        // they were typed, with the semicolon, not as the split list.
        EXPECT_EQ(logTexts(), c.sent ? std::vector<std::string>{"E-Mail sent to viewer@home.test; second@home.test"}
                                     : std::vector<std::string>{});
    }
}

TEST_F(EmailNotification, SuccessMailWithoutLogCarriesTheHeaderLines)
{
    SMTPServer server({"--mode", "plain"});
    ASSERT_NE(server.port(), 0) << server.errors();
    Globals settings = emailSettings(server.port());
    settings.includeLogFileIndex = IncludeLogFile::OnError;
    // The log line is handed over although it is not wanted, so that its absence from the body
    // proves the setting was followed.
    sendEMailNotification("", settings, {"2024-7-1 03:00:00 not to be mailed"}, "");
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].field("Subject"), "Orvex processed succesfully");
    // The recorded body has plain LF line ends. The leading one is the empty first header line.
    EXPECT_EQ(mails[0].m_body, "\nThis is an E-mail notification from Orvex.\n\n" + std::string(52, '-') +
                                   "\n\nLOG:\n\nLog file not wanted.\n");
    // The single setting with a semicolon must reach the server as two separate recipients.
    EXPECT_EQ(mails[0].all("Rcpt-To"), (std::vector<std::string>{"viewer@home.test", "second@home.test"}));
}

TEST_F(EmailNotification, FailureIsLoggedInTwoLinesWithoutThePassword)
{
    struct Case {
        std::string host;
        std::vector<std::string> server;
        std::string firstLineStart;
    };
    // The first case fails at the name lookup, since the .invalid domain is reserved and never
    // resolves, and needs no server. In the second the server expects another password than the
    // one in the settings, so the login is refused after STARTTLS.
    const Case cases[] = {
        {"no-such-host.invalid", {}, "EXCEPTION MESSAGE---ESMTPError:SMTP no-such-host.invalid:"},
        {"localhost",
         {"--mode", "starttls", "--cert", testCertificates() + "localhost.crt", "--key",
          testCertificates() + "localhost.key", "--user", "bob", "--password", "other"},
         "EXCEPTION MESSAGE---ESMTPError:SMTP localhost:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        // Stays null for the case without a server; otherwise it keeps the process alive until the
        // end of this round.
        std::unique_ptr<SMTPServer> server;
        Globals settings = emailSettings(25);
        if (!c.server.empty()) {
            server = std::make_unique<SMTPServer>(c.server);
            ASSERT_NE(server->port(), 0) << server->errors();
            settings.smtpPort = server->port();
            settings.sslConnection = true;
            settings.useTLSIndex = 2;
        }
        settings.smtpServer = c.host;
        destroyLog();
        createLog();
        sendEMailNotification("Import EPG Error", settings, {}, testCertificates() + "ca.crt");
        const auto texts = logTexts();
        // The failure must not leave sendEMailNotification as an exception: a run goes on when its
        // mail cannot be sent. Stopping here on a wrong count keeps the indexing below within
        // bounds.
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].rfind(c.firstLineStart, 0), 0u) << texts[0];
        EXPECT_EQ(texts[1], "Failed to send E-mail");
        EXPECT_EQ(texts[0].find(settings.smtpPassword), std::string::npos) << texts[0];
    }
}

TEST_F(EmailNotification, RunsMailTheirLogThroughTheGlobalSettings)
{
    // An empty path means there are no test certificates, and the server could not start with TLS.
    ASSERT_FALSE(testCertificates().empty());
    SMTPServer server({"--mode", "starttls", "--require-starttls", "--cert", testCertificates() + "localhost.crt",
                       "--key", testCertificates() + "localhost.key", "--user", "bob", "--password",
                       "Pw-never-logged"});
    ASSERT_NE(server.port(), 0) << server.errors();
    const Globals saved = globals();
    // The call with one argument takes its settings from globals(), its lines from the process log
    // and the authority file from the environment, so all three are prepared here.
    globals() = emailSettings(server.port());
    globals().sslConnection = true;
    globals().useTLSIndex = 2;
    setenv(kSMTPCAFileVariable, (testCertificates() + "ca.crt").c_str(), 1);
    addToLog("ExecuteEndAction called");
    addToLog("ERROR: Import EPG Error");

    sendEMailNotification("Import EPG Error");

    // Put back before the first check that can end the test, so that a failure does not carry
    // these settings into later tests.
    unsetenv(kSMTPCAFileVariable);
    globals() = saved;
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].field("Subject"), "ERROR: Import EPG Error");
    EXPECT_EQ(mails[0].field("Auth"), "PLAIN bob");
    // The blank in front is the one after the time stamp, which shows that the lines arrive with
    // their stamps.
    EXPECT_NE(mails[0].m_body.find(" ExecuteEndAction called\n"), std::string::npos) << mails[0].m_body;
    EXPECT_NE(mails[0].m_body.find(" ERROR: Import EPG Error\n"), std::string::npos) << mails[0].m_body;
    EXPECT_EQ(mails[0].m_raw.find("Pw-never-logged"), std::string::npos);
    // The entry about the sending is added after the mail has gone.
    EXPECT_EQ(logTexts().back(), "E-Mail sent to viewer@home.test; second@home.test");
}

TEST_F(EmailNotification, TheReportNamedInTheLogTravelsWithTheLog)
{
    test::TempDir dir;
    // Holds two-byte characters and an ampersand, so that a conversion of the text on its way
    // would change the bytes compared below.
    const std::string report = dir.write("ImportReport.html", "<p>Caf\xC3\xA9 & r\xC3\xA9sum\xC3\xA9</p>\n");
    const std::string line = "2024-7-1 03:00:00 Import report: " + report;
    const std::string gone = "2024-7-1 03:00:00 Import report: " + dir.path() + "gone.html";
    struct Case {
        std::string err;
        int includeLogFileIndex;
        bool createLOGFile;
        std::vector<std::string> log;
        bool attached;
    };
    // The report is attached only when the log itself is mailed, a log line names a report and
    // that file exists. The fifth row has the line but no log file, the sixth a log without a
    // report line, and the last a name whose file is missing; a missing file is no error, the mail
    // just has no attachment.
    const Case cases[] = {
        {"", 2, true, {line}, true},   {"Import EPG Error", 1, true, {line}, true},
        {"", 1, true, {line}, false},  {"Import EPG Error", 0, true, {line}, false},
        {"", 2, false, {line}, false}, {"", 2, true, {"2024-7-1 03:00:00 IMPORT LOG"}, false},
        {"", 2, true, {gone}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err + " / " + std::to_string(c.includeLogFileIndex) + " / " + c.log[0]);
        Globals settings = emailSettings(25);
        settings.includeLogFileIndex = static_cast<IncludeLogFile>(c.includeLogFileIndex);
        settings.createLOGFile = c.createLOGFile;
        const EmailData mail = notificationEmail(c.err, settings, c.log);
        ASSERT_EQ(mail.m_attachments.size(), c.attached ? 1u : 0u);
        if (c.attached) {
            // Only the file name travels, not the directory it was read from.
            EXPECT_EQ(mail.m_attachments[0].fileName, "ImportReport.html");
            EXPECT_EQ(mail.m_attachments[0].data, dir.read("ImportReport.html"));
        }
    }

    SMTPServer server({"--mode", "plain"});
    ASSERT_NE(server.port(), 0) << server.errors();
    Globals settings = emailSettings(server.port());
    settings.sendEmailIndex = SendEmail::Always;
    settings.includeLogFileIndex = IncludeLogFile::Always;
    sendEMailNotification("", settings, {line}, "");
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].field("Attachment"), "ImportReport.html text/html");
    // The server stores attachments by the number of the mail, counted from 1. Comparing the
    // decoded file with the source covers the transfer encoding in both directions.
    EXPECT_EQ(server.attachment(1, "ImportReport.html"), dir.read("ImportReport.html"));
    EXPECT_NE(mails[0].m_body.find("LOG:\n\n" + line + "\n"), std::string::npos) << mails[0].m_body;
}

} // namespace
} // namespace orvex
