/*
 * Composes the text that lets systemd or cron start a silent run every day, and writes the systemd
 * unit files. The run's parameters are built first and then passed with the program path and
 * folders to a composer, which lets one shared check refuse them before any text is made. That
 * order matters because the quoting helpers do not detect control characters or broken UTF-8. Each
 * target has its own quoting, as systemd, the shell under cron and a D-Bus address give a meaning
 * to different characters. No state is kept between calls; a refusal comes back as text in the
 * result.
 */
#include "automation/ScheduledTask.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/StrStrings.h"
#include "platform/Platform.h"
#include "text/Ascii.h"

namespace orvex {

namespace {

// SetUp and values outside the enumeration share the text after the switch. Without a default
// label a compiler can warn when a run mode is added and not handled.
std::string runDescription(RunMode runMode)
{
    switch (runMode) {
    case RunMode::GrabThenImport: return "grab then import the XMLTV guides";
    case RunMode::Import: return "import the XMLTV guides";
    case RunMode::Grab: return "run the XMLTV grabbers";
    case RunMode::WakeUp: return "wake up the computer";
    case RunMode::SetUp: break;
    }
    return "silent run";
}

// A word in systemd's double-quoted form: backslash and quote escaped, "%" doubled against specifier expansion.
std::string systemdQuoted(const std::string& text, bool escapeDollar)
{
    // Each test puts its escape in front of the character, which is then added as it is: a"b%c
    // becomes "a\"b%%c".
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\\' || c == '"')
            quoted += '\\';
        if (c == '%')
            quoted += '%';
        // In ExecStart systemd replaces $NAME by a variable and reads $$ as one dollar. In
        // Environment= a dollar has no such meaning, so doubling it there would change the value.
        if (c == '$' && escapeDollar)
            quoted += '$';
        quoted += c;
    }
    return quoted + "\"";
}

// A word in single quotes for the shell that cron starts. cron turns a "%" into a line break unless a backslash
// leads it, and drops that backslash; a backslash of the text right before a "%" would be taken as that escape,
// so the quote is closed and reopened between them.
std::string cronQuoted(const std::string& text)
{
    std::string quoted = "'";
    // The text a\%b gives 'a\''\%b'; cron makes that 'a\''%b', which the shell joins to a\%b
    // again. The test looks one character ahead, so the "%" itself is handled in the next turn.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
        // written and a new one opened: it's becomes 'it'\''s'.
        if (c == '\'')
            quoted += "'\\''";
        else if (c == '%')
            quoted += "\\%";
        else if (c == '\\' && i + 1 < text.size() && text[i + 1] == '%')
            quoted += "\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// A path inside a D-Bus address: bytes outside the set the address syntax allows bare are written as %HH.
std::string dBusAddressEscaped(const std::string& path)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string escaped;
    for (const char c : path) {
        // char may be signed, and a byte such as 0xC3 would then give a negative index into kHex.
        // With the cast it is written as %c3.
        const auto u = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '/' || c == '.' || c == '*')
            escaped += c;
        else
            escaped += {'%', kHex[u >> 4], kHex[u & 15]};
    }
    return escaped;
}

// Control characters as escapes, so a message shows where they are; the same escapes as the LOG's.
std::string visible(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u < 0x20 || u == 0x7F)
            text::appendByteEscape(shown, u);
        else if (u == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            const auto c1 = static_cast<unsigned char>(text[++i]);
            shown += {'\\', 'u', '0', '0', kHex[c1 >> 4], kHex[c1 & 15]};
        } else
            shown += text[i];
    }
    return shown;
}

