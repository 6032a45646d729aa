#include "automation/ScheduledTask.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/StrStrings.h"
#include "platform/Platform.h"

namespace orvex {

namespace {

std::string UnitName(TRunMode runMode)
{
    switch (runMode) {
    case TRunMode::GrabThenImport: return "orvex-grab-then-import";
    case TRunMode::Import: return "orvex-import";
    case TRunMode::Grab: return "orvex-grab";
    case TRunMode::WakeUp: return "orvex-wake-up";
    case TRunMode::SetUp: break;
    }
    return "orvex";
}

std::string RunDescription(TRunMode runMode)
{
    switch (runMode) {
    case TRunMode::GrabThenImport: return "grab then import the XMLTV guides";
    case TRunMode::Import: return "import the XMLTV guides";
    case TRunMode::Grab: return "run the XMLTV grabbers";
    case TRunMode::WakeUp: return "wake up the computer";
    case TRunMode::SetUp: break;
    }
    return "silent run";
}

// A word in systemd's double-quoted form: backslash and quote escaped, "%" doubled against specifier expansion.
std::string SystemdQuoted(const std::string& text, bool escapeDollar)
{
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        if (c == '$' && escapeDollar)
            quoted += '$';
        quoted += c;
    }
    return quoted + "\"";
}

// A word in single quotes for the shell that cron starts; "%" escaped, as cron turns it into a line break.
std::string CronQuoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else if (c == '%')
            quoted += "\\%";
        else
            quoted += c;
    }
    return quoted + "'";
}

// Any directory entry counts, a dangling link included, so nothing of the user's is replaced unasked.
bool EntryExists(const std::string& path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string TwoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

TTaskParameters ComposeTaskParameters(TRunMode runMode, TEndAction endAction, const std::string& minutesText)
{
    TTaskParameters result;
    const std::string endPart = endAction == TEndAction::None ? "" : " -e" + EndActionName(endAction);
    if (runMode == TRunMode::WakeUp && minutesText.empty()) {
        result.Parameters = "-x" + RunModeName(runMode) + endPart + " -t60";
        return result;
    }
    result.Parameters = "-x" + RunModeName(runMode) + endPart;
    if (runMode == TRunMode::WakeUp) {
        int minutes = 0;
        if (!TryStrToInt(minutesText, minutes) || minutes < 1) {
            result.MinutesInvalid = true;
            minutes = 60;
        }
        result.Parameters += " -t" + std::to_string(minutes);
    }
    return result;
}

std::string ComposeCommandLine(const std::string& program, const std::string& parameters)
{
    return "\"" + program + "\" " + parameters;
}

TSystemdUnits ComposeSystemdUnits(const std::string& program, TRunMode runMode, TEndAction endAction,
                                  const std::string& parameters, TDailyTime time, const std::string& dataFolderRoot)
{
    TSystemdUnits units;
    units.Name = UnitName(runMode);
    const std::string at = TwoDigits(time.Hour) + ":" + TwoDigits(time.Minute);

    units.Service = "[Unit]\nDescription=Orvex: " + RunDescription(runMode) + "\n\n[Service]\nType=oneshot\n";
    if (!dataFolderRoot.empty())
        units.Service += "Environment=" + SystemdQuoted("ORVEX_COMMON_APPDATA=" + dataFolderRoot, false) + "\n";
    units.Service += "ExecStart=" + SystemdQuoted(program, true) + " " + parameters + "\n";

    units.Timer = "[Unit]\nDescription=Orvex: " + RunDescription(runMode) + " every day at " + at + "\n\n[Timer]\n" +
                  "OnCalendar=*-*-* " + at + ":00\n";
    if (runMode == TRunMode::WakeUp || endAction != TEndAction::None)
        units.Timer += "WakeSystem=true\n";
    units.Timer += "\n[Install]\nWantedBy=timers.target\n";
    return units;
}

std::string ComposeCrontabLine(const std::string& program, const std::string& parameters, TDailyTime time,
                               const std::string& dataFolderRoot)
{
    std::string line = std::to_string(time.Minute) + " " + std::to_string(time.Hour) + " * * * ";
    if (!dataFolderRoot.empty())
        line += "ORVEX_COMMON_APPDATA=" + CronQuoted(dataFolderRoot) + " ";
    return line + CronQuoted(program) + " " + parameters;
}

TUnitWriteResult WriteSystemdUnits(const std::string& folder, const TSystemdUnits& units, bool overwrite,
                                   std::string* error)
{
    const std::string service = folder + units.Name + ".service";
    const std::string timer = folder + units.Name + ".timer";
    if (!overwrite && (EntryExists(service) || EntryExists(timer)))
        return TUnitWriteResult::Exists;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error)
            *error = folder + ": " + ec.message();
        return TUnitWriteResult::Failed;
    }
    std::string reason;
    for (const auto& [fileName, text] : {std::pair{service, units.Service}, std::pair{timer, units.Timer}}) {
        if (!platform::WriteFileAtomically(fileName, text, &reason)) {
            if (error) {
                *error = fileName + ": ";
                *error += reason;
            }
            return TUnitWriteResult::Failed;
        }
    }
    return TUnitWriteResult::Written;
}

} // namespace orvex
