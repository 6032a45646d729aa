/*
 * Turns an EmailData into the text of a mail, with header fields, body and attachments encoded so
 * that they pass through SMTP. composeMessage drives the rest: it encodes the body first, because
 * the headers must name the transfer encoding, then writes the header fields and wraps everything
 * in a multipart if there are attachments. Header text is stripped of line breaks, then either
 * folded as plain ASCII or turned into encoded words. The address and token checks are also what
 * the sender uses to validate its settings before it connects.
 */
#include "automation/EmailMessage.h"

#include "text/Base64.h"
#include "text/Trim.h"

#include <cstdio>
#include <cstring>

namespace orvex {

namespace {

// Longest line allowed in a message, without its CRLF; beyond it the text has to be encoded.
constexpr std::size_t kMaxLine = 998;
// Preferred header line length. It is a target only: a single piece longer than this is not cut.
constexpr std::size_t kFoldAt = 78;
constexpr const char* kCRLF = "\r\n";

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Replaces byte for byte, so a CRLF becomes two blanks and the length stays the same.
std::string singleLine(const std::string& text)
{
    std::string result = text;
    for (char& c : result)
        if (c == '\r' || c == '\n')
            c = ' ';
    return result;
}

bool isPlainAscii(const std::string& text)
{
    for (unsigned char c : text)
        if ((c < 0x20 && c != '\t') || c >= 0x7F)
            return false;
    // Plain text containing "=?" is encoded too, because a mail reader could otherwise take it for
    // an encoded word and decode it.
    return text.find("=?") == std::string::npos;
}

// Encoded words of at most 39 bytes of text each (64 characters), cut only before a UTF-8 lead byte.
std::vector<std::string> encodedWords(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // 39 bytes are 13 groups of three, so base64 gives 52 characters without padding; the 12
        // characters around them make 64.
        std::size_t end = std::min(text.size(), pos + 39);
        if (end < text.size()) {
            std::size_t cut = end;
            // Steps back while the next word would begin with a UTF-8 continuation byte. With 38
            // ASCII letters followed by a two-byte character, end is 39 and points at the second
            // byte, so the cut moves to 38 and the character goes whole into the next word.
            while (cut > pos + 1 && ((unsigned char)text[cut] & 0xC0) == 0x80)
                --cut;
            // If nothing but continuation bytes were found, the text is not valid UTF-8 and the
            // full 39 bytes are taken. Either way the word holds at least one byte, so the loop
            // advances.
            if (cut > pos + 1 || ((unsigned char)text[cut] & 0xC0) != 0x80)
                end = cut;
        }
        words.push_back("=?UTF-8?B?" + text::base64Encode(std::string_view(text).substr(pos, end - pos)) + "?=");
        pos = end;
    }
    if (words.empty())
        words.emplace_back();
    return words;
}

// Joins pieces onto "name:" with blanks, folding (CRLF + blank) wherever the next piece would pass FoldAt.
std::string fold(const std::string& name, const std::vector<std::string>& pieces)
{
    std::string out = name + ":";
    std::size_t lineLength = out.size();
    bool first = true;
    for (const std::string& piece : pieces) {
        // The first piece stays on the line of the name however long it is. After that the joining
        // blank counts too: a line of 70 characters takes a piece of 7 (78 in all), but a piece of
        // 8 moves to the next line.
        if (!first && lineLength + 1 + piece.size() > kFoldAt) {
            out += kCRLF;
            lineLength = 0;
        }
        out += " " + piece;
        lineLength += 1 + piece.size();
        first = false;
    }
    return out;
}

// Two blanks in a row give an empty word between them. fold puts one blank before each piece, so
// runs of blanks come out with their length unchanged.
std::vector<std::string> splitAtBlanks(const std::string& text)
{
    std::vector<std::string> words;
    std::size_t pos = 0;
    while (true) {
        std::size_t next = text.find(' ', pos);
        words.push_back(text.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
        if (next == std::string::npos)
            break;
        pos = next + 1;
    }
    return words;
}

// Encoded words must stand outside quotes, as readers do not decode them inside a quoted string.
// Only the plain form is quoted, with a backslash before each quote and backslash.
std::string displayName(const std::string& text)
{
    std::string phrase = singleLine(text);
    if (!isPlainAscii(phrase)) {
        std::string out;
        for (const std::string& word : encodedWords(phrase))
            out += (out.empty() ? "" : " ") + word;
        return out;
    }
    std::string quoted = "\"";
    for (char c : phrase) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

// An empty entry yields one empty line, and a break at the end of an entry yields an empty line
// after it: "a\n" becomes "a" and "".
std::vector<std::string> bodyLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> result;
    for (const std::string& line : lines) {
        std::size_t pos = 0;
        while (true) {
            std::size_t next = line.find_first_of("\r\n", pos);
            result.push_back(line.substr(pos, next == std::string::npos ? std::string::npos : next - pos));
            if (next == std::string::npos)
                break;
            // CRLF counts as one break, while a lone CR or LF is a break of its own.
            pos = next + (line.compare(next, 2, kCRLF) == 0 ? 2 : 1);
        }
    }
    return result;
}

void quotedPrintableLine(const std::string& line, std::string& out)
{
    static const char* hex = "0123456789ABCDEF";
    std::size_t lineLength = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        unsigned char c = line[i];
        bool last = i + 1 == line.size();
        std::string piece;
        // A blank at the end of a line is written as =20 or =09, because mail transport may strip
        // trailing blanks. The equals sign starts an escape and so must be escaped itself.
        if ((c >= 33 && c <= 126 && c != '=') || (isBlank((char)c) && !last))
            piece = std::string(1, (char)c);
        else
            piece = {'=', hex[c >> 4], hex[c & 15]};
        // 76 characters per line at most, the soft break "=" included.
        if (lineLength + piece.size() > 75 && !(last && lineLength + piece.size() <= 76)) {
            // With 75 characters already written, one more plain character in mid-line goes after
            // a soft break, since the "=" needs the last column. If it is the last of its line, no
            // "=" follows and it may fill column 76. Escapes are added as whole pieces and so are
            // never split.
            out += "=\r\n";
            lineLength = 0;
        }
        out += piece;
        lineLength += piece.size();
    }
    out += kCRLF;
}

std::string base64Lines(const std::string& data)
{
    const std::string encoded = text::base64Encode(data);
    std::string out;
    // 100 bytes give 136 characters, hence lines of 76 and 60. Empty data gives no line at all.
    for (std::size_t pos = 0; pos < encoded.size(); pos += 76)
        out += encoded.substr(pos, 76) + kCRLF;
    return out;
}

// A file name fit for a quoted header parameter: printable ASCII without quote or backslash.
std::string parameterText(const std::string& name)
{
    std::string out;
    // Works per byte, so a two-byte UTF-8 character turns into two underscores.
    for (const unsigned char c : name)
        out += c >= 0x20 && c < 0x7F && c != '"' && c != '\\' ? static_cast<char>(c) : '_';
    return out;
}

} // namespace

