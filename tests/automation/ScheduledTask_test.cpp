/*
 * Checks how a scheduled run becomes text, from its parameters to systemd units or a crontab line,
 * and how the unit files reach the disk. The parameter string is made first, and the composers put
 * it behind the quoted program path with the escaping that their reader needs. Expected texts are
 * compared literally for a few paths, and for awkward ones the result is split back into words and
 * compared with the input. Input that cannot be scheduled gives an error and empty texts. The
 * writing test works in a temporary folder laid out like the user's systemd folder.
 */
#include "automation/ScheduledTask.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/ScheduledWords.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

TEST(ScheduledTask, ParametersOfEveryTaskTypeAndEndAction)
{
    struct Case {
        RunMode mode;
        EndAction action;
        const char* minutes;
        const char* parameters;
        bool invalid;
    };
    // Minutes count in the WakeUp rows only: Grab with "x" gets no -t and no complaint. Blanks
    // around the number are dropped, so " 15 " gives -t15. Empty text means 60 and is not an
    // error, while 0, -5 and 1.5 also give 60 but set minutesInvalid.
    const Case cases[] = {
        {RunMode::GrabThenImport, EndAction::None, "60", "-xGrabThenImport", false},
        {RunMode::Import, EndAction::Standby, "60", "-xImport -eStandby", false},
        {RunMode::Grab, EndAction::Hibernate, "x", "-xGrab -eHibernate", false},
        {RunMode::WakeUp, EndAction::Hibernate, "90", "-xWakeUp -eHibernate -t90", false},
        {RunMode::WakeUp, EndAction::None, " 15 ", "-xWakeUp -t15", false},
        {RunMode::WakeUp, EndAction::Standby, "", "-xWakeUp -eStandby -t60", false},
        {RunMode::WakeUp, EndAction::None, "0", "-xWakeUp -t60", true},
        {RunMode::WakeUp, EndAction::None, "-5", "-xWakeUp -t60", true},
        {RunMode::WakeUp, EndAction::Standby, "1.5", "-xWakeUp -eStandby -t60", true},
    };
    for (const Case& c : cases) {
        const TaskParameters p = composeTaskParameters(c.mode, c.action, c.minutes);
        EXPECT_EQ(p.parameters, c.parameters) << c.minutes;
        EXPECT_EQ(p.minutesInvalid, c.invalid) << c.parameters;
    }
    EXPECT_EQ(composeCommandLine("/usr/bin/orvex", "-xImport"), "\"/usr/bin/orvex\" -xImport");
}

TEST(ScheduledTask, SystemdUnitsRunTheCommandDailyAndWakeForSleepingRuns)
{
    // The time is {hour, minute}, and {4, 5} has to come out zero-padded as 04:05. The path holds
    // a blank, so without the quotes systemd would read it as two words.
    const SystemdUnits units =
        composeSystemdUnits("/opt/my orvex/orvex", RunMode::Import, EndAction::Standby, "-xImport -eStandby", {4, 5});
    EXPECT_EQ(units.name, "orvex-import-only");
    EXPECT_EQ(units.service, "[Unit]\nDescription=Orvex: import the XMLTV guides\n\n[Service]\nType=oneshot\n"
                             "ExecStart=\"/opt/my orvex/orvex\" -xImport -eStandby\nSuccessExitStatus=130 143\n");
    EXPECT_EQ(units.timer,
              "[Unit]\nDescription=Orvex: import the XMLTV guides every day at 04:05\n\n[Timer]\n"
              "OnCalendar=*-*-* 04:05:00\nPersistent=true\nWakeSystem=true\n\n[Install]\nWantedBy=timers.target\n");

    const SystemdUnits grab =
        composeSystemdUnits("/o/100%$\"x\\", RunMode::Grab, EndAction::None, "-xGrab", {23, 30}, "/srv/tv %h");
    EXPECT_EQ(grab.name, "orvex-grab");
    // Left single, %h would be replaced by systemd with the user's home folder.
    EXPECT_NE(grab.service.find("Environment=\"ORVEX_COMMON_APPDATA=/srv/tv %%h\"\n"), std::string::npos);
    EXPECT_NE(grab.service.find("ExecStart=\"/o/100%%$$\\\"x\\\\\" -xGrab\n"), std::string::npos) << grab.service;
    // A grab with no end action must not ask systemd to wake the computer, unlike the import with
    // Standby above.
    EXPECT_EQ(grab.timer.find("WakeSystem"), std::string::npos);
    EXPECT_NE(grab.timer.find("OnCalendar=*-*-* 23:30:00\n"), std::string::npos);

    // The end action alone does not decide about WakeSystem: this run has EndAction::None like the
    // grab, yet its timer needs the line.
    const SystemdUnits wake =
        composeSystemdUnits("/usr/bin/orvex", RunMode::WakeUp, EndAction::None, "-xWakeUp -t15", {6, 0});
    EXPECT_EQ(wake.name, "orvex-wake-up");
    EXPECT_NE(wake.timer.find("WakeSystem=true\n"), std::string::npos);

    // The nightly grab and import has the name of the units the package ships and the README names.
    EXPECT_EQ(
        composeSystemdUnits("/usr/bin/orvex", RunMode::GrabThenImport, EndAction::None, "-xGrabThenImport", {4, 30})
            .name,
        "orvex-import");
}

