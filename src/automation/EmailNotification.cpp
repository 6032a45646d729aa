/*
 * Builds the mails the program sends about its own work and sends the notification. settingsEmail
 * copies the account settings, and testEmail and notificationEmail add subject, priority and body
 * to that copy. sendEMailNotification decides whether a mail is due, builds and sends it, and
 * records the outcome in the LOG. A failure to build or send the mail ends as LOG lines there and
 * is not passed on to the caller.
 */
#include "automation/EmailNotification.h"

#include "core/Log.h"
#include "core/OrvexException.h"
#include "import/ImportReport.h"
#include "platform/Platform.h"

#include <cstdlib>
#include <optional>
#include <string_view>

namespace orvex {

namespace {

// Namespaces are the code's business; the LOG names the failure kind alone.
std::string className(const std::exception& e)
{
    std::string name = exceptionClassName(e);
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The report named by the last "Import report: " line of the LOG, as an attachment; nothing when there is none or
// it cannot be read.
std::optional<EmailAttachment> reportAttachment(const std::vector<std::string>& logLines)
{
    // Searches from the end so that the most recent report wins. If that one cannot be read, the
    // search stops rather than attach an older report.
    for (auto line = logLines.rbegin(); line != logLines.rend(); ++line) {
        const std::size_t at = line->find(kImportReportLogText);
        if (at == std::string::npos)
            continue;
        const std::string path = line->substr(at + std::string_view(kImportReportLogText).size());
        std::optional<std::string> data = platform::readWholeFile(path);
        if (!data)
            return std::nullopt;
        // Without a slash, npos + 1 wraps to 0 and the whole path serves as the file name.
        return EmailAttachment{path.substr(path.rfind('/') + 1), "text/html; charset=UTF-8", std::move(*data)};
    }
    return std::nullopt;
}

} // namespace

// The time-outs and m_caFile keep the defaults of EmailData; a caller that needs its own
// certificate authorities sets them on the result.
EmailData settingsEmail(const Globals& settings)
{
    EmailData mail;
    mail.m_smtpServer = settings.smtpServer;
    mail.m_smtpPort = settings.smtpPort;
    mail.m_useTLS = settings.useTLSIndex;
    mail.m_sslMethod = settings.sslMethodIndex;
    mail.m_sslConnection = settings.sslConnection;
    mail.m_senderEmail = settings.senderEmail;
    mail.m_smtpUserName = settings.smtpUserName;
    mail.m_smtpPassword = settings.smtpPassword;
    mail.m_toEmail = settings.toEmail;
    mail.m_senderApp = "Orvex";
    return mail;
}

EmailData testEmail(const Globals& settings)
{
    EmailData mail = settingsEmail(settings);
    mail.m_subject = "Test Email from Orvex";
    mail.m_priority = MessagePriority::Normal;
    mail.m_body = {"This is a test message from Orvex"};
    return mail;
}

EmailData notificationEmail(const std::string& errString, const Globals& settings,
                            const std::vector<std::string>& logLines)
{
    EmailData mail = settingsEmail(settings);

    // An empty errString means success, so a failure must come with a text or it is reported as a
    // good run.
    const bool failed = !errString.empty();
    bool includeLog;
    if (failed) {
        mail.m_subject = "ERROR: " + errString;
        mail.m_priority = MessagePriority::High;
        includeLog = settings.includeLogFileIndex != IncludeLogFile::Never;
    } else {
        mail.m_subject = "Orvex processed succesfully";
        mail.m_priority = MessagePriority::Normal;
        includeLog = settings.includeLogFileIndex == IncludeLogFile::Always;
    }

    mail.m_body = {"", "This is an E-mail notification from Orvex.", "", std::string(52, '-'), "", "LOG:", ""};
    // The reader is told why the LOG is absent: the settings exclude it for this outcome, or no
    // LOG is created. The first reason wins if both apply. The import report is found through the
    // LOG lines and is attached only when they are included.
    if (!includeLog) {
        mail.m_body.emplace_back(kLogNotWantedLine);
    } else if (!settings.createLOGFile) {
        mail.m_body.emplace_back(kLogNotCreatedLine);
    } else {
        mail.m_body.insert(mail.m_body.end(), logLines.begin(), logLines.end());
        if (std::optional<EmailAttachment> report = reportAttachment(logLines))
            mail.m_attachments.push_back(std::move(*report));
    }
    return mail;
}

void sendEMailNotification(const std::string& errString, const Globals& settings,
                           const std::vector<std::string>& logLines, const std::string& caFile)
{
    // A failure is mailed whenever mail is active; a success only with the setting Always.
    if (!settings.activateEmail || (errString.empty() && settings.sendEmailIndex != SendEmail::Always))
        return;
    try {
        // Building the mail is inside the try as well, so an exception while the body or the
        // attachment is prepared is logged like a failed connection.
        EmailData mail = notificationEmail(errString, settings, logLines);
        mail.m_caFile = caFile;
        mail.send();
        // Reached only after send has returned without throwing, so the line is not written for a
        // refused mail.
        addToLog("E-Mail sent to " + settings.toEmail);
    } catch (const std::exception& e) {
        addToLog("EXCEPTION MESSAGE---" + className(e) + ":" + e.what());
        addToLog("Failed to send E-mail");
    } catch (...) {
        addToLog("EXCEPTION MESSAGE---Exception:Unknown error");
        addToLog("Failed to send E-mail");
    }
}

void sendEMailNotification(const std::string& errString)
{
    const char* caFile = std::getenv(kSMTPCAFileVariable);
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    sendEMailNotification(errString, globals(), logLines(), caFile ? caFile : "");
}

} // namespace orvex
