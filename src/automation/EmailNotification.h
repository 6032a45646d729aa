#pragma once

#include "automation/Email.h"
#include "core/Globals.h"

#include <string>
#include <vector>

namespace orvex {

// The line that stands for the LOG in a mail that does not carry it.
inline constexpr const char* kLogNotWantedLine = "Log file not wanted.";
// The line that stands for the LOG when it is wanted but CreateLOGFile is off, so there are no lines to include.
inline constexpr const char* kLogNotCreatedLine = "Log file not created (\"Create LOG File\" is off).";

// A mail from Orvex through the server of the e-mail settings to their recipient: every transport field set from
// settings, nothing else.
EmailData settingsEmail(const Globals& settings);

// The mail the options window sends to try the e-mail settings out.
EmailData testEmail(const Globals& settings);

// The run's mail for errString (empty for success) from the e-mail settings and the LOG lines: subject, priority,
// the seven lines before the body and the body; SenderApp "Orvex". The transport fields come from settings. A mail
// that carries the LOG also carries the import report that the LOG names, when it can be read.
EmailData notificationEmail(const std::string& errString, const Globals& settings,
                            const std::vector<std::string>& logLines);

// Sends the run's mail when ActivateEmail is on and (errString is not empty or SendEmailIndex is 1), then LOGs
// "E-Mail sent to " + ToEmail; a failure is LOGged as two lines and the run goes on. Never raises.
// caFile: see EmailData::CAFile.
void sendEMailNotification(const std::string& errString, const Globals& settings,
                           const std::vector<std::string>& logLines, const std::string& caFile);

// The same with Globals(), logLines() and the CA file named by $ORVEX_SMTP_CA_FILE (usually unset).
void sendEMailNotification(const std::string& errString);

} // namespace orvex
