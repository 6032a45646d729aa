#pragma once

#include <string>

#include "core/RunState.h"

namespace orvex {

// The parameters of a silent run as the task builder composes them.
struct TTaskParameters {
    std::string Parameters;
    // A wake-up run whose minutes text is not an integer of at least 1; the parameters then carry -t60.
    bool MinutesInvalid = false;
};

// "-x" + run mode, " -e" + end action unless None, and for WakeUp " -t" + minutes (60 for an empty text).
TTaskParameters ComposeTaskParameters(TRunMode runMode, TEndAction endAction, const std::string& minutesText);
// A quote, the program, a quote, a blank, the parameters.
std::string ComposeCommandLine(const std::string& program, const std::string& parameters);

// A time of day for a daily scheduled run.
struct TDailyTime {
    int Hour = 4;
    int Minute = 0;
};

// A systemd user service that runs the silent run once, and the timer that starts it every day.
struct TSystemdUnits {
    std::string Name; // "orvex-import": the service is Name + ".service", the timer Name + ".timer"
    std::string Service;
    std::string Timer;
};

// dataFolderRoot, when not empty, is passed to the run as ORVEX_COMMON_APPDATA so it uses the same data folder.
// The timer wakes the computer for wake-up runs and for runs that end in standby or hibernation.
TSystemdUnits ComposeSystemdUnits(const std::string& program, TRunMode runMode, TEndAction endAction,
                                  const std::string& parameters, TDailyTime time,
                                  const std::string& dataFolderRoot = {});
// One crontab line that starts the run every day at time; program and data folder are quoted for the shell and
// "%" is escaped for cron.
std::string ComposeCrontabLine(const std::string& program, const std::string& parameters, TDailyTime time,
                               const std::string& dataFolderRoot = {});

enum class TUnitWriteResult { Written, Exists, Failed };

// Writes the two unit files into folder (created when missing). Without overwrite, an existing file of either
// name leaves both untouched and returns Exists. Failed carries the reason in error.
TUnitWriteResult WriteSystemdUnits(const std::string& folder, const TSystemdUnits& units, bool overwrite,
                                   std::string* error = nullptr);

} // namespace orvex
