#include <gtest/gtest.h>

#include <cstdlib>

#include "EmailTestServer.h"
#include "automation/EmailNotification.h"
#include "core/Log.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

using test::TestCertificates;
using test::TSMTPServer;

const std::vector<std::string> HeaderLines = {
    "", "This is an E-mail notification from Orvex.", "", std::string(52, '-'), "", "LOG:", ""};

TGlobals EmailSettings(int port)
{
    TGlobals g;
    g.ActivateEmail = true;
    g.SMTPServer = "localhost";
    g.SMTPPort = port;
    g.SenderEmail = "orvex@home.test";
    g.ToEmail = "viewer@home.test; second@home.test";
    g.SMTPUserName = "bob";
    g.SMTPPassword = "Pw-never-logged";
    return g;
}

// The LOG texts without their time stamps.
std::vector<std::string> LogTexts()
{
    std::vector<std::string> texts;
    for (const std::string& line : LogLines())
        texts.push_back(line.substr(line.find(' ', line.find(' ') + 1) + 1));
    return texts;
}

class EmailNotification : public ::testing::Test {
protected:
    void SetUp() override { CreateLog(); }
    void TearDown() override { DestroyLog(); }
};

TEST_F(EmailNotification, SubjectPriorityAndBody)
{
    const std::vector<std::string> log = {"2024-7-1 03:00:00 ExecuteEndAction called", "2024-7-1 03:00:00 ERROR: x"};
    struct TCase {
        std::string Err;
        int IncludeLogFileIndex;
        bool CreateLOGFile;
        std::string Subject;
        TMessagePriority Priority;
        std::vector<std::string> Rest;
    };
    const auto high = TMessagePriority::mpHigh;
    const auto normal = TMessagePriority::mpNormal;
    const std::string ok = "Orvex processed succesfully";
    const std::vector<std::string> notWanted = {LogNotWantedLine};
    const TCase cases[] = {
        {"", 2, true, ok, normal, log},
        {"", 1, true, ok, normal, notWanted},
        {"", 0, true, ok, normal, notWanted},
        {"No Grabber(s) found!", 1, true, "ERROR: No Grabber(s) found!", high, log},
        {"No Grabber(s) found!", 2, true, "ERROR: No Grabber(s) found!", high, log},
        {"No Grabber(s) found!", 0, true, "ERROR: No Grabber(s) found!", high, notWanted},
        {"No Grabber(s) found!", 2, false, "ERROR: No Grabber(s) found!", high, {LogNotCreatedLine}},
        {"", 1, false, ok, normal, notWanted},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Err + " / " + std::to_string(c.IncludeLogFileIndex) + " / " + std::to_string(c.CreateLOGFile));
        TGlobals settings = EmailSettings(2525);
        settings.IncludeLogFileIndex = static_cast<TIncludeLogFile>(c.IncludeLogFileIndex);
        settings.CreateLOGFile = c.CreateLOGFile;
        const TEmailData mail = NotificationEmail(c.Err, settings, c.CreateLOGFile ? log : std::vector<std::string>{});
        EXPECT_EQ(mail.Subject, c.Subject);
        EXPECT_EQ(mail.Priority, c.Priority);
        std::vector<std::string> body = HeaderLines;
        body.insert(body.end(), c.Rest.begin(), c.Rest.end());
        EXPECT_EQ(mail.Body, body);
    }

    TGlobals settings = EmailSettings(2525);
    settings.SSLConnection = true;
    settings.UseTLSIndex = 3;
    settings.SSLMethodIndex = 2;
    const TEmailData mail = NotificationEmail("", settings, log);
    EXPECT_EQ(mail.SenderApp, "Orvex");
    EXPECT_EQ(std::tie(mail.SMTPServer, mail.SMTPPort, mail.SSLConnection, mail.UseTLS, mail.SSLMethod),
              std::make_tuple(std::string("localhost"), 2525, true, 3, 2));
    EXPECT_EQ(std::tie(mail.SenderEmail, mail.ToEmail, mail.SMTPUserName, mail.SMTPPassword),
              std::tie(settings.SenderEmail, settings.ToEmail, settings.SMTPUserName, settings.SMTPPassword));
}

