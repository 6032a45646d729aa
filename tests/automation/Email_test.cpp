/*
 * Sends mails through TEmailData::Send to a local TSMTPServer and compares what the server
 * recorded with what was configured. A typical test starts a server with option strings, requires
 * a port other than 0, takes a baseline from Mail(port), changes the fields under test and hands
 * the mail to SendResult, which turns success or failure into one string. Delivery is then proved
 * from the server's side through Mails(), and refusal by the failure text together with an empty
 * Mails(). Cases that must fail before or during the connection need no running server and check
 * the text alone.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "EmailTestServer.h"
#include "automation/Email.h"
#include "platform/Platform.h"

namespace orvex {
namespace {

using test::TestCertificates;
using test::TSMTPServer;

// Used both as the configured login and as the text searched for in failure messages, so it must
// stay a string that no ordinary error text would contain.
const std::string Password = "s3cret-Pw";

// The baseline leaves SSLConnection, UseTLS, SSLMethod and the login at the defaults of
// TEmailData, so a test that depends on one of them sets it itself.
TEmailData Mail(int port)
{
    TEmailData mail;
    mail.SMTPServer = "localhost";
    mail.SMTPPort = port;
    mail.SenderEmail = "orvex@home.test";
    mail.ToEmail = "viewer@home.test";
    mail.Subject = "Orvex processed succesfully";
    mail.SenderApp = "Orvex";
    // The empty first entry arrives as a leading line break: this body is received as "\nline
    // one\n".
    mail.Body = {"", "line one"};
    // The TLS cases need this authority to accept the server's certificate; a test that wants
    // verification to fail replaces it.
    mail.CAFile = TestCertificates() + "ca.crt";
    return mail;
}

// The base name selects the certificate and its key together, so passing "other" swaps both and
// the pair keeps matching.
std::vector<std::string> TLSServer(const std::string& mode, const std::string& cert = "localhost")
{
    return {"--mode", mode, "--cert", TestCertificates() + cert + ".crt", "--key", TestCertificates() + cert + ".key"};
}

// Takes args by value, so the result of TLSServer can be extended in place and a caller's own list
// stays unchanged.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more)
{
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The message of Send's failure, or "sent".
std::string SendResult(const TEmailData& mail)
{
    // Only ESMTPError becomes text. An exception of another type escapes and fails the test, so
    // the tests also hold Send to its error type.
    try {
        mail.Send();
        return "sent";
    } catch (const ESMTPError& e) {
        return e.what();
    }
}

TEST(Email, TransportModesDeliverWithTheExpectedEncryption)
{
    // With an empty folder name the certificate options would shrink to bare names such as
    // "localhost.crt", so the test stops before it starts a server.
    ASSERT_FALSE(TestCertificates().empty());
    // Encrypted is compared as text with the TLS field that the server notes for the received
    // mail.
    struct TCase {
        const char* Name;
        std::vector<std::string> Server;
        bool SSLConnection;
        int UseTLS;
        int SSLMethod;
        const char* Encrypted;
    };
    // With SSLConnection on, UseTLS 0 sends in clear, 1 encrypts from the first byte, 2 insists on
    // STARTTLS and 3 takes STARTTLS if it is offered. With SSLConnection off UseTLS has no effect:
    // the third row sets 1 and still delivers in clear to a plain server.
    const TCase cases[] = {
        {"plain", {"--mode", "plain"}, false, 1, 0, "False"},
        {"TLS layer without TLS support", {"--mode", "plain"}, true, 0, 2, "False"},
        {"TLS switched off ignores implicit", {"--mode", "plain"}, false, 1, 2, "False"},
        {"implicit TLS, method TLS 1.0", TLSServer("implicit"), true, 1, 0, "True"},
        {"STARTTLS required, method SSL 3.0", With(TLSServer("starttls"), {"--require-starttls"}), true, 2, 1, "True"},
        {"STARTTLS when offered, method SSL v23", TLSServer("starttls"), true, 3, 2, "True"},
        {"STARTTLS when offered by a plain server", {"--mode", "plain"}, true, 3, 0, "False"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new server for each case keeps its record separate, so exactly one mail can be
        // expected below.
        TSMTPServer server(c.Server);
        ASSERT_NE(server.Port(), 0) << server.Errors();
        TEmailData mail = Mail(server.Port());
        mail.SSLConnection = c.SSLConnection;
        mail.UseTLS = c.UseTLS;
        mail.SSLMethod = c.SSLMethod;
        EXPECT_EQ(SendResult(mail), "sent");
        const auto mails = server.Mails();
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].Field("TLS"), c.Encrypted);
    }
}

// Verification is broken in two ways: an empty CAFile leaves the test authority unknown, and the
// "other" certificate is checked with the right authority but does not name localhost. Both are
// tried with implicit TLS and with STARTTLS.
TEST(Email, CertificateAndHostNameAreAlwaysVerified)
{
    ASSERT_FALSE(TestCertificates().empty());
    struct TCase {
        const char* Name;
        std::vector<std::string> Server;
        int UseTLS;
        std::string Host;
        std::string CAFile;
    };
    const std::string ca = TestCertificates() + "ca.crt";
    // The second row matters most for UseTLS 3: falling back to clear text is for servers that do
    // not offer STARTTLS, and a certificate that fails the check must end the sending instead.
    const TCase cases[] = {
        {"unknown authority, implicit", TLSServer("implicit"), 1, "localhost", ""},
        {"unknown authority, STARTTLS when offered", TLSServer("starttls"), 3, "localhost", ""},
        {"certificate of another host", TLSServer("implicit", "other"), 1, "localhost", ca},
        {"certificate of another host, STARTTLS", TLSServer("starttls", "other"), 2, "localhost", ca},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSMTPServer server(c.Server);
        ASSERT_NE(server.Port(), 0) << server.Errors();
        TEmailData mail = Mail(server.Port());
        mail.SSLConnection = true;
        mail.UseTLS = c.UseTLS;
        mail.SMTPServer = c.Host;
        mail.CAFile = c.CAFile;
        // A login is configured although no case gets as far as using it, so that the check below
        // can show that the failure text does not repeat the password.
        mail.SMTPUserName = "bob";
        mail.SMTPPassword = Password;
        const std::string result = SendResult(mail);
        EXPECT_NE(result, "sent");
        EXPECT_EQ(result.find(Password), std::string::npos);
        EXPECT_TRUE(server.Mails().empty());
    }
}

// A plain server does accept a mail with UseTLS 3, as the transport test shows, so the failure
// here comes from the value 2 alone.
TEST(Email, RequiredSTARTTLSIsNotSkippedWhenTheServerLacksIt)
{
    TSMTPServer server({"--mode", "plain"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    TEmailData mail = Mail(server.Port());
    mail.SSLConnection = true;
    mail.UseTLS = 2;
    EXPECT_NE(SendResult(mail), "sent");
    EXPECT_TRUE(server.Mails().empty());
}

// "STARTTLS when offered" sends no login to a server that does not offer STARTTLS, even one that would take it in
// clear; without a login configured the mail still goes.
TEST(Email, ServerWithoutSTARTTLSGetsNoCredentials)
{
    // The server is set to take a login without encryption. An empty Logins() therefore shows that
    // the client held the login back, not that the server turned it down.
    TSMTPServer server({"--mode", "plain", "--auth-without-tls", "--user", "bob", "--password", Password});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    TEmailData mail = Mail(server.Port());
    mail.SSLConnection = true;
    mail.UseTLS = 3;
    mail.SMTPUserName = "bob";
    mail.SMTPPassword = Password;
    EXPECT_EQ(SendResult(mail), "SMTP localhost:" + std::to_string(server.Port()) +
                                    ": the server does not offer STARTTLS, so the login is not sent and the mail "
                                    "is not sent");
    EXPECT_TRUE(server.Mails().empty());
    EXPECT_EQ(server.Logins(), "");

    // Same server and same mail, now without a login. The first attempt left no mail behind, so
    // the count must be exactly 1 afterwards.
    mail.SMTPUserName.clear();
    mail.SMTPPassword.clear();
    EXPECT_EQ(SendResult(mail), "sent");
    ASSERT_EQ(server.Mails().size(), 1u);
    EXPECT_EQ(server.Mails()[0].Field("TLS"), "False");
}

// The server records the mechanism and the user name of the login, for example "CRAM-MD5 bob",
// which shows what the client picked from the offered list.
TEST(Email, AuthenticationPrefersTheStrongestOfferedMechanism)
{
    ASSERT_FALSE(TestCertificates().empty());
    struct TCase {
        std::string Mode;
        std::string Offered;
        std::string Used;
    };
    // The position in the offer does not decide: CRAM-MD5 stands last in its list and is still
    // chosen.
    const TCase cases[] = {
        {"starttls", "LOGIN", "LOGIN"},
        {"starttls", "PLAIN", "PLAIN"},
        // libcurl takes PLAIN before LOGIN; both carry the same secret in base64.
        {"starttls", "PLAIN,LOGIN", "PLAIN"},
        {"implicit", "PLAIN,LOGIN,CRAM-MD5", "CRAM-MD5"},
        {"implicit", "PLAIN", "PLAIN"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Mode + " " + c.Offered);
        TSMTPServer server(
            With(TLSServer(c.Mode), {"--user", "bob", "--password", Password, "--mechanisms", c.Offered}));
        ASSERT_NE(server.Port(), 0) << server.Errors();
        TEmailData mail = Mail(server.Port());
        mail.SSLConnection = true;
        // UseTLS has to follow the server's mode: 1 for a server that speaks TLS from the start, 2
        // for one that is upgraded by STARTTLS.
        mail.UseTLS = c.Mode == "implicit" ? 1 : 2;
        mail.SMTPUserName = "bob";
        mail.SMTPPassword = Password;
        EXPECT_EQ(SendResult(mail), "sent");
        const auto mails = server.Mails();
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].Field("Auth"), c.Used + " bob");
    }
}

// The server knows a user and a password, but the mail has neither, so it must be delivered with
// an empty Auth field instead of a login attempt with empty values.
TEST(Email, NoCredentialsMeansNoAuthentication)
{
    TSMTPServer server(With(TLSServer("implicit"), {"--user", "bob", "--password", Password}));
    ASSERT_NE(server.Port(), 0) << server.Errors();
    TEmailData mail = Mail(server.Port());
    mail.SSLConnection = true;
    mail.UseTLS = 1;
    EXPECT_EQ(SendResult(mail), "sent");
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Field("Auth"), "");
}

TEST(Email, RefusedLoginFailsWithTheServersAnswerAndNoPassword)
{
    // The server expects another password than the one sent, so the login travels over the
    // encrypted connection and is refused there.
    TSMTPServer server(With(TLSServer("starttls"), {"--user", "bob", "--password", "other"}));
    ASSERT_NE(server.Port(), 0) << server.Errors();
    TEmailData mail = Mail(server.Port());
    mail.SSLConnection = true;
    mail.UseTLS = 2;
    mail.SMTPUserName = "bob";
    mail.SMTPPassword = Password;
    const std::string result = SendResult(mail);
    EXPECT_NE(result.find("SMTP localhost:" + std::to_string(server.Port()) + ": "), std::string::npos) << result;
    // 535 is the SMTP reply code for failed authentication. Finding it shows that the server's own
    // answer reaches the message and is not replaced by a general text.
    EXPECT_NE(result.find("535"), std::string::npos) << result;
    EXPECT_EQ(result.find(Password), std::string::npos) << result;
    EXPECT_TRUE(server.Mails().empty());
}

TEST(Email, UnreachableOrUnusableServerFailsCleanly)
{
    int freePort = 0;
    {
        // The inner scope ends this server before the cases run. What remains is a port number
        // that was usable a moment ago and on which no answer is expected.
        TSMTPServer gone({"--mode", "plain"});
        freePort = gone.Port();
    }
    // A 0 would be refused as an invalid port, and the connection case would then test something
    // else.
    ASSERT_NE(freePort, 0);
    struct TCase {
        std::string Host;
        int Port;
        std::string Fragment;
    };
    // The first two rows fail while resolving or connecting and must name host and port. The
    // others must be refused by the checks on the settings: a slash or an @ does not belong in a
    // host name, and a port lies between 1 and 65535.
    const TCase cases[] = {
        {"no-such-host.invalid", 25, "SMTP no-such-host.invalid:25: "},
        {"127.0.0.1", freePort, "SMTP 127.0.0.1:" + std::to_string(freePort) + ": "},
        {"smtp.example.test/evil", 25, "Invalid SMTP server name"},
        {"user:pw@localhost", 25, "Invalid SMTP server name"},
        {"localhost", 0, "Invalid SMTP port 0"},
        {"localhost", 70000, "Invalid SMTP port 70000"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Host);
        TEmailData mail = Mail(c.Port);
        mail.SMTPServer = c.Host;
        // The text after << is evaluated only if the check fails, so a passing case sends once.
        EXPECT_NE(SendResult(mail).find(c.Fragment), std::string::npos) << SendResult(mail);
    }
}

TEST(Email, HangingServerDelaysByTheTimeOutsOnly)
{
    TSMTPServer server({"--mode", "hang"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    TEmailData mail = Mail(server.Port());
    // Both time-outs are one second, so a hanging server should cost a few seconds at most. The
    // limit of ten leaves room for a slow machine and still catches a Send that ignores these
    // values.
    mail.ConnectTimeout = std::chrono::milliseconds(1000);
    mail.ReadTimeout = std::chrono::milliseconds(1000);
    const auto start = std::chrono::steady_clock::now();
    const std::string result = SendResult(mail);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_NE(result, "sent");
    EXPECT_LT(elapsed, std::chrono::seconds(10)) << result;
}

TEST(Email, BadAddressesAreRefusedBeforeConnecting)
{
    // In order: no sender, a sender whose CR LF would start an SMTP command of its own, a
    // recipient list made of separators only, and a list in which one bad address refuses the
    // whole mail although the other is good.
    const std::pair<std::string, std::string> cases[] = {
        {"", "viewer@home.test"},
        {"orvex@home.test>\r\nRCPT TO:<x@evil.test", "viewer@home.test"},
        {"orvex@home.test", " ; , "},
        {"orvex@home.test", "viewer@home.test; bad address@home.test"},
    };
    for (const auto& [from, to] : cases) {
        // No server is started for port 1. If the addresses were checked after connecting, the
        // result would be a connection error without the word "address".
        TEmailData mail = Mail(1);
        mail.SenderEmail = from;
        mail.ToEmail = to;
        const std::string result = SendResult(mail);
        EXPECT_TRUE(result.find("address") != std::string::npos) << from << " / " << to << ": " << result;
    }
}

TEST(Email, MessageArrivesComposedAndDecodable)
{
    TSMTPServer server({"--mode", "plain"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    TEmailData mail = Mail(server.Port());
    // Semicolons and commas both separate recipients, and the blanks around an address are
    // dropped. The server must see three Rcpt-To entries, and the To header joins them again with
    // ", ".
    mail.ToEmail = " viewer@home.test; second@home.test ,third@other.test ";
    // Long and not ASCII, so the header has to be both encoded and folded, and must still decode
    // to exactly this text.
    mail.Subject = "ERROR: Kanäle für „Das Erste“ nicht gefunden – ein sehr langer Betreff, der umbrochen werden muss";
    mail.Priority = TMessagePriority::mpHigh;
    const std::string longLine(1200, 'x');
    // The entries aim at the places where SMTP could change a text: a lone dot would end the
    // message, leading dots are doubled in transit, 1200 characters exceed the line limit, a blank
    // at the end is easily lost, and one entry holds a line break of its own.
    mail.Body = {"",
                 "This is an E-mail notification from Orvex.",
                 ".",
                 "..two dots",
                 "Grüße aus München",
                 "multi\r\nline",
                 longLine,
                 "trailing blank "};
    EXPECT_EQ(SendResult(mail), "sent");
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    const auto& m = mails[0];

    EXPECT_EQ(m.Field("Mail-From"), "orvex@home.test");
    EXPECT_EQ(m.All("Rcpt-To"), (std::vector<std::string>{"viewer@home.test", "second@home.test", "third@other.test"}));
    EXPECT_EQ(m.Field("From"), "\"Orvex (" + platform::ComputerName() + ")\" <orvex@home.test>");
    EXPECT_EQ(m.Field("Reply-To"), "orvex@home.test");
    EXPECT_EQ(m.Field("To"), "viewer@home.test, second@home.test, third@other.test");
    EXPECT_EQ(m.Field("Subject"), mail.Subject);
    EXPECT_EQ(m.Field("X-Priority"), "2 (High)");
    EXPECT_EQ(m.Field("Importance"), "high");
    EXPECT_EQ(m.Field("Content-Type"), "text/plain; charset=\"UTF-8\"");
    // Each body entry is followed by a line break, and the CR LF inside "multi\r\nline" counts as
    // one break, so that entry arrives as two lines.
    EXPECT_EQ(m.Body, "\nThis is an E-mail notification from Orvex.\n.\n..two dots\nGrüße aus München\nmulti\nline\n" +
                          longLine + "\ntrailing blank \n");

    // On the wire: 7-bit header text and no line longer than SMTP allows.
    std::size_t headerEnd = m.Raw.find("\r\n\r\n");
    ASSERT_NE(headerEnd, std::string::npos);
    for (unsigned char c : m.Raw.substr(0, headerEnd))
        EXPECT_LT(c, 0x80);
    // pos is the start of a line and next its CR LF, so next - pos is the length without the line
    // end, for which SMTP allows 998. The 1200 x can pass only if they are broken up by an
    // encoding.
    std::size_t pos = 0;
    for (std::size_t next; (next = m.Raw.find("\r\n", pos)) != std::string::npos; pos = next + 2)
        EXPECT_LE(next - pos, 998u);
}

TEST(Email, NormalPriorityCarriesNoPriorityHeaders)
{
    TSMTPServer server({"--mode", "plain"});
    ASSERT_NE(server.Port(), 0) << server.Errors();
    EXPECT_EQ(SendResult(Mail(server.Port())), "sent");
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Field("X-Priority"), "<none>");
    EXPECT_EQ(mails[0].Field("Importance"), "<none>");
    EXPECT_EQ(mails[0].Body, "\nline one\n");
}

} // namespace
} // namespace orvex
