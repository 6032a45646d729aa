/*
 * Sends real mails through EmailData::send to a local SMTP server process and compares what the
 * server recorded with what was set. A helper fills in a deliverable mail, each test changes the
 * fields it is about, and failures come back as the text of the ESMTPError. The tests cover the
 * encryption modes, certificate checks, logins, time-outs, refused addresses and the form of the
 * message on the wire. For failures they also check, where it matters, that no mail arrived and
 * that the password is not in the error text.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "EmailTestServer.h"
#include "automation/Email.h"
#include "platform/Platform.h"

namespace orvex {
namespace {

using test::SMTPServer;
using test::testCertificates;

const std::string kPassword = "s3cret-Pw";

// No encryption and no login are set, so the result suits a plain server as it is. The authority
// file is filled in already and takes effect once a test switches TLS on.
EmailData mail(int port)
{
    EmailData mail;
    mail.m_smtpServer = "localhost";
    mail.m_smtpPort = port;
    mail.m_senderEmail = "orvex@home.test";
    mail.m_toEmail = "viewer@home.test";
    mail.m_subject = "Orvex processed succesfully";
    mail.m_senderApp = "Orvex";
    mail.m_body = {"", "line one"};
    mail.m_caFile = testCertificates() + "ca.crt";
    return mail;
}

// The certificate name picks a matching pair of .crt and .key files; "other" gives one that was
// issued for a different host name.
std::vector<std::string> tlsServer(const std::string& mode, const std::string& cert = "localhost")
{
    return {"--mode", mode, "--cert", testCertificates() + cert + ".crt", "--key", testCertificates() + cert + ".key"};
}

// Works on its own copy of the arguments, so the list passed in can be used again.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The message of Send's failure, or "sent".
std::string sendResult(const EmailData& mail)
{
    // Only ESMTPError is turned into text. Another exception type passes through and fails the
    // test, so the tests also hold send to that one type.
    try {
        mail.send();
        return "sent";
    } catch (const ESMTPError& e) {
        return e.what();
    }
}

TEST(Email, TransportModesDeliverWithTheExpectedEncryption)
{
    ASSERT_FALSE(testCertificates().empty());
    struct Case {
        const char* name;
        std::vector<std::string> server;
        bool sslConnection;
        int useTLS;
        int sslMethod;
        const char* encrypted;
    };
    // With sslConnection false the other two values have no effect. With it true, useTLS 0 stays
    // in clear, 1 speaks TLS from the first byte, 2 insists on STARTTLS and 3 uses STARTTLS if the
    // server has it. The old protocol names behind sslMethod 0 and 1 do not keep an encrypted
    // connection from being made.
    const Case cases[] = {
        {"plain", {"--mode", "plain"}, false, 1, 0, "False"},
        {"TLS layer without TLS support", {"--mode", "plain"}, true, 0, 2, "False"},
        {"TLS switched off ignores implicit", {"--mode", "plain"}, false, 1, 2, "False"},
        {"implicit TLS, method TLS 1.0", tlsServer("implicit"), true, 1, 0, "True"},
        {"STARTTLS required, method SSL 3.0", with(tlsServer("starttls"), {"--require-starttls"}), true, 2, 1, "True"},
        {"STARTTLS when offered, method SSL v23", tlsServer("starttls"), true, 3, 2, "True"},
        {"STARTTLS when offered by a plain server", {"--mode", "plain"}, true, 3, 0, "False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SMTPServer server(c.server);
        ASSERT_NE(server.port(), 0) << server.errors();
        EmailData mailValue = mail(server.port());
        mailValue.m_sslConnection = c.sslConnection;
        mailValue.m_useTLS = c.useTLS;
        mailValue.m_sslMethod = c.sslMethod;
        EXPECT_EQ(sendResult(mailValue), "sent");
        const auto mails = server.mails();
        ASSERT_EQ(mails.size(), 1u);
        // The server writes down whether the mail came in over TLS, so this is its view and not
        // the sender's.
        EXPECT_EQ(mails[0].field("TLS"), c.encrypted);
    }
}

TEST(Email, CertificateAndHostNameAreAlwaysVerified)
{
    ASSERT_FALSE(testCertificates().empty());
    struct Case {
        const char* name;
        std::vector<std::string> server;
        int useTLS;
        std::string host;
        std::string caFile;
    };
    const std::string ca = testCertificates() + "ca.crt";
    // Without an authority file the test authority is unknown, so a correct host name is not
    // enough; with it, a certificate for another host must still fail. The second row matters most
    // for mode 3: a failed check must not make it fall back to sending in clear.
    const Case cases[] = {
        {"unknown authority, implicit", tlsServer("implicit"), 1, "localhost", ""},
        {"unknown authority, STARTTLS when offered", tlsServer("starttls"), 3, "localhost", ""},
        {"certificate of another host", tlsServer("implicit", "other"), 1, "localhost", ca},
        {"certificate of another host, STARTTLS", tlsServer("starttls", "other"), 2, "localhost", ca},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SMTPServer server(c.server);
        ASSERT_NE(server.port(), 0) << server.errors();
        EmailData mailValue = mail(server.port());
        mailValue.m_sslConnection = true;
        mailValue.m_useTLS = c.useTLS;
        mailValue.m_smtpServer = c.host;
        mailValue.m_caFile = c.caFile;
        // A login is configured so that there is a password which could show up in the error text.
        mailValue.m_smtpUserName = "bob";
        mailValue.m_smtpPassword = kPassword;
        const std::string result = sendResult(mailValue);
        EXPECT_NE(result, "sent");
        EXPECT_EQ(result.find(kPassword), std::string::npos);
        EXPECT_TRUE(server.mails().empty());
    }
}

TEST(Email, RequiredSTARTTLSIsNotSkippedWhenTheServerLacksIt)
{
    SMTPServer server({"--mode", "plain"});
    ASSERT_NE(server.port(), 0) << server.errors();
    EmailData mailValue = mail(server.port());
    mailValue.m_sslConnection = true;
    // Mode 2 must end in an error here; mode 3 would deliver the same mail unencrypted.
    mailValue.m_useTLS = 2;
    EXPECT_NE(sendResult(mailValue), "sent");
    EXPECT_TRUE(server.mails().empty());
}

// "STARTTLS when offered" sends no login to a server that does not offer STARTTLS, even one that would take it in
// clear; without a login configured the mail still goes.
TEST(Email, ServerWithoutSTARTTLSGetsNoCredentials)
{
    // This server would accept the login without TLS, so an empty login list shows that the sender
    // held it back and not that the server refused it.
    SMTPServer server({"--mode", "plain", "--auth-without-tls", "--user", "bob", "--password", kPassword});
    ASSERT_NE(server.port(), 0) << server.errors();
    EmailData mailValue = mail(server.port());
    mailValue.m_sslConnection = true;
    mailValue.m_useTLS = 3;
    mailValue.m_smtpUserName = "bob";
    mailValue.m_smtpPassword = kPassword;
    // The whole text is compared because it is the only explanation the user gets for the missing
    // mail.
    EXPECT_EQ(sendResult(mailValue), "SMTP localhost:" + std::to_string(server.port()) +
                                         ": the server does not offer STARTTLS, so the login is not sent and the mail "
                                         "is not sent");
    EXPECT_TRUE(server.mails().empty());
    EXPECT_EQ(server.logins(), "");

    // With nothing secret left to protect, the same mode delivers in clear.
    mailValue.m_smtpUserName.clear();
    mailValue.m_smtpPassword.clear();
    EXPECT_EQ(sendResult(mailValue), "sent");
    // The refused attempt left no mail behind, so the one found here is from the second call.
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_EQ(server.mails()[0].field("TLS"), "False");
}

TEST(Email, AuthenticationPrefersTheStrongestOfferedMechanism)
{
    ASSERT_FALSE(testCertificates().empty());
    struct Case {
        std::string mode;
        std::string offered;
        std::string used;
    };
    // CRAM-MD5 is chosen over PLAIN and LOGIN because it sends a digest and not the password
    // itself. Rows with a single mechanism show that the weaker ones still work when there is no
    // choice.
    const Case cases[] = {
        {"starttls", "LOGIN", "LOGIN"},
        {"starttls", "PLAIN", "PLAIN"},
        // libcurl takes PLAIN before LOGIN; both carry the same secret in base64.
        {"starttls", "PLAIN,LOGIN", "PLAIN"},
        {"implicit", "PLAIN,LOGIN,CRAM-MD5", "CRAM-MD5"},
        {"implicit", "PLAIN", "PLAIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + " " + c.offered);
        SMTPServer server(
            with(tlsServer(c.mode), {"--user", "bob", "--password", kPassword, "--mechanisms", c.offered}));
        ASSERT_NE(server.port(), 0) << server.errors();
        EmailData mailValue = mail(server.port());
        mailValue.m_sslConnection = true;
        // Follows the server's mode: 1 for implicit TLS, 2 for required STARTTLS.
        mailValue.m_useTLS = c.mode == "implicit" ? 1 : 2;
        mailValue.m_smtpUserName = "bob";
        mailValue.m_smtpPassword = kPassword;
        EXPECT_EQ(sendResult(mailValue), "sent");
        const auto mails = server.mails();
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].field("Auth"), c.used + " bob");
    }
}

TEST(Email, NoCredentialsMeansNoAuthentication)
{
    SMTPServer server(with(tlsServer("implicit"), {"--user", "bob", "--password", kPassword}));
    ASSERT_NE(server.port(), 0) << server.errors();
    EmailData mailValue = mail(server.port());
    mailValue.m_sslConnection = true;
    mailValue.m_useTLS = 1;
    EXPECT_EQ(sendResult(mailValue), "sent");
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].field("Auth"), "");
}

TEST(Email, RefusedLoginFailsWithTheServersAnswerAndNoPassword)
{
    SMTPServer server(with(tlsServer("starttls"), {"--user", "bob", "--password", "other"}));
    ASSERT_NE(server.port(), 0) << server.errors();
    EmailData mailValue = mail(server.port());
    mailValue.m_sslConnection = true;
    mailValue.m_useTLS = 2;
    mailValue.m_smtpUserName = "bob";
    mailValue.m_smtpPassword = kPassword;
    const std::string result = sendResult(mailValue);
    EXPECT_NE(result.find("SMTP localhost:" + std::to_string(server.port()) + ": "), std::string::npos) << result;
    // 535 is the SMTP reply code for refused credentials. It must reach the user, as it tells a
    // wrong password from a connection problem.
    EXPECT_NE(result.find("535"), std::string::npos) << result;
    EXPECT_EQ(result.find(kPassword), std::string::npos) << result;
    EXPECT_TRUE(server.mails().empty());
}

TEST(Email, UnreachableOrUnusableServerFailsCleanly)
{
    // A port that was just in use and is free again: the inner block ends the server process and
    // waits for it, so a connection to this port finds nobody listening.
    int freePort = 0;
    {
        SMTPServer gone({"--mode", "plain"});
        freePort = gone.port();
    }
    ASSERT_NE(freePort, 0);
    struct Case {
        std::string host;
        int port;
        std::string fragment;
    };
    // The first two rows get as far as the network and name host and port in the error. The others
    // are refused for their form: a slash or an @ does not belong in a host name, and a port must
    // lie between 1 and 65535.
    const Case cases[] = {
        {"no-such-host.invalid", 25, "SMTP no-such-host.invalid:25: "},
        {"127.0.0.1", freePort, "SMTP 127.0.0.1:" + std::to_string(freePort) + ": "},
        {"smtp.example.test/evil", 25, "Invalid SMTP server name"},
        {"user:pw@localhost", 25, "Invalid SMTP server name"},
        {"localhost", 0, "Invalid SMTP port 0"},
        {"localhost", 70000, "Invalid SMTP port 70000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        EmailData mailValue = mail(c.port);
        mailValue.m_smtpServer = c.host;
        // The second sendResult runs only when the check fails, to show the text.
        EXPECT_NE(sendResult(mailValue).find(c.fragment), std::string::npos) << sendResult(mailValue);
    }
}

TEST(Email, HangingServerDelaysByTheTimeOutsOnly)
{
    SMTPServer server({"--mode", "hang"});
    ASSERT_NE(server.port(), 0) << server.errors();
    EmailData mailValue = mail(server.port());
    // The server takes the connection and then stays silent, so without these limits the call
    // would wait for an answer that does not come.
    mailValue.m_connectTimeout = std::chrono::milliseconds(1000);
    mailValue.m_readTimeout = std::chrono::milliseconds(1000);
    // Taken after the server has started, because waiting for its port may itself take several
    // seconds. The limit of 10 seconds leaves room above the two time-outs of one second on a slow
    // machine.
    const auto start = std::chrono::steady_clock::now();
    const std::string result = sendResult(mailValue);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_NE(result, "sent");
    EXPECT_LT(elapsed, std::chrono::seconds(10)) << result;
}

TEST(Email, BadAddressesAreRefusedBeforeConnecting)
{
    // In turn: no sender, a sender whose line break would add an SMTP command of its own, a list
    // with separators but no recipient, and a list with one good and one bad entry. The last shows
    // that one bad recipient stops the whole mail.
    const std::pair<std::string, std::string> cases[] = {
        {"", "viewer@home.test"},
        {"orvex@home.test>\r\nRCPT TO:<x@evil.test", "viewer@home.test"},
        {"orvex@home.test", " ; , "},
        {"orvex@home.test", "viewer@home.test; bad address@home.test"},
    };
    for (const auto& [from, to] : cases) {
        // Port 1 is a valid number, so the port check does not step in first. A connection attempt
        // would give a different error, without the word "address".
        EmailData mailValue = mail(1);
        mailValue.m_senderEmail = from;
        mailValue.m_toEmail = to;
        const std::string result = sendResult(mailValue);
        EXPECT_TRUE(result.find("address") != std::string::npos) << from << " / " << to << ": " << result;
    }
}

TEST(Email, MessageArrivesComposedAndDecodable)
{
    SMTPServer server({"--mode", "plain"});
    ASSERT_NE(server.port(), 0) << server.errors();
    EmailData mailValue = mail(server.port());
    // Blanks around the entries and both separators, so the envelope and the To field must each
    // show three trimmed addresses.
    mailValue.m_toEmail = " viewer@home.test; second@home.test ,third@other.test ";
    // Too long for one encoded word, so it travels in several and must come back without gaps or
    // broken characters.
    mailValue.m_subject =
        "ERROR: Kanäle für „Das Erste“ nicht gefunden – ein sehr langer Betreff, der umbrochen werden muss";
    mailValue.m_priority = MessagePriority::High;
    const std::string longLine(1200, 'x');
    // A line with a single dot would end the message in SMTP, so leading dots are doubled for the
    // transfer and restored by the receiver. The umlauts and the 1200 letters need an encoding,
    // the entry with a line break must become two lines, and the last one must keep its blank.
    mailValue.m_body = {"",
                        "This is an E-mail notification from Orvex.",
                        ".",
                        "..two dots",
                        "Grüße aus München",
                        "multi\r\nline",
                        longLine,
                        "trailing blank "};
    EXPECT_EQ(sendResult(mailValue), "sent");
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& m = mails[0];

    EXPECT_EQ(m.field("Mail-From"), "orvex@home.test");
    EXPECT_EQ(m.all("Rcpt-To"), (std::vector<std::string>{"viewer@home.test", "second@home.test", "third@other.test"}));
    // The computer name is asked for at run time, as it differs from machine to machine.
    EXPECT_EQ(m.field("From"), "\"Orvex (" + platform::computerName() + ")\" <orvex@home.test>");
    EXPECT_EQ(m.field("Reply-To"), "orvex@home.test");
    EXPECT_EQ(m.field("To"), "viewer@home.test, second@home.test, third@other.test");
    EXPECT_EQ(m.field("Subject"), mailValue.m_subject);
    EXPECT_EQ(m.field("X-Priority"), "2 (High)");
    EXPECT_EQ(m.field("Importance"), "high");
    EXPECT_EQ(m.field("Content-Type"), "text/plain; charset=\"UTF-8\"");
    // The long line is whole again: the breaks put in for the transfer are gone after decoding.
    EXPECT_EQ(m.m_body,
              "\nThis is an E-mail notification from Orvex.\n.\n..two dots\nGrüße aus München\nmulti\nline\n" +
                  longLine + "\ntrailing blank \n");

    // On the wire: 7-bit header text and no line longer than SMTP allows.
    std::size_t headerEnd = m.m_raw.find("\r\n\r\n");
    // Without this stop, substr would take npos as the length and test the body as header text.
    ASSERT_NE(headerEnd, std::string::npos);
    for (unsigned char c : m.m_raw.substr(0, headerEnd))
        EXPECT_LT(c, 0x80);
    std::size_t pos = 0;
    // 998 is the SMTP limit without the CRLF, and next - pos leaves the CRLF out as well.
    for (std::size_t next; (next = m.m_raw.find("\r\n", pos)) != std::string::npos; pos = next + 2)
        EXPECT_LE(next - pos, 998u);
}

TEST(Email, NormalPriorityCarriesNoPriorityHeaders)
{
    SMTPServer server({"--mode", "plain"});
    ASSERT_NE(server.port(), 0) << server.errors();
    EXPECT_EQ(sendResult(mail(server.port())), "sent");
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].field("X-Priority"), "<none>");
    EXPECT_EQ(mails[0].field("Importance"), "<none>");
    EXPECT_EQ(mails[0].m_body, "\nline one\n");
}

} // namespace
} // namespace orvex
