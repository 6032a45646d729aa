#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvex {

enum class TRunMode : std::uint8_t { SetUp = 0, GrabThenImport = 1, Import = 2, Grab = 3, WakeUp = 4 };
enum class TEndAction : std::uint8_t { None = 0, Standby = 1, Hibernate = 2 };

// What this start of the program does, set once by the command line.
struct TRunState {
    TRunMode RunMode = TRunMode::SetUp;
    TEndAction EndAction = TEndAction::None;
    int WakeUpMinutes = 0;
    bool SilentMode = false;
};

TRunState& RunState();
inline bool SilentMode()
{
    return RunState().SilentMode;
}

// Names as accepted on the command line and written to the LOG; the empty text for an unknown value.
std::string RunModeName(TRunMode mode);
std::string EndActionName(TEndAction action);

// 1-based index of the first argument starting with "-" + letter, or 0.
int FindSwitch(const std::vector<std::string>& args, char letter);
// Parses the arguments after the program path into state; returns whether the command line is valid.
// Values recognised before a failing step keep their values.
bool ParseCommandLine(const std::vector<std::string>& args, TRunState& state);

} // namespace orvex
