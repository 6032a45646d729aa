#include "automation/EmailNotification.h"

#include "core/Log.h"
#include "core/OrvexException.h"

#include <cstdlib>

namespace orvex {

namespace {

// Namespaces are the code's business; the LOG names the failure kind alone.
std::string ClassName(const std::exception& e)
{
    std::string name = ExceptionClassName(e);
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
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
        includeLog = settings.IncludeLogFileIndex == 1 || settings.IncludeLogFileIndex == 2;
    } else {
        mail.Subject = "Orvex processed succesfully";
        mail.Priority = TMessagePriority::mpNormal;
        includeLog = settings.IncludeLogFileIndex == 2;
    }

    mail.Body = {"", "This is an E-mail notification from Orvex.", "", std::string(52, '-'), "", "LOG:", ""};
    if (!includeLog)
        mail.Body.emplace_back(LogNotWantedLine);
    else if (!settings.CreateLOGFile)
        mail.Body.emplace_back(LogNotCreatedLine);
    else
        mail.Body.insert(mail.Body.end(), logLines.begin(), logLines.end());
    return mail;
}

void SendEMailNotification(const std::string& errString, const TGlobals& settings,
                           const std::vector<std::string>& logLines, const std::string& caFile)
{
    if (!settings.ActivateEmail || (errString.empty() && settings.SendEmailIndex != 1))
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