TEST(ScheduledTask, CrontabLinesQuoteForTheShellAndEscapePercent)
{
    // Crontab fields start with the minute, so {4, 30} turns into "30 4".
    EXPECT_EQ(composeCrontabLine("/usr/bin/orvex", "-xGrabThenImport -eStandby", {4, 30}).text,
              "30 4 * * * '/usr/bin/orvex' -xGrabThenImport -eStandby");
    // A single quote cannot be escaped inside single quotes, so the text is closed, \' is added
    // and the quotes open again. The % needs a backslash because cron would otherwise end the
    // command there and pass the rest as input.
    EXPECT_EQ(composeCrontabLine("/home/o'b/50%/orvex", "-xImport", {0, 0}, "/srv/tv").text,
              "0 0 * * * ORVEX_COMMON_APPDATA='/srv/tv' '/home/o'\\''b/50\\%/orvex' -xImport");
    // cron reaches the TV application only through the session bus in the user's runtime folder.
    EXPECT_EQ(composeCrontabLine("/usr/bin/orvex", "-xImport", {4, 30}, "", "/run/user/1000").text,
              "30 4 * * * XDG_RUNTIME_DIR='/run/user/1000' "
              "DBUS_SESSION_BUS_ADDRESS='unix:path=/run/user/1000/bus' '/usr/bin/orvex' -xImport");
}

// What cron's shell and systemd read back from the lines is exactly what went in, whatever the paths hold.
TEST(ScheduledTask, PathsComeBackExactlyFromCronAndSystemd)
{
    // Each path tries something that one of the readers could change: blanks, backslashes before a
    // %, command substitution, quotes, wildcards, specifiers, variables and a letter outside
    // ASCII.
    for (const std::string program :
         {"/usr/bin/orvex", "/opt/my orvex/orvex", "/o/50%/x", "/o/a\\%b", "/o/a\\\\%b", "/o/%%\\\\", "/o/'%'/x",
          "/o/$(reboot)/`id`;x", "/o/\"q\"/x\\", "/o/#~*?[/x", "/o/%h%n$HOME", "/o/caf\u00e9"}) {
        const std::string data = program + "-data";
        // The runtime folder is used twice in different forms. XDG_RUNTIME_DIR keeps it as it is,
        // but a D-Bus address needs percent encoding, so the blank becomes %20 and the % becomes
        // %25, which turns "10 0%" into "10%200%25".
        const CrontabLine line = composeCrontabLine(program, "-xWakeUp -t15", {4, 30}, data, "/run/user/10 0%");
        ASSERT_EQ(line.error, "") << program;
        // No result means the line could not be split into words, so the test stops here before it
        // reads through an empty value.
        const auto words = test::cronCommandWords(line.text);
        ASSERT_TRUE(words) << line.text;
        EXPECT_EQ(*words, (std::vector<std::string>{"XDG_RUNTIME_DIR=/run/user/10 0%",
                                                    "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/10%200%25/bus",
                                                    "ORVEX_COMMON_APPDATA=" + data, program, "-xWakeUp", "-t15"}))
            << line.text;

        const SystemdUnits units =
            composeSystemdUnits(program, RunMode::WakeUp, EndAction::None, "-xWakeUp -t15", {4, 30}, data);
        ASSERT_EQ(units.error, "") << program;
        std::vector<std::string> lines;
        std::istringstream in(units.service);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        // With a data folder the service has eight lines, counting the blank one: Environment is
        // at index 5 and ExecStart at index 6. The fixed indexes below rely on this layout.
        ASSERT_EQ(lines.size(), 8u) << units.service;
        ASSERT_EQ(lines[5].rfind("Environment=", 0), 0u);
        ASSERT_EQ(lines[6].rfind("ExecStart=", 0), 0u);
        // The offsets 12 and 10 skip "Environment=" and "ExecStart=". The flag differs because
        // systemd substitutes $ variables in ExecStart but not in Environment.
        EXPECT_EQ(test::systemdWords(lines[5].substr(12), false),
                  std::optional(std::vector<std::string>{"ORVEX_COMMON_APPDATA=" + data}));
        EXPECT_EQ(test::systemdWords(lines[6].substr(10), true),
                  std::optional(std::vector<std::string>{program, "-xWakeUp", "-t15"}));
    }
}