std::vector<std::string> splitRecipients(const std::string& toEmail)
{
    std::vector<std::string> result;
    std::size_t pos = 0;
    // The bound includes the size itself: after a separator at the very end, pos equals the size
    // and the empty last part is still cut out and then dropped.
    while (pos <= toEmail.size()) {
        std::size_t next = toEmail.find_first_of(",;", pos);
        std::string part(text::trimBlanks(
            std::string_view(toEmail).substr(pos, next == std::string::npos ? std::string::npos : next - pos)));
        if (!part.empty())
            result.push_back(part);
        if (next == std::string::npos)
            break;
        pos = next + 1;
    }
    return result;
}

bool isPlainToken(const std::string& text, const char* forbidden)
{
    if (text.empty())
        return false;
    // Bytes from 0x80 up pass unless listed in forbidden. The zero byte is caught by the first
    // comparison, before strchr could match it with the terminator of the list.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F || std::strchr(forbidden, c))
            return false;
    return true;
}

bool isUsableAddress(const std::string& address)
{
    return isPlainToken(address, "<>()[]\\\",;");
}

std::string encodeHeaderField(const std::string& name, const std::string& text)
{
    std::string value = singleLine(text);
    if (isPlainAscii(value)) {
        std::string folded = fold(name, splitAtBlanks(value));
        bool fits = true;
        std::size_t pos = 0;
        // Measures each folded line, since fold cannot break inside a word. A subject of 1000
        // letters without a blank makes a line of 1009 characters, over the limit of 998, and is
        // therefore sent as encoded words although it is plain ASCII.
        while (pos <= folded.size()) {
            std::size_t next = folded.find(kCRLF, pos);
            std::size_t end = next == std::string::npos ? folded.size() : next;
            if (end - pos > kMaxLine)
                fits = false;
            if (next == std::string::npos)
                break;
            pos = next + 2;
        }
        if (fits)
            return folded;
    }
    return fold(name, encodedWords(value));
}

