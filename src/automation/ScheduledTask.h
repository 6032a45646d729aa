#pragma once

#include <string>

#include "core/RunState.h"

namespace orvex {

// The parameters of a silent run as the task builder composes them.
struct TaskParameters {
    std::string parameters;
    // A wake-up run whose minutes text is not an integer of at least 1; the parameters then carry -t60.
    bool minutesInvalid = false;
};

// "-x" + run mode, " -e" + end action unless None, and for WakeUp " -t" + minutes (60 for an empty text).
TaskParameters composeTaskParameters(RunMode runMode, EndAction endAction, const std::string& minutesText);
// A quote, the program, a quote, a blank, the parameters.
std::string composeCommandLine(const std::string& program, const std::string& parameters);

// A time of day for a daily scheduled run.
struct DailyTime {
    int hour = 4;
    int minute = 0;
};

// Empty when the program path, the parameters and the data folder can be written into a unit file or a crontab
// line; otherwise the reason, for the user. Both paths must be absolute UTF-8 text without control characters
// (a line break would start a new setting or a second crontab line); the parameters are blank-separated words
// of letters, digits and "-", as the task builder composes them. An empty data folder is not checked.
std::string scheduledRunProblem(const std::string& program, const std::string& parameters,
                                const std::string& dataFolderRoot);

// A systemd user service that runs the silent run once, and the timer that starts it every day.
struct SystemdUnits {
    std::string name; // "orvex-import": the service is Name + ".service", the timer Name + ".timer"
    std::string service;
    std::string timer;
    std::string error; // not empty: ScheduledRunProblem refused the input, Service and Timer are empty
};

// The name of the units for a run mode: "orvex-import" for grab then import (the name of the units the package
// ships, which a user's own units of that name replace), "orvex-import-only", "orvex-grab", "orvex-wake-up".
std::string systemdUnitName(RunMode runMode);

// dataFolderRoot, when not empty, is passed to the run as ORVEX_COMMON_APPDATA so it uses the same data folder.
// The timer catches up a run missed while the computer was off, and wakes the computer for wake-up runs and for
// runs that end in standby or hibernation.
SystemdUnits composeSystemdUnits(const std::string& program, RunMode runMode, EndAction endAction,
                                 const std::string& parameters, DailyTime time, const std::string& dataFolderRoot = {});

struct CrontabLine {
    std::string text;
    std::string error; // not empty: the input was refused (ScheduledRunProblem), text is empty
};

// One crontab line that starts the run every day at time. cron gives a job neither the session bus nor the
// runtime folder, so the line sets XDG_RUNTIME_DIR to runtimeFolder and DBUS_SESSION_BUS_ADDRESS to the bus in
// it (when runtimeFolder is not empty; it must be absolute and free of control characters, as the paths).
// Values are quoted for the shell and "%" is escaped for cron.
CrontabLine composeCrontabLine(const std::string& program, const std::string& parameters, DailyTime time,
                               const std::string& dataFolderRoot = {}, const std::string& runtimeFolder = {});

enum class UnitWriteResult { Written, Exists, Failed };

// Writes the two unit files into folder (created when missing). Without overwrite, an existing file of either
// name leaves both untouched and returns Exists. Failed carries the reason in error.
UnitWriteResult writeSystemdUnits(const std::string& folder, const SystemdUnits& units, bool overwrite,
                                  std::string* error = nullptr);

} // namespace orvex
