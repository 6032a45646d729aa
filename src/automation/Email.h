#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvex {

enum class TMessagePriority { mpNormal, mpHigh };

// Every failure of sending a mail: bad settings, no connection, TLS or certificate failure, login refused,
// recipient refused, time-out. The message names the server and what went wrong, never the password.
class ESMTPError : public std::runtime_error {
public:
    explicit ESMTPError(const std::string& message) : std::runtime_error(message) {}
};

// A file sent with a mail.
struct TEmailAttachment {
    std::string FileName; // the name the recipient sees, without a folder
    std::string ContentType;
    std::string Data;
};

// One mail, created and sent by the notification or by the options window's test button.
struct TEmailData {
    std::string SMTPServer;
    int SMTPPort = 25;
    // 0 no TLS support, 1 implicit TLS, 2 STARTTLS required, 3 STARTTLS when the server offers it.
    int UseTLS = 0;
    // 0 "TLS 1.0", 1 "SSL 3.0", 2 "SSL v23": every index negotiates the best version both sides have, at least
    // TLS 1.2, because the older protocols are broken and refused by the system's OpenSSL.
    int SSLMethod = 0;
    // Off: a plain connection; UseTLS and SSLMethod are ignored.
    bool SSLConnection = false;
    std::string SenderEmail;
    std::string SMTPUserName;
    std::string SMTPPassword;
    // Several addresses separated by "," or ";".
    std::string ToEmail;
    std::string Subject;
    std::string SenderApp;
    TMessagePriority Priority = TMessagePriority::mpNormal;
    std::vector<std::string> Body;
    std::vector<TEmailAttachment> Attachments;

    // A PEM file of certificate authorities trusted instead of the system's roots (tests and private mail
    // servers); empty for the system's roots. Verification of the certificate and the host name stays on.
    std::string CAFile;
    std::chrono::milliseconds ConnectTimeout{20000};
    std::chrono::milliseconds ReadTimeout{20000};

    // Composes the message and sends it; raises ESMTPError on any failure. The connection is closed in every case.
    void Send() const;
};

// Environment variable that names a CAFile for the notification (silent runs against a private mail server).
inline constexpr const char* SMTPCAFileVariable = "ORVEX_SMTP_CA_FILE";

} // namespace orvex
