#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvex {

enum class MessagePriority { Normal, High };

// Every failure of sending a mail: bad settings, no connection, TLS or certificate failure, login refused,
// recipient refused, time-out. The message names the server and what went wrong, never the password.
class ESMTPError : public std::runtime_error {
public:
    explicit ESMTPError(const std::string& message) : std::runtime_error(message) {}
};

// A file sent with a mail.
struct EmailAttachment {
    std::string fileName; // the name the recipient sees, without a folder
    std::string contentType;
    std::string data;
};

// One mail, created and sent by the notification or by the options window's test button.
struct EmailData {
    std::string m_smtpServer;
    int m_smtpPort = 25;
    // 0 no TLS support, 1 implicit TLS, 2 STARTTLS required, 3 STARTTLS when the server offers it.
    int m_useTLS = 0;
    // 0 "TLS 1.0", 1 "SSL 3.0", 2 "SSL v23": every index negotiates the best version both sides have, at least
    // TLS 1.2, because the older protocols are broken and refused by the system's OpenSSL.
    int m_sslMethod = 0;
    // Off: a plain connection; UseTLS and SSLMethod are ignored.
    bool m_sslConnection = false;
    std::string m_senderEmail;
    std::string m_smtpUserName;
    std::string m_smtpPassword;
    // Several addresses separated by "," or ";".
    std::string m_toEmail;
    std::string m_subject;
    std::string m_senderApp;
    MessagePriority m_priority = MessagePriority::Normal;
    std::vector<std::string> m_body;
    std::vector<EmailAttachment> m_attachments;

    // A PEM file of certificate authorities trusted instead of the system's roots (tests and private mail
    // servers); empty for the system's roots. Verification of the certificate and the host name stays on.
    std::string m_caFile;
    std::chrono::milliseconds m_connectTimeout{20000};
    std::chrono::milliseconds m_readTimeout{20000};

    // Composes the message and sends it; raises ESMTPError on any failure. The connection is closed in every case.
    void send() const;
};

// Environment variable that names a CAFile for the notification (silent runs against a private mail server).
inline constexpr const char* kSMTPCAFileVariable = "ORVEX_SMTP_CA_FILE";

} // namespace orvex
