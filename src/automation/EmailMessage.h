#pragma once

#include "automation/Email.h"

#include <ctime>
#include <string>
#include <vector>

namespace orvex {

// The addresses of a ToEmail text: split at "," and ";", blanks around each removed, empty parts dropped.
std::vector<std::string> splitRecipients(const std::string& toEmail);

// True for an address that can go into an envelope command and a header unchanged: not empty, no blank,
// control character or any of <>()[]\",; (which would change the command or the header's structure).
bool isUsableAddress(const std::string& address);
// True for text that can go into a protocol line unchanged: not empty, no blank, control character or byte of
// forbidden.
bool isPlainToken(const std::string& text, const char* forbidden);

// The header field "name: text" with its line breaks (CRLF, no final one). Plain printable ASCII stays as it is,
// folded at blanks; anything else becomes RFC 2047 encoded words (UTF-8, base64) that never split a character.
// Line breaks inside text are turned into blanks, so text can never start a header of its own.
std::string encodeHeaderField(const std::string& name, const std::string& text);

// The text/plain body lines as sent: 7bit when every line is ASCII of at most 998 bytes, else quoted-printable.
// A line holding line breaks of its own becomes several lines. Returns the transfer encoding's name.
std::string encodeBody(const std::vector<std::string>& lines, std::string& encoded);

// The RFC 5322 date of t in the local time zone, with English day and month names whatever the locale.
std::string mailDate(std::time_t t);

// The whole message with CRLF line ends: Date, From ("SenderApp (computerName)" <SenderEmail>), Reply-To, To,
// Subject, Message-ID, the priority headers for high priority, the MIME headers, a blank line and the body. With
// attachments the body is the first part of a multipart/mixed message and each attachment follows in base64.
std::string composeMessage(const EmailData& data, const std::string& computerName, std::time_t now,
                           const std::string& messageId);

} // namespace orvex
