/*
 * Checks the text side of a mail without a network: splitting a recipient list, encoding a header
 * field, encoding a body and composing the complete message. Most expected results are written out
 * in full, so a change of folding, encoding or header order shows up here. Results of several
 * lines are cut at CRLF by one helper and then held against the line limits.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "automation/EmailMessage.h"

namespace orvex {
namespace {

// Cuts at CRLF only, so a lone CR or LF stays inside its line, where the character range check on
// header text finds it. There is at least one entry, even for empty text, and text ending in CRLF
// gives an empty last one.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    for (std::size_t next; (next = text.find("\r\n", pos)) != std::string::npos; pos = next + 2)
        lines.push_back(text.substr(pos, next - pos));
    lines.push_back(text.substr(pos));
    return lines;
}

TEST(EmailMessage, splitRecipients)
{
    using V = std::vector<std::string>;
    const std::pair<std::string, V> cases[] = {
        {"a@x.test", V{"a@x.test"}},
        {"a@x.test, b@y.test;c@z.test", V{"a@x.test", "b@y.test", "c@z.test"}},
        {" ; a@x.test ;;, ", V{"a@x.test"}},
        {"", V{}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(splitRecipients(text), expected) << text;
}

TEST(EmailMessage, HeaderTextStaysOneFieldWithinLineLimits)
{
    // The 1500 letters hold no blank to fold at, yet must still end up on lines of at most 998. In
    // the text with line breaks, a CRLF taken over as it is would start a Bcc field of its own.
    const std::string cases[] = {
        "Orvex processed succesfully",
        "ERROR: " + std::string(60, 'a') + " " + std::string(60, 'b') + " " + std::string(60, 'c'),
        "ERROR: " + std::string(1500, 'z'),
        "ERROR: Kanäle „Das Erste“ – " + std::string(100, 'x') + " 日本語のチャンネル名",
        "ERROR: broken\r\nBcc: victim@evil.test\nX-Injected: 1",
        "looks =?UTF-8?B?encoded?= already",
    };
    for (const std::string& text : cases) {
        const std::vector<std::string> linesValue = lines(encodeHeaderField("Subject", text));
        EXPECT_EQ(linesValue[0].rfind("Subject: ", 0), 0u) << text;
        for (std::size_t i = 0; i < linesValue.size(); ++i) {
            EXPECT_LE(linesValue[i].size(), 998u) << text;
            // A line that does not begin with a blank would be read as a new header field.
            if (i > 0) {
                EXPECT_EQ(linesValue[i][0], ' ') << "continuation line must be folded: " << linesValue[i];
            }
            for (unsigned char c : linesValue[i])
                EXPECT_TRUE(c >= 0x20 && c < 0x7F) << text;
        }
    }
    // Plain text is left readable; only what needs it is encoded.
    EXPECT_EQ(encodeHeaderField("Subject", "Orvex processed succesfully"), "Subject: Orvex processed succesfully");
    // CR and LF become one blank each, hence two blanks before the d.
    EXPECT_EQ(encodeHeaderField("Subject", "ab c\r\nd"), "Subject: ab c  d");
    EXPECT_EQ(encodeHeaderField("Subject", "Grüße"), "Subject: =?UTF-8?B?R3LDvMOfZQ==?=");
}

TEST(EmailMessage, EncodedWordsNeverSplitACharacter)
{
    // 26 two-byte characters: a cut after 39 bytes would fall inside the 20th.
    std::string text;
    for (int i = 0; i < 26; ++i)
        text += "ä";
    const std::vector<std::string> linesValue = lines(encodeHeaderField("Subject", text));
    ASSERT_EQ(linesValue.size(), 2u);
    // 19 characters are 38 bytes, which make 52 base64 characters and an encoded word of 64. Each
    // word must decode to whole characters by itself.
    EXPECT_EQ(linesValue[0], "Subject: =?UTF-8?B?w6TDpMOkw6TDpMOkw6TDpMOkw6TDpMOkw6TDpMOkw6TDpMOkw6Q=?="); // 19
    EXPECT_EQ(linesValue[1], " =?UTF-8?B?w6TDpMOkw6TDpMOkw6Q=?=");                                         // 7
}

TEST(EmailMessage, BodyEncoding)
{
    std::string encoded;
    EXPECT_EQ(encodeBody({"", "LOG:", "a.b = c"}, encoded), "7bit");
    EXPECT_EQ(encoded, "\r\nLOG:\r\na.b = c\r\n");

    EXPECT_EQ(encodeBody({"one\r\ntwo\nthree"}, encoded), "7bit");
    EXPECT_EQ(encoded, "one\r\ntwo\r\nthree\r\n");

    // One line with non-ASCII text switches the whole body, so the plain second line is encoded
    // too. Its last blank becomes =20 because blanks at a line end may get lost on the way.
    EXPECT_EQ(encodeBody({"Grüße = 100%", "end blank "}, encoded), "quoted-printable");
    EXPECT_EQ(encoded, "Gr=C3=BC=C3=9Fe =3D 100%\r\nend blank=20\r\n");

    // Plain ASCII, but longer than the 998 characters a line may have. The closing = is a soft
    // break that decoding removes, so 75 letters and the = fill the 76 allowed.
    EXPECT_EQ(encodeBody({std::string(1000, 'x')}, encoded), "quoted-printable");
    for (const std::string& line : lines(encoded))
        EXPECT_LE(line.size(), 76u);
    EXPECT_EQ(lines(encoded)[0], std::string(75, 'x') + "=");
}

TEST(EmailMessage, ComposedHeaders)
{
    EmailData mail;
    mail.m_senderEmail = "orvex@home.test";
    mail.m_toEmail = "a@x.test;b@y.test";
    mail.m_subject = "ERROR: No Grabber(s) found!";
    mail.m_senderApp = "Orvex";
    mail.m_priority = MessagePriority::High;
    mail.m_body = {"", "LOG:"};
    // The Date field shows local time: 1719835200 is 12:00 UTC, which is 14:00 +0200 in Berlin's
    // summer. tzset makes the C library take up the changed variable.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const std::string m = composeMessage(mail, "TVPC", 1719835200, "<id@home.test>");
    // The first empty line ends the headers; the second is the empty first entry of the body.
    EXPECT_EQ(m, "Date: Mon, 1 Jul 2024 14:00:00 +0200\r\n"
                 "From: \"Orvex (TVPC)\" <orvex@home.test>\r\n"
                 "Reply-To: orvex@home.test\r\n"
                 "To: a@x.test, b@y.test\r\n"
                 "Subject: ERROR: No Grabber(s) found!\r\n"
                 "Message-ID: <id@home.test>\r\n"
                 "X-Priority: 2 (High)\r\n"
                 "Importance: high\r\n"
                 "MIME-Version: 1.0\r\n"
                 "Content-Type: text/plain; charset=UTF-8\r\n"
                 "Content-Transfer-Encoding: 7bit\r\n"
                 "\r\n"
                 "\r\n"
                 "LOG:\r\n");
    // No computer name: the parentheses hold nothing.
    EXPECT_NE(composeMessage(mail, "", 0, "<x@y>").find("From: \"Orvex ()\" <orvex@home.test>\r\n"), std::string::npos);
}

} // namespace
} // namespace orvex