TEST_F(EmailNotification, WhenAMailIsSent)
{
    struct TCase {
        bool ActivateEmail;
        int SendEmailIndex;
        std::string Err;
        bool Sent;
    };
    const TCase cases[] = {
        {false, 1, "No Grabber(s) found!", false},
        {true, 0, "", false},
        {true, 0, "No Grabber(s) found!", true},
        {true, 1, "", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.ActivateEmail) + " / " + std::to_string(c.SendEmailIndex) + " / " + c.Err);
        TSMTPServer server({"--mode", "plain"});
        ASSERT_NE(server.Port(), 0) << server.Errors();
        DestroyLog();
        CreateLog();
        TGlobals settings = EmailSettings(server.Port());
        settings.ActivateEmail = c.ActivateEmail;
        settings.SendEmailIndex = static_cast<TSendEmail>(c.SendEmailIndex);
        SendEMailNotification(c.Err, settings, {}, "");
        EXPECT_EQ(server.Mails().size(), c.Sent ? 1u : 0u);
        EXPECT_EQ(LogTexts(), c.Sent ? std::vector<std::string>{"E-Mail sent to viewer@home.test; second@home.test"}
                                     : std::vector<std::string>{});
    }
}

TEST_F(EmailNotification, SuccessMailWithoutLogCarriesTheHeaderLines)
{
    TSMTPServer server({"--mode", "plain"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    TGlobals settings = EmailSettings(server.Port());
    settings.IncludeLogFileIndex = TIncludeLogFile::OnError;
    SendEMailNotification("", settings, {"2024-7-1 03:00:00 not to be mailed"}, "");
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Field("Subject"), "Orvex processed succesfully");
    EXPECT_EQ(mails[0].Body, "\nThis is an E-mail notification from Orvex.\n\n" + std::string(52, '-') +
                                 "\n\nLOG:\n\nLog file not wanted.\n");
    EXPECT_EQ(mails[0].All("Rcpt-To"), (std::vector<std::string>{"viewer@home.test", "second@home.test"}));
}

TEST_F(EmailNotification, FailureIsLoggedInTwoLinesWithoutThePassword)
{
    struct TCase {
        std::string Host;
        std::vector<std::string> Server;
        std::string FirstLineStart;
    };
    const TCase cases[] = {
        {"no-such-host.invalid", {}, "EXCEPTION MESSAGE---ESMTPError:SMTP no-such-host.invalid:"},
        {"localhost",
         {"--mode", "starttls", "--cert", TestCertificates() + "localhost.crt", "--key",
          TestCertificates() + "localhost.key", "--user", "bob", "--password", "other"},
         "EXCEPTION MESSAGE---ESMTPError:SMTP localhost:"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Host);
        std::unique_ptr<TSMTPServer> server;
        TGlobals settings = EmailSettings(25);
        if (!c.Server.empty()) {
            server = std::make_unique<TSMTPServer>(c.Server);
            ASSERT_NE(server->Port(), 0) << server->Errors();
            settings.SMTPPort = server->Port();
            settings.SSLConnection = true;
            settings.UseTLSIndex = 2;
        }
        settings.SMTPServer = c.Host;
        DestroyLog();
        CreateLog();
        SendEMailNotification("Import EPG Error", settings, {}, TestCertificates() + "ca.crt");
        const auto texts = LogTexts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].rfind(c.FirstLineStart, 0), 0u) << texts[0];
        EXPECT_EQ(texts[1], "Failed to send E-mail");
        EXPECT_EQ(texts[0].find(settings.SMTPPassword), std::string::npos) << texts[0];
    }
}