std::string encodeBody(const std::vector<std::string>& lines, std::string& encoded)
{
    std::vector<std::string> bodyLinesValue = bodyLines(lines);
    bool sevenBit = true;
    // One encoding holds for the whole body, so a single long line or non-ASCII byte switches
    // every line to quoted-printable. That is why all lines are checked before the first is
    // written.
    for (const std::string& line : bodyLinesValue) {
        if (line.size() > kMaxLine)
            sevenBit = false;
        for (unsigned char c : line)
            if (c == 0 || c >= 0x80)
                sevenBit = false;
    }
    encoded.clear();
    for (const std::string& line : bodyLinesValue) {
        if (sevenBit)
            encoded += line + kCRLF;
        else
            quotedPrintableLine(line, encoded);
    }
    return sevenBit ? "7bit" : "quoted-printable";
}

std::string mailDate(std::time_t t)
{
    static const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff counts seconds east of UTC. The sign is taken off first so that the division works
    // on a positive number: -12600 s is -210 minutes and is printed as -0330.
    long offset = local.tm_gmtoff / 60;
    char sign = offset < 0 ? '-' : '+';
    if (offset < 0)
        offset = -offset;
    char text[64];
    std::snprintf(text, sizeof text, "%s, %d %s %04d %02d:%02d:%02d %c%02ld%02ld", days[local.tm_wday], local.tm_mday,
                  months[local.tm_mon], local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec, sign,
                  offset / 60, offset % 60);
    return text;
}

std::string composeMessage(const EmailData& data, const std::string& computerName, std::time_t now,
                           const std::string& messageId)
{
    std::string body;
    std::string transferEncoding = encodeBody(data.m_body, body);

    std::vector<std::string> recipients = splitRecipients(data.m_toEmail);
    // The comma is attached to the address before it, so that fold can only break after a comma.
    // Writing i + 1 < size() also keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < recipients.size(); ++i)
        recipients[i] += ",";

    std::string m;
    m += "Date: " + mailDate(now) + kCRLF;
    m += "From: " + displayName(data.m_senderApp + " (" + computerName + ")") + " <" + data.m_senderEmail + ">" + kCRLF;
    m += "Reply-To: " + data.m_senderEmail + kCRLF;
    m += fold("To", recipients) + kCRLF;
    m += encodeHeaderField("Subject", data.m_subject) + kCRLF;
    m += "Message-ID: " + messageId + kCRLF;
    if (data.m_priority == MessagePriority::High) {
        m += "X-Priority: 2 (High)\r\n";
        m += "Importance: high\r\n";
    }
    m += "MIME-Version: 1.0\r\n";
    const std::string textHeaders =
        "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: " + transferEncoding + kCRLF;
    if (data.m_attachments.empty())
        return m + textHeaders + kCRLF + body;

    std::string boundary = "=_Orvex_part";
    // The boundary must not occur in the body, or a reader would end the part there. It is
    // lengthened until it is absent. The attachments' data needs no such search, because base64
    // has no underscore.
    while (body.find(boundary) != std::string::npos)
        boundary += "_";
    m += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n";
    m += kCRLF;
    m += "--" + boundary + kCRLF + textHeaders + kCRLF + body;
    for (const EmailAttachment& attachment : data.m_attachments) {
        const std::string name = parameterText(attachment.fileName);
        // The line break before a delimiter belongs to the delimiter, not to the part before it.
        m += kCRLF + std::string("--") + boundary + kCRLF;
        m += "Content-Type: " + attachment.contentType + "; name=\"" + name + "\"\r\n";
        m += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n";
        m += "Content-Transfer-Encoding: base64\r\n";
        m += kCRLF;
        m += base64Lines(attachment.data);
    }
    // The two hyphens after the boundary mark the end of the last part.
    m += kCRLF + std::string("--") + boundary + "--" + kCRLF;
    return m;
}

} // namespace orvex