TEST(ScheduledTask, TextsThatCannotBeScheduledAreRefusedWithTheReason)
{
    struct Case {
        std::string program, parameters, data, error;
    };
    const std::vector<Case> cases{
        {"/opt/a\nExecStartPre=/bin/sh/orvex", "-xImport", "",
         "The program path \"/opt/a\\nExecStartPre=/bin/sh/orvex\" holds a control character (such as a line "
         "break), which a scheduled run cannot be given."},
        {"/usr/bin/orvex", "-xImport", "/srv/tv\r[Globals]",
         "The data folder \"/srv/tv\\r[Globals]\" holds a control character (such as a line break), which a "
         "scheduled run cannot be given."},
        {"/o/\t\x01\x7f/orvex", "-xImport", "",
         "The program path \"/o/\\t\\x01\\x7F/orvex\" holds a control character (such as a line break), which a "
         "scheduled run cannot be given."},
        {"/o/next\u0085line", "-xImport", "",
         "The program path \"/o/next\\u0085line\" holds a control character (such as a line break), which a "
         "scheduled run cannot be given."},
        {"/o/\xff/orvex", "-xImport", "",
         "The program path holds bytes that are not UTF-8 text, which a scheduled run cannot be given."},
        {"orvex", "-xImport", "", "The program path \"orvex\" is not an absolute path."},
        {"/usr/bin/orvex", "-xImport", "tv/data", "The data folder \"tv/data\" is not an absolute path."},
        {"/usr/bin/orvex", "-xImport\n-eStandby", "",
         "The parameters \"-xImport\\n-eStandby\" hold a character other than letters, digits, \"-\" and blanks."},
        {"/usr/bin/orvex", "-xImport; reboot", "",
         "The parameters \"-xImport; reboot\" hold a character other than letters, digits, \"-\" and blanks."},
    };
    for (const Case& c : cases) {
        // The check and both composers must give the same reason, so a caller may ask beforehand
        // or just compose and look at the error.
        EXPECT_EQ(scheduledRunProblem(c.program, c.parameters, c.data), c.error);
        const SystemdUnits units =
            composeSystemdUnits(c.program, RunMode::Import, EndAction::None, c.parameters, {4, 0}, c.data);
        EXPECT_EQ(units.error, c.error);
        // Joining the two texts proves with one comparison that both are empty, so no half-made
        // unit is left to be written.
        EXPECT_EQ(units.service + units.timer, "");
        const CrontabLine line = composeCrontabLine(c.program, c.parameters, {4, 0}, c.data);
        EXPECT_EQ(line.error, c.error);
        EXPECT_EQ(line.text, "");
    }
    // The runtime folder is not among the arguments of scheduledRunProblem, so its check shows
    // only through the crontab line.
    EXPECT_EQ(composeCrontabLine("/usr/bin/orvex", "-xImport", {4, 0}, "", "/run/user/1\n").error,
              "The runtime folder \"/run/user/1\\n\" holds a control character (such as a line break), which a "
              "scheduled run cannot be given.");
}

TEST(ScheduledTask, UnitFilesAreWrittenButNotReplacedUnasked)
{
    test::TempDir dir;
    // Nothing below the temporary folder exists yet, so the first write also has to create the
    // three nested folders.
    const std::string folder = dir.path() + "config/systemd/user/";
    SystemdUnits units{"orvex-import", "service 1\n", "timer 1\n", ""};
    std::string error;
    ASSERT_EQ(writeSystemdUnits(folder, units, false, &error), UnitWriteResult::Written) << error;
    EXPECT_EQ(dir.read("config/systemd/user/orvex-import.service"), "service 1\n");
    EXPECT_EQ(dir.read("config/systemd/user/orvex-import.timer"), "timer 1\n");

    units.service = "service 2\n";
    units.timer = "timer 2\n";
    // Without permission to replace, the files keep their old content and the caller is told
    // Exists, not Failed.
    EXPECT_EQ(writeSystemdUnits(folder, units, false), UnitWriteResult::Exists);
    EXPECT_EQ(dir.read("config/systemd/user/orvex-import.service"), "service 1\n");
    std::filesystem::remove(folder + "orvex-import.service");
    // The link points to a file that does not exist. A check that follows links would find nothing
    // here, but the name is taken all the same.
    std::filesystem::create_symlink(dir.path() + "elsewhere", folder + "orvex-import.service");
    EXPECT_EQ(writeSystemdUnits(folder, units, false), UnitWriteResult::Exists);

    // Replacing has to put a new file in place of the link. Writing through it would create
    // "elsewhere", which the check below rules out.
    ASSERT_EQ(writeSystemdUnits(folder, units, true), UnitWriteResult::Written);
    EXPECT_EQ(dir.read("config/systemd/user/orvex-import.timer"), "timer 2\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "elsewhere"));

    // A plain file stands where a parent folder is needed, so even a permitted replacement fails,
    // and the error has to name the folder.
    dir.write("file", "x");
    EXPECT_EQ(writeSystemdUnits(dir.path() + "file/user/", units, true, &error), UnitWriteResult::Failed);
    EXPECT_NE(error.find(dir.path() + "file/user/"), std::string::npos) << error;
}

} // namespace
} // namespace orvex