// Whether text is UTF-8 without C0 controls, DEL or C1 controls (U+0080 to U+009F, which some readers take as
// line breaks).
enum class TextFault { None, Control, NotUtf8 };
// Checks one UTF-8 sequence per turn and returns the first fault met, so a text with both kinds
// reports the one nearer its start. An empty text has no fault.
TextFault findTextFault(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            return TextFault::Control;
        // The leading one bits give the length: 110 means 2, 1110 means 3, 11110 means 4. A stray
        // continuation byte such as 0x80 gives 0.
        const std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // 0xC0 and 0xC1 could only encode what one byte already can. The test against the end of
        // the text must precede the loop, which reads up to text[i + length - 1].
        if (length == 0 || (length == 2 && c < 0xC2) || i + length > text.size())
            return TextFault::NotUtf8;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return TextFault::NotUtf8;
        // At the last byte of the text there is no second one, so the byte itself is taken to keep
        // the index in range. second is used only where length is at least 2, and there it is the
        // real one.
        const auto second = static_cast<unsigned char>(text[i + 1 < text.size() ? i + 1 : i]);
        // Refuses overlong forms (E0 followed by less than A0, F0 by less than 90), surrogates (ED
        // followed by A0 or more) and code points beyond U+10FFFF (F4 followed by 90 or more, or a
        // higher first byte).
        if ((length == 3 && c == 0xE0 && second < 0xA0) || (length == 3 && c == 0xED && second >= 0xA0) ||
            (length == 4 && c == 0xF0 && second < 0x90) || (length == 4 && (c > 0xF4 || (c == 0xF4 && second >= 0x90))))
            return TextFault::NotUtf8;
        // The loop has shown second to be at least 0x80, so only the upper end of the C1 range
        // needs a test.
        if (length == 2 && c == 0xC2 && second <= 0x9F)
            return TextFault::Control;
        i += length;
    }
    return TextFault::None;
}

// Returns an empty string for a usable path, otherwise a sentence for the user. Text faults are
// judged first, so the last message quotes the path only once it is known to be valid text; bytes
// that are not UTF-8 are not quoted at all.
std::string pathProblem(const std::string& what, const std::string& path)
{
    switch (findTextFault(path)) {
    case TextFault::Control:
        return "The " + what + " \"" + visible(path) +
               "\" holds a control character (such as a line break), which a scheduled run cannot be given.";
    case TextFault::NotUtf8:
        return "The " + what + " holds bytes that are not UTF-8 text, which a scheduled run cannot be given.";
    case TextFault::None: break;
    }
    if (path.empty() || path.front() != '/')
        return "The " + what + " \"" + path + "\" is not an absolute path.";
    return {};
}

// Any directory entry counts, a dangling link included, so nothing of the user's is replaced unasked.
bool entryExists(const std::string& path)
{
    // symlink_status looks at the link itself; exists(path) would follow it and miss a dangling
    // one.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::string twoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

std::string systemdUnitName(RunMode runMode)
{
    switch (runMode) {
    case RunMode::GrabThenImport: return "orvex-import";
    case RunMode::Import: return "orvex-import-only";
    case RunMode::Grab: return "orvex-grab";
    case RunMode::WakeUp: return "orvex-wake-up";
    case RunMode::SetUp: break;
    }
    return "orvex";
}

std::string scheduledRunProblem(const std::string& program, const std::string& parameters,
                                const std::string& dataFolderRoot)
{
    if (std::string problem = pathProblem("program path", program); !problem.empty())
        return problem;
    if (!dataFolderRoot.empty())
        if (std::string problem = pathProblem("data folder", dataFolderRoot); !problem.empty())
            return problem;
    // The parameters go into the unit file and the crontab line unquoted, so this narrow set is
    // what keeps quotes, "$", "%" and line breaks out. An empty text passes.
    const bool wordsOnly = std::all_of(parameters.begin(), parameters.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ' ';
    });
    if (!wordsOnly)
        return "The parameters \"" + visible(parameters) +
               "\" hold a character other than letters, digits, \"-\" and blanks.";
    return {};
}

TaskParameters composeTaskParameters(RunMode runMode, EndAction endAction, const std::string& minutesText)
{
    TaskParameters result;
    const std::string endPart = endAction == EndAction::None ? "" : " -e" + endActionName(endAction);
    // An empty text asks for the default and is no fault, so minutesInvalid stays false, unlike
    // for a text that was given but cannot be used.
    if (runMode == RunMode::WakeUp && minutesText.empty()) {
        result.parameters = "-x" + runModeName(runMode) + endPart + " -t60";
        return result;
    }
    result.parameters = "-x" + runModeName(runMode) + endPart;
    if (runMode == RunMode::WakeUp) {
        int minutes = 0;
        // "90" gives -t90, while "0" and "abc" give -t60 with minutesInvalid set.
        if (!tryStrToInt(minutesText, minutes) || minutes < 1) {
            result.minutesInvalid = true;
            minutes = 60;
        }
        result.parameters += " -t" + std::to_string(minutes);
    }
    return result;
}

std::string composeCommandLine(const std::string& program, const std::string& parameters)
{
    return "\"" + program + "\" " + parameters;
}

