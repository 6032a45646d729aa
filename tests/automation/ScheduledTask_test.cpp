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
    struct TCase {
        TRunMode mode;
        TEndAction action;
        const char* minutes;
        const char* parameters;
        bool invalid;
    };
    const TCase cases[] = {
        {TRunMode::GrabThenImport, TEndAction::None, "60", "-xGrabThenImport", false},
        {TRunMode::Import, TEndAction::Standby, "60", "-xImport -eStandby", false},
        {TRunMode::Grab, TEndAction::Hibernate, "x", "-xGrab -eHibernate", false},
        {TRunMode::WakeUp, TEndAction::Hibernate, "90", "-xWakeUp -eHibernate -t90", false},
        {TRunMode::WakeUp, TEndAction::None, " 15 ", "-xWakeUp -t15", false},
        {TRunMode::WakeUp, TEndAction::Standby, "", "-xWakeUp -eStandby -t60", false},
        {TRunMode::WakeUp, TEndAction::None, "0", "-xWakeUp -t60", true},
        {TRunMode::WakeUp, TEndAction::None, "-5", "-xWakeUp -t60", true},
        {TRunMode::WakeUp, TEndAction::Standby, "1.5", "-xWakeUp -eStandby -t60", true},
    };
    for (const TCase& c : cases) {
        const TTaskParameters p = ComposeTaskParameters(c.mode, c.action, c.minutes);
        EXPECT_EQ(p.Parameters, c.parameters) << c.minutes;
        EXPECT_EQ(p.MinutesInvalid, c.invalid) << c.parameters;
    }
    EXPECT_EQ(ComposeCommandLine("/usr/bin/orvex", "-xImport"), "\"/usr/bin/orvex\" -xImport");
}

TEST(ScheduledTask, SystemdUnitsRunTheCommandDailyAndWakeForSleepingRuns)
{
    const TSystemdUnits units =
        ComposeSystemdUnits("/opt/my orvex/orvex", TRunMode::Import, TEndAction::Standby, "-xImport -eStandby", {4, 5});
    EXPECT_EQ(units.Name, "orvex-import-only");
    EXPECT_EQ(units.Service, "[Unit]\nDescription=Orvex: import the XMLTV guides\n\n[Service]\nType=oneshot\n"
                             "ExecStart=\"/opt/my orvex/orvex\" -xImport -eStandby\nSuccessExitStatus=130 143\n");
    EXPECT_EQ(units.Timer,
              "[Unit]\nDescription=Orvex: import the XMLTV guides every day at 04:05\n\n[Timer]\n"
              "OnCalendar=*-*-* 04:05:00\nPersistent=true\nWakeSystem=true\n\n[Install]\nWantedBy=timers.target\n");

    const TSystemdUnits grab =
        ComposeSystemdUnits("/o/100%$\"x\\", TRunMode::Grab, TEndAction::None, "-xGrab", {23, 30}, "/srv/tv %h");
    EXPECT_EQ(grab.Name, "orvex-grab");
    EXPECT_NE(grab.Service.find("Environment=\"ORVEX_COMMON_APPDATA=/srv/tv %%h\"\n"), std::string::npos);
    EXPECT_NE(grab.Service.find("ExecStart=\"/o/100%%$$\\\"x\\\\\" -xGrab\n"), std::string::npos) << grab.Service;
    EXPECT_EQ(grab.Timer.find("WakeSystem"), std::string::npos);
    EXPECT_NE(grab.Timer.find("OnCalendar=*-*-* 23:30:00\n"), std::string::npos);

    const TSystemdUnits wake =
        ComposeSystemdUnits("/usr/bin/orvex", TRunMode::WakeUp, TEndAction::None, "-xWakeUp -t15", {6, 0});
    EXPECT_EQ(wake.Name, "orvex-wake-up");
    EXPECT_NE(wake.Timer.find("WakeSystem=true\n"), std::string::npos);

    // The nightly grab and import has the name of the units the package ships and the README names.
    EXPECT_EQ(
        ComposeSystemdUnits("/usr/bin/orvex", TRunMode::GrabThenImport, TEndAction::None, "-xGrabThenImport", {4, 30})
            .Name,
        "orvex-import");
}

TEST(ScheduledTask, CrontabLinesQuoteForTheShellAndEscapePercent)
{
    EXPECT_EQ(ComposeCrontabLine("/usr/bin/orvex", "-xGrabThenImport -eStandby", {4, 30}).text,
              "30 4 * * * '/usr/bin/orvex' -xGrabThenImport -eStandby");
    EXPECT_EQ(ComposeCrontabLine("/home/o'b/50%/orvex", "-xImport", {0, 0}, "/srv/tv").text,
              "0 0 * * * ORVEX_COMMON_APPDATA='/srv/tv' '/home/o'\\''b/50\\%/orvex' -xImport");
    // cron reaches the TV application only through the session bus in the user's runtime folder.
    EXPECT_EQ(ComposeCrontabLine("/usr/bin/orvex", "-xImport", {4, 30}, "", "/run/user/1000").text,
              "30 4 * * * XDG_RUNTIME_DIR='/run/user/1000' "
              "DBUS_SESSION_BUS_ADDRESS='unix:path=/run/user/1000/bus' '/usr/bin/orvex' -xImport");
}

