// Feeds arbitrary program paths, parameters, data and runtime folders to the unit and crontab composer: what it
// refuses leaves no text, and what it writes holds no control character beyond the units' line ends, has exactly
// the lines of a service, and gives back the very same paths and words to cron's shell and to systemd.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "automation/ScheduledTask.h"
#include "support/ScheduledWords.h"

namespace {

// Looks for bytes below 0x20, 0x7F, and the control characters U+0080 to U+009F in their two-byte
// UTF-8 form. The cast to unsigned char matters: with a signed char, bytes from 0x80 up would be
// negative and pass for control characters.
bool hasControl(const std::string& text, bool lineEndsAllowed)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && !(lineEndsAllowed && c == '\n')) || c == 0x7F)
            return true;
        // C2 85 is reported, while C2 A0, the no-break space, is not. The length test keeps a C2
        // at the very end from reading past the text.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F &&
            static_cast<unsigned char>(text[i + 1]) >= 0x80)
            return true;
    }
    return false;
}

std::vector<std::string> words(const std::string& text)
{
    // Splits at whitespace alone, without regard to quotes: " -a  b " gives "-a" and "b", and
    // empty text gives no words. This is the model both composers' parameters are compared with.
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvex;
    if (size < 3)
        return 0;
    // The remainders keep the time within 00:00 to 23:59 and the mode within 1 to 4: bytes 25, 61
    // and 7 give 01:01 and mode 4.
    const orvex::DailyTime time{data[0] % 24, data[1] % 60};
    const auto mode = static_cast<RunMode>(1 + data[2] % 4);
    const std::string rest(reinterpret_cast<const char*>(data) + 3, size - 3);
    // Fields separated by a zero byte: program, parameters, data folder, runtime folder.
    std::vector<std::string> fields(4);
    // Only the first three zero bytes separate; later ones become part of the runtime folder.
    // Fields the input does not reach stay empty, which stands for no parameters or no folder.
    std::size_t field = 0;
    for (const char c : rest) {
        if (c == '\0' && field + 1 < fields.size())
            ++field;
        else
            fields[field] += c;
    }
    const std::string& program = fields[0];
    const std::string& parameters = fields[1];
    const std::string& dataFolder = fields[2];
    const std::string& runtimeFolder = fields[3];

    const SystemdUnits units = composeSystemdUnits(program, mode, EndAction::None, parameters, time, dataFolder);
    if (!units.error.empty()) {
        check(units.service.empty() && units.timer.empty());
    } else {
        check(!hasControl(units.service, true) && !hasControl(units.timer, true));
        std::vector<std::string> lines;
        std::istringstream in(units.service);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // The environment line, if present, sits at index 5 and moves ExecStart from 5 to 6, which
        // is why exec is counted from the end.
        const std::size_t environment = dataFolder.empty() ? 0 : 1;
        check(lines.size() == 7 + environment);
        check(lines[0] == "[Unit]" && lines[3] == "[Service]" && lines[4] == "Type=oneshot");
        check(lines.back() == "SuccessExitStatus=130 143");
        const std::string& exec = lines[lines.size() - 2];
        check(exec.rfind("ExecStart=", 0) == 0);
        std::vector<std::string> expected{program};
        for (const std::string& word : words(parameters))
            expected.push_back(word);
        // 10 is the length of "ExecStart=", and 12 below that of "Environment=". The folder must
        // come back as part of a single word, even with spaces in it.
        check(orvex::test::systemdWords(exec.substr(10), true) == expected);
        if (environment)
            check(orvex::test::systemdWords(lines[5].substr(12), false) ==
                  std::vector<std::string>{"ORVEX_COMMON_APPDATA=" + dataFolder});
    }

    const CrontabLine cron = composeCrontabLine(program, parameters, time, dataFolder, runtimeFolder);
    if (!cron.error.empty()) {
        check(cron.text.empty());
        return 0;
    }
    // What cron accepts the units must have accepted too, but not the reverse. Line ends are
    // forbidden here, as a crontab entry is a single line.
    check(units.error.empty() && !hasControl(cron.text, false));
    const auto wordsValue = orvex::test::cronCommandWords(cron.text);
    check(wordsValue.has_value());
    // Counts the assignments ahead of the command: two for a runtime folder and one for a data
    // folder, so the program is at index 0, 1, 2 or 3.
    std::size_t at = 0;
    if (!runtimeFolder.empty()) {
        check(wordsValue->size() > 2 && (*wordsValue)[0].rfind("XDG_RUNTIME_DIR=/", 0) == 0 &&
              (*wordsValue)[1].rfind("DBUS_SESSION_BUS_ADDRESS=unix:path=/", 0) == 0);
        at = 2;
    }
    if (!dataFolder.empty()) {
        check(wordsValue->size() > at && (*wordsValue)[at] == "ORVEX_COMMON_APPDATA=" + dataFolder);
        ++at;
    }
    std::vector<std::string> command(
        wordsValue->begin() + static_cast<std::ptrdiff_t>(std::min(at, wordsValue->size())), wordsValue->end());
    std::vector<std::string> expected{program};
    for (const std::string& word : words(parameters))
        expected.push_back(word);
    // Also fails if no words are left after the assignments, since expected holds at least the
    // program.
    check(command == expected);
    return 0;
}
