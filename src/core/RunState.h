#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

enum class RunMode : std::uint8_t { SetUp = 0, GrabThenImport = 1, Import = 2, Grab = 3, WakeUp = 4 };
enum class EndAction : std::uint8_t { None = 0, Standby = 1, Hibernate = 2 };

// What this start of the program does, set once by the command line.
struct RunState {
    RunMode runMode = RunMode::SetUp;
    EndAction endAction = EndAction::None;
    int wakeUpMinutes = 0;
    bool silentMode = false;
};

RunState& runState();
inline bool silentMode()
{
    return runState().silentMode;
}

// Names as accepted on the command line and written to the LOG; the empty text for an unknown value.
std::string runModeName(RunMode mode);
std::string endActionName(EndAction action);

// 1-based index of the first argument starting with "-" + letter, or 0.
int findSwitch(const std::vector<std::string>& args, char letter);
// Parses the arguments after the program path into state; returns whether the command line is valid.
// Values recognised before a failing step keep their values.
bool parseCommandLine(const std::vector<std::string>& args, RunState& state);

} // namespace orvex