SystemdUnits composeSystemdUnits(const std::string& program, RunMode runMode, EndAction endAction,
                                 const std::string& parameters, DailyTime time, const std::string& dataFolderRoot)
{
    SystemdUnits units;
    units.name = systemdUnitName(runMode);
    // On a refusal only name and error are filled. writeSystemdUnits does not look at error, so
    // the caller has to do so before writing.
    units.error = scheduledRunProblem(program, parameters, dataFolderRoot);
    if (!units.error.empty())
        return units;
    const std::string at = twoDigits(time.hour) + ":" + twoDigits(time.minute);

    units.service = "[Unit]\nDescription=Orvex: " + runDescription(runMode) + "\n\n[Service]\nType=oneshot\n";
    // The quotes enclose name and value together, so a blank in the path does not split the
    // assignment.
    if (!dataFolderRoot.empty())
        units.service += "Environment=" + systemdQuoted("ORVEX_COMMON_APPDATA=" + dataFolderRoot, false) + "\n";
    units.service += "ExecStart=" + systemdQuoted(program, true) + " " + parameters + "\n";
    // A run stopped by systemd (shutdown, systemctl stop) exits 128 + SIGTERM after writing its LOG: not a failure.
    units.service += "SuccessExitStatus=130 143\n";

    // For hour 4 and minute 5, at is "04:05" and the line reads OnCalendar=*-*-* 04:05:00.
    units.timer = "[Unit]\nDescription=Orvex: " + runDescription(runMode) + " every day at " + at + "\n\n[Timer]\n" +
                  "OnCalendar=*-*-* " + at + ":00\nPersistent=true\n";
    // A run with an end action can leave the PC asleep, so the next day's timer must be able to
    // wake it.
    if (runMode == RunMode::WakeUp || endAction != EndAction::None)
        units.timer += "WakeSystem=true\n";
    units.timer += "\n[Install]\nWantedBy=timers.target\n";
    return units;
}

CrontabLine composeCrontabLine(const std::string& program, const std::string& parameters, DailyTime time,
                               const std::string& dataFolderRoot, const std::string& runtimeFolder)
{
    CrontabLine result;
    result.error = scheduledRunProblem(program, parameters, dataFolderRoot);
    if (result.error.empty() && !runtimeFolder.empty())
        result.error = pathProblem("runtime folder", runtimeFolder);
    if (!result.error.empty())
        return result;
    // cron takes the minute before the hour: 04:05 gives "5 4 * * *".
    std::string line = std::to_string(time.minute) + " " + std::to_string(time.hour) + " * * * ";
    if (!runtimeFolder.empty()) {
        std::string folder = runtimeFolder;
        // /run/user/1000/ is cut to /run/user/1000 and gives /run/user/1000/bus. A lone "/" is
        // kept and handled apart, so that the bus becomes /bus and not //bus.
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        const std::string bus = folder == "/" ? "/bus" : folder + "/bus";
        // The bus path is escaped for the address first and quoted for cron afterwards, so the "%"
        // signs of the first step are protected by the second. In the other order the shell's
        // quotes would end up in the address.
        line += "XDG_RUNTIME_DIR=" + cronQuoted(folder) +
                " DBUS_SESSION_BUS_ADDRESS=" + cronQuoted("unix:path=" + dBusAddressEscaped(bus)) + " ";
    }
    if (!dataFolderRoot.empty())
        line += "ORVEX_COMMON_APPDATA=" + cronQuoted(dataFolderRoot) + " ";
    // The assignments stand in front of the program on the same line, so the shell hands them to
    // this run alone.
    result.text = line + cronQuoted(program) + " " + parameters;
    return result;
}

UnitWriteResult writeSystemdUnits(const std::string& folder, const SystemdUnits& units, bool overwrite,
                                  std::string* error)
{
    // folder is joined without a separator, so it has to end in "/".
    const std::string service = folder + units.name + ".service";
    const std::string timer = folder + units.name + ".timer";
    if (!overwrite && (entryExists(service) || entryExists(timer)))
        return UnitWriteResult::Exists;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (error)
            *error = folder + ": " + ec.message();
        return UnitWriteResult::Failed;
    }
    std::string reason;
    // The service is written before the timer. A failure at the timer leaves the service file
    // already written, and error names the file that failed.
    for (const auto& [fileName, text] : {std::pair{service, units.service}, std::pair{timer, units.timer}}) {
        if (!platform::writeFileAtomically(fileName, text, &reason)) {
            if (error) {
                *error = fileName + ": ";
                *error += reason;
            }
            return UnitWriteResult::Failed;
        }
    }
    return UnitWriteResult::Written;
}

} // namespace orvex