// What cron's shell and systemd read back from the lines is exactly what went in, whatever the paths hold.
TEST(ScheduledTask, PathsComeBackExactlyFromCronAndSystemd)
{
    for (const std::string program :
         {"/usr/bin/orvex", "/opt/my orvex/orvex", "/o/50%/x", "/o/a\\%b", "/o/a\\\\%b", "/o/%%\\\\", "/o/'%'/x",
          "/o/$(reboot)/`id`;x", "/o/\"q\"/x\\", "/o/#~*?[/x", "/o/%h%n$HOME", "/o/caf\u00e9"}) {
        const std::string data = program + "-data";
        const CrontabLine line = ComposeCrontabLine(program, "-xWakeUp -t15", {4, 30}, data, "/run/user/10 0%");
        ASSERT_EQ(line.error, "") << program;
        const auto words = test::CronCommandWords(line.text);
        ASSERT_TRUE(words) << line.text;
        EXPECT_EQ(*words, (std::vector<std::string>{"XDG_RUNTIME_DIR=/run/user/10 0%",
                                                    "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/10%200%25/bus",
                                                    "ORVEX_COMMON_APPDATA=" + data, program, "-xWakeUp", "-t15"}))
            << line.text;

        const TSystemdUnits units =
            ComposeSystemdUnits(program, TRunMode::WakeUp, TEndAction::None, "-xWakeUp -t15", {4, 30}, data);
        ASSERT_EQ(units.Error, "") << program;
        std::vector<std::string> lines;
        std::istringstream in(units.Service);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        ASSERT_EQ(lines.size(), 8u) << units.Service;
        ASSERT_EQ(lines[5].rfind("Environment=", 0), 0u);
        ASSERT_EQ(lines[6].rfind("ExecStart=", 0), 0u);
        EXPECT_EQ(test::SystemdWords(lines[5].substr(12), false),
                  std::optional(std::vector<std::string>{"ORVEX_COMMON_APPDATA=" + data}));
        EXPECT_EQ(test::SystemdWords(lines[6].substr(10), true),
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
         "The program path \"/o/\\t\\x01\\x7f/orvex\" holds a control character (such as a line break), which a "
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
        EXPECT_EQ(ScheduledRunProblem(c.program, c.parameters, c.data), c.error);
        const TSystemdUnits units =
            ComposeSystemdUnits(c.program, TRunMode::Import, TEndAction::None, c.parameters, {4, 0}, c.data);
        EXPECT_EQ(units.Error, c.error);
        EXPECT_EQ(units.Service + units.Timer, "");
        const CrontabLine line = ComposeCrontabLine(c.program, c.parameters, {4, 0}, c.data);
        EXPECT_EQ(line.error, c.error);
        EXPECT_EQ(line.text, "");
    }
    EXPECT_EQ(ComposeCrontabLine("/usr/bin/orvex", "-xImport", {4, 0}, "", "/run/user/1\n").error,
              "The runtime folder \"/run/user/1\\n\" holds a control character (such as a line break), which a "
              "scheduled run cannot be given.");
}

TEST(ScheduledTask, UnitFilesAreWrittenButNotReplacedUnasked)
{
    test::TTempDir dir;
    const std::string folder = dir.Path() + "config/systemd/user/";
    TSystemdUnits units{"orvex-import", "service 1\n", "timer 1\n", ""};
    std::string error;
    ASSERT_EQ(WriteSystemdUnits(folder, units, false, &error), TUnitWriteResult::Written) << error;
    EXPECT_EQ(dir.Read("config/systemd/user/orvex-import.service"), "service 1\n");
    EXPECT_EQ(dir.Read("config/systemd/user/orvex-import.timer"), "timer 1\n");

    units.Service = "service 2\n";
    units.Timer = "timer 2\n";
    EXPECT_EQ(WriteSystemdUnits(folder, units, false), TUnitWriteResult::Exists);
    EXPECT_EQ(dir.Read("config/systemd/user/orvex-import.service"), "service 1\n");
    std::filesystem::remove(folder + "orvex-import.service");
    std::filesystem::create_symlink(dir.Path() + "elsewhere", folder + "orvex-import.service");
    EXPECT_EQ(WriteSystemdUnits(folder, units, false), TUnitWriteResult::Exists);

    ASSERT_EQ(WriteSystemdUnits(folder, units, true), TUnitWriteResult::Written);
    EXPECT_EQ(dir.Read("config/systemd/user/orvex-import.timer"), "timer 2\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "elsewhere"));

    dir.Write("file", "x");
    EXPECT_EQ(WriteSystemdUnits(dir.Path() + "file/user/", units, true, &error), TUnitWriteResult::Failed);
    EXPECT_NE(error.find(dir.Path() + "file/user/"), std::string::npos) << error;
}

} // namespace
} // namespace orvex