TEST_F(EmailNotification, RunsMailTheirLogThroughTheGlobalSettings)
{
    ASSERT_FALSE(TestCertificates().empty());
    TSMTPServer server({"--mode", "starttls", "--require-starttls", "--cert", TestCertificates() + "localhost.crt",
                        "--key", TestCertificates() + "localhost.key", "--user", "bob", "--password",
                        "Pw-never-logged"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    const TGlobals saved = Globals();
    Globals() = EmailSettings(server.Port());
    Globals().SSLConnection = true;
    Globals().UseTLSIndex = 2;
    setenv(SMTPCAFileVariable, (TestCertificates() + "ca.crt").c_str(), 1);
    AddToLog("ExecuteEndAction called");
    AddToLog("ERROR: Import EPG Error");

    SendEMailNotification("Import EPG Error");

    unsetenv(SMTPCAFileVariable);
    Globals() = saved;
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Field("Subject"), "ERROR: Import EPG Error");
    EXPECT_EQ(mails[0].Field("Auth"), "PLAIN bob");
    EXPECT_NE(mails[0].Body.find(" ExecuteEndAction called\n"), std::string::npos) << mails[0].Body;
    EXPECT_NE(mails[0].Body.find(" ERROR: Import EPG Error\n"), std::string::npos) << mails[0].Body;
    EXPECT_EQ(mails[0].Raw.find("Pw-never-logged"), std::string::npos);
    EXPECT_EQ(LogTexts().back(), "E-Mail sent to viewer@home.test; second@home.test");
}

TEST_F(EmailNotification, TheReportNamedInTheLogTravelsWithTheLog)
{
    test::TTempDir dir;
    const std::string report = dir.Write("ImportReport.html", "<p>Caf\xC3\xA9 & r\xC3\xA9sum\xC3\xA9</p>\n");
    const std::string line = "2024-7-1 03:00:00 Import report: " + report;
    const std::string gone = "2024-7-1 03:00:00 Import report: " + dir.Path() + "gone.html";
    struct TCase {
        std::string Err;
        int IncludeLogFileIndex;
        bool CreateLOGFile;
        std::vector<std::string> Log;
        bool Attached;
    };
    const TCase cases[] = {
        {"", 2, true, {line}, true},   {"Import EPG Error", 1, true, {line}, true},
        {"", 1, true, {line}, false},  {"Import EPG Error", 0, true, {line}, false},
        {"", 2, false, {line}, false}, {"", 2, true, {"2024-7-1 03:00:00 IMPORT LOG"}, false},
        {"", 2, true, {gone}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Err + " / " + std::to_string(c.IncludeLogFileIndex) + " / " + c.Log[0]);
        TGlobals settings = EmailSettings(25);
        settings.IncludeLogFileIndex = static_cast<TIncludeLogFile>(c.IncludeLogFileIndex);
        settings.CreateLOGFile = c.CreateLOGFile;
        const TEmailData mail = NotificationEmail(c.Err, settings, c.Log);
        ASSERT_EQ(mail.Attachments.size(), c.Attached ? 1u : 0u);
        if (c.Attached) {
            EXPECT_EQ(mail.Attachments[0].FileName, "ImportReport.html");
            EXPECT_EQ(mail.Attachments[0].Data, dir.Read("ImportReport.html"));
        }
    }

    TSMTPServer server({"--mode", "plain"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    TGlobals settings = EmailSettings(server.Port());
    settings.SendEmailIndex = TSendEmail::Always;
    settings.IncludeLogFileIndex = TIncludeLogFile::Always;
    SendEMailNotification("", settings, {line}, "");
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Field("Attachment"), "ImportReport.html text/html");
    EXPECT_EQ(server.Attachment(1, "ImportReport.html"), dir.Read("ImportReport.html"));
    EXPECT_NE(mails[0].Body.find("LOG:\n\n" + line + "\n"), std::string::npos) << mails[0].Body;
}

} // namespace
} // namespace orvex
