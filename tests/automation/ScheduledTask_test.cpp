/*
 * Checks the texts that let the system start Orvex at a set time, and the writing of unit files to
 * disk. ComposeTaskParameters turns a run mode, an end action and the minutes into command-line
 * parameters; the command line, systemd and crontab functions take such parameters as a ready
 * string and add the program path with the quoting their reader needs. These functions are judged
 * by their returned text, while WriteSystemdUnits works in a temporary folder.
 */
#include "automation/ScheduledTask.h"

#include <gtest/gtest.h>

#include <filesystem>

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
    // The minutes count for WakeUp alone, so "x" with Grab is not reported. For WakeUp, blanks
    // around the number are ignored and an empty text means 60. "0", "-5" and "1.5" also give 60,
    // but set MinutesInvalid so that the caller can tell.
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
    // The time {4, 5} is padded to two digits, giving 04:05 in the description and 04:05:00 in
    // OnCalendar.
    const TSystemdUnits units =
        ComposeSystemdUnits("/opt/my orvex/orvex", TRunMode::Import, TEndAction::Standby, "-xImport -eStandby", {4, 5});
    EXPECT_EQ(units.Name, "orvex-import");
    EXPECT_EQ(units.Service, "[Unit]\nDescription=Orvex: import the XMLTV guides\n\n[Service]\nType=oneshot\n"
                             "ExecStart=\"/opt/my orvex/orvex\" -xImport -eStandby\n");
    EXPECT_EQ(units.Timer, "[Unit]\nDescription=Orvex: import the XMLTV guides every day at 04:05\n\n[Timer]\n"
                           "OnCalendar=*-*-* 04:05:00\nWakeSystem=true\n\n[Install]\nWantedBy=timers.target\n");

    const TSystemdUnits grab =
        ComposeSystemdUnits("/o/100%$\"x\\", TRunMode::Grab, TEndAction::None, "-xGrab", {23, 30}, "/srv/tv %h");
    EXPECT_EQ(grab.Name, "orvex-grab");
    EXPECT_NE(grab.Service.find("Environment=\"ORVEX_COMMON_APPDATA=/srv/tv %%h\"\n"), std::string::npos);
    EXPECT_NE(grab.Service.find("ExecStart=\"/o/100%%$$\\\"x\\\\\" -xGrab\n"), std::string::npos) << grab.Service;
    // A grab without an end action does not wake the computer. The import above does so with
    // Standby, and the wake-up below does so even without an end action.
    EXPECT_EQ(grab.Timer.find("WakeSystem"), std::string::npos);
    EXPECT_NE(grab.Timer.find("OnCalendar=*-*-* 23:30:00\n"), std::string::npos);

    const TSystemdUnits wake =
        ComposeSystemdUnits("/usr/bin/orvex", TRunMode::WakeUp, TEndAction::None, "-xWakeUp -t15", {6, 0});
    EXPECT_EQ(wake.Name, "orvex-wake-up");
    EXPECT_NE(wake.Timer.find("WakeSystem=true\n"), std::string::npos);
}

TEST(ScheduledTask, CrontabLinesQuoteForTheShellAndEscapePercent)
{
    // A crontab line puts the minute before the hour, so {4, 30} becomes "30 4".
    EXPECT_EQ(ComposeCrontabLine("/usr/bin/orvex", "-xGrabThenImport -eStandby", {4, 30}),
              "30 4 * * * '/usr/bin/orvex' -xGrabThenImport -eStandby");
    // A quote inside single quotes is written as '\'': close, escaped quote, open again. cron
    // reads a bare % as a line break even inside quotes, hence the backslash before it.
    EXPECT_EQ(ComposeCrontabLine("/home/o'b/50%/orvex", "-xImport", {0, 0}, "/srv/tv"),
              "0 0 * * * ORVEX_COMMON_APPDATA='/srv/tv' '/home/o'\\''b/50\\%/orvex' -xImport");
}

TEST(ScheduledTask, UnitFilesAreWrittenButNotReplacedUnasked)
{
    test::TTempDir dir;
    const std::string folder = dir.Path() + "config/systemd/user/";
    TSystemdUnits units{"orvex-import", "service 1\n", "timer 1\n"};
    std::string error;
    // The folder does not exist yet, so this call also has to create the whole path.
    ASSERT_EQ(WriteSystemdUnits(folder, units, false, &error), TUnitWriteResult::Written) << error;
    EXPECT_EQ(dir.Read("config/systemd/user/orvex-import.service"), "service 1\n");
    EXPECT_EQ(dir.Read("config/systemd/user/orvex-import.timer"), "timer 1\n");

    units.Service = "service 2\n";
    units.Timer = "timer 2\n";
    EXPECT_EQ(WriteSystemdUnits(folder, units, false), TUnitWriteResult::Exists);
    EXPECT_EQ(dir.Read("config/systemd/user/orvex-import.service"), "service 1\n");
    // The link points to nothing, so a check that follows links would find the name free. It must
    // count as taken all the same.
    std::filesystem::remove(folder + "orvex-import.service");
    std::filesystem::create_symlink(dir.Path() + "elsewhere", folder + "orvex-import.service");
    EXPECT_EQ(WriteSystemdUnits(folder, units, false), TUnitWriteResult::Exists);

    ASSERT_EQ(WriteSystemdUnits(folder, units, true), TUnitWriteResult::Written);
    EXPECT_EQ(dir.Read("config/systemd/user/orvex-import.timer"), "timer 2\n");
    // Replacing must put a file in the place of the link. Writing through the link would have
    // created "elsewhere".
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "elsewhere"));

    // A plain file stands where a parent folder is needed, so the folder cannot be created and the
    // error must name it.
    dir.Write("file", "x");
    EXPECT_EQ(WriteSystemdUnits(dir.Path() + "file/user/", units, true, &error), TUnitWriteResult::Failed);
    EXPECT_NE(error.find(dir.Path() + "file/user/"), std::string::npos) << error;
}

} // namespace
} // namespace orvex
