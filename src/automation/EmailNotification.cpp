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
std::string ClassName(const std::exception& e)
{
    std::string name = ExceptionClassName(e);
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The report named by the last "Import report: " line of the LOG, as an attachment; nothing when there is none or
// it cannot be read.
std::optional<TEmailAttachment> ReportAttachment(const std::vector<std::string>& logLines)
{
    for (auto line = logLines.rbegin(); line != logLines.rend(); ++line) {
        const std::size_t at = line->find(ImportReportLogText);
        if (at == std::string::npos)
            continue;
        const std::string path = line->substr(at + std::string_view(ImportReportLogText).size());
        std::optional<std::string> data = platform::ReadWholeFile(path);
        if (!data)
            return std::nullopt;
        return TEmailAttachment{path.substr(path.rfind('/') + 1), "text/html; charset=UTF-8", std::move(*data)};
    }
    return std::nullopt;
}

} // namespace

TEmailData NotificationEmail(const std::string& errString, const TGlobals& settings,
                             const std::vector<std::string>& logLines)
{
    TEmailData mail;
    mail.SMTPServer = settings.SMTPServer;
    mail.SMTPPort = settings.SMTPPort;
    mail.UseTLS = settings.UseTLSIndex;
    mail.SSLMethod = settings.SSLMethodIndex;
    mail.SSLConnection = settings.SSLConnection;
    mail.SenderEmail = settings.SenderEmail;
    mail.SMTPUserName = settings.SMTPUserName;
    mail.SMTPPassword = settings.SMTPPassword;
    mail.ToEmail = settings.ToEmail;
    mail.SenderApp = "Orvex";

    const bool failed = !errString.empty();
    bool includeLog;
    if (failed) {
        mail.Subject = "ERROR: " + errString;
        mail.Priority = TMessagePriority::mpHigh;
        includeLog = settings.IncludeLogFileIndex != TIncludeLogFile::Never;
    } else {
        mail.Subject = "Orvex processed succesfully";
        mail.Priority = TMessagePriority::mpNormal;
        includeLog = settings.IncludeLogFileIndex == TIncludeLogFile::Always;
    }

    mail.Body = {"", "This is an E-mail notification from Orvex.", "", std::string(52, '-'), "", "LOG:", ""};
    if (!includeLog) {
        mail.Body.emplace_back(LogNotWantedLine);
    } else if (!settings.CreateLOGFile) {
        mail.Body.emplace_back(LogNotCreatedLine);
    } else {
        mail.Body.insert(mail.Body.end(), logLines.begin(), logLines.end());
        if (std::optional<TEmailAttachment> report = ReportAttachment(logLines))
            mail.Attachments.push_back(std::move(*report));
    }
    return mail;
}

void SendEMailNotification(const std::string& errString, const TGlobals& settings,
                           const std::vector<std::string>& logLines, const std::string& caFile)
{
    if (!settings.ActivateEmail || (errString.empty() && settings.SendEmailIndex != TSendEmail::Always))
        return;
    try {
        TEmailData mail = NotificationEmail(errString, settings, logLines);
        mail.CAFile = caFile;
        mail.Send();
        AddToLog("E-Mail sent to " + settings.ToEmail);
    } catch (const std::exception& e) {
        AddToLog("EXCEPTION MESSAGE---" + ClassName(e) + ":" + e.what());
        AddToLog("Failed to send E-mail");
    } catch (...) {
        AddToLog("EXCEPTION MESSAGE---Exception:Unknown error");
        AddToLog("Failed to send E-mail");
    }
}

void SendEMailNotification(const std::string& errString)
{
    const char* caFile = std::getenv(SMTPCAFileVariable);
    SendEMailNotification(errString, Globals(), LogLines(), caFile ? caFile : "");
}

} // namespace orvex
