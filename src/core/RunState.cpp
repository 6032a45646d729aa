/*
 * Parses the command line into a RunState and converts run modes and end actions back to their
 * names. Both directions use the same two name tables, where the position of a name is the number
 * of its enumerator. The process-wide state is one object reached through runState, while
 * parseCommandLine fills whichever state it is given.
 */
#include "core/RunState.h"

#include <array>

#include "core/StrStrings.h"

namespace orvex {

namespace {

// The order must follow RunMode, because positions are cast to the enum and back: "Import" at 2 is
// RunMode::Import.
constexpr std::array<const char*, 5> kRunModeNames = {"SetUp", "GrabThenImport", "Import", "Grab", "WakeUp"};
constexpr std::array<const char*, 3> kEndActionNames = {"None", "Standby", "Hibernate"};

template <size_t N> int indexOfName(const std::array<const char*, N>& names, const std::string& value)
{
    for (size_t i = 0; i < N; ++i)
        if (sameText(value, names[i]))
            return static_cast<int>(i);
    return -1;
}

} // namespace

RunState& runState()
{
    static RunState state;
    return state;
}

std::string runModeName(RunMode mode)
{
    const auto i = static_cast<size_t>(mode);
    return i < kRunModeNames.size() ? kRunModeNames[i] : "";
}

std::string endActionName(EndAction action)
{
    const auto i = static_cast<size_t>(action);
    return i < kEndActionNames.size() ? kEndActionNames[i] : "";
}

int findSwitch(const std::vector<std::string>& args, char letter)
{
    // The result is i + 1 so that 0 can mean absent. The letter must match in case, and the first
    // match wins.
    for (size_t i = 0; i < args.size(); ++i)
        if (args[i].size() >= 2 && args[i][0] == '-' && args[i][1] == letter)
            return static_cast<int>(i + 1);
    return 0;
}

bool parseCommandLine(const std::vector<std::string>& args, RunState& state)
{
    if (args.empty()) {
        state.runMode = RunMode::SetUp;
        return true;
    }
    // Undoes the 1-based index and drops the dash and letter, so "-eStandby" gives "Standby". The
    // index must not be 0.
    auto valueOf = [&](int index) { return args[static_cast<size_t>(index - 1)].substr(2); };

    const int x = findSwitch(args, 'x');
    if (x == 0)
        return false;
    const int mode = indexOfName(kRunModeNames, valueOf(x));
    if (mode < 0)
        return false;
    state.runMode = static_cast<RunMode>(mode);
    if (state.runMode == RunMode::SetUp)
        return true;

    // Leaving out the switch is valid and means None, but an unknown action name makes the whole
    // command line invalid.
    if (const int e = findSwitch(args, 'e'); e != 0) {
        const int action = indexOfName(kEndActionNames, valueOf(e));
        if (action < 0)
            return false;
        state.endAction = static_cast<EndAction>(action);
    } else {
        state.endAction = EndAction::None;
    }
    if (state.runMode != RunMode::WakeUp)
        return true;

    // Only WakeUp gets this far, and it requires the switch: "-t30" sets 30. Parsing into a local
    // keeps the old wakeUpMinutes on failure.
    const int t = findSwitch(args, 't');
    int minutes = 0;
    if (t == 0 || !tryStrToInt(valueOf(t), minutes))
        return false;
    state.wakeUpMinutes = minutes;
    return true;
}

} // namespace orvex
