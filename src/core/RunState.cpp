/*
 * Interprets the command line into one shared run state. A switch is a dash, a letter and a value
 * joined in one argument, and the switches may come in any order. The -x switch is required once
 * there are arguments, and the mode it names decides which other switches are looked at.
 */
#include "core/RunState.h"

#include <array>

#include "core/StrStrings.h"

namespace orvex {

namespace {

// The index of a name is the number of its enumerator, and the casts below rely on that, so names
// and enumerators change together.
constexpr std::array<const char*, 5> kRunModeNames = {"SetUp", "GrabThenImport", "Import", "Grab", "WakeUp"};
constexpr std::array<const char*, 3> kEndActionNames = {"None", "Standby", "Hibernate"};

template <size_t N> int IndexOfName(const std::array<const char*, N>& names, const std::string& value)
{
    for (size_t i = 0; i < N; ++i)
        if (SameText(value, names[i]))
            return static_cast<int>(i);
    return -1;
}

} // namespace

TRunState& RunState()
{
    static TRunState state;
    return state;
}

std::string RunModeName(TRunMode mode)
{
    const auto i = static_cast<size_t>(mode);
    return i < kRunModeNames.size() ? kRunModeNames[i] : "";
}

std::string EndActionName(TEndAction action)
{
    const auto i = static_cast<size_t>(action);
    return i < kEndActionNames.size() ? kEndActionNames[i] : "";
}

int FindSwitch(const std::vector<std::string>& args, char letter)
{
    // The letter is compared exactly, so "-X" is not found by 'x'. With {"-eStandby", "-xGrab"},
    // 'x' gives 2.
    for (size_t i = 0; i < args.size(); ++i)
        if (args[i].size() >= 2 && args[i][0] == '-' && args[i][1] == letter)
            return static_cast<int>(i + 1);
    return 0;
}

bool ParseCommandLine(const std::vector<std::string>& args, TRunState& state)
{
    if (args.empty()) {
        state.RunMode = TRunMode::SetUp;
        return true;
    }
    // Undoes the 1-based index and drops the dash and letter: "-xImport" gives "Import".
    auto valueOf = [&](int index) { return args[static_cast<size_t>(index - 1)].substr(2); };

    const int x = FindSwitch(args, 'x');
    if (x == 0)
        return false;
    const int mode = IndexOfName(kRunModeNames, valueOf(x));
    if (mode < 0)
        return false;
    state.RunMode = static_cast<TRunMode>(mode);
    if (state.RunMode == TRunMode::SetUp)
        return true;

    if (const int e = FindSwitch(args, 'e'); e != 0) {
        const int action = IndexOfName(kEndActionNames, valueOf(e));
        if (action < 0)
            return false;
        state.EndAction = static_cast<TEndAction>(action);
    } else {
        state.EndAction = TEndAction::None;
    }
    if (state.RunMode != TRunMode::WakeUp)
        return true;

    const int t = FindSwitch(args, 't');
    int minutes = 0;
    // WakeUp needs its minutes: a missing -t or a text such as "-t5m" rejects the command line,
    // while "-t90" gives 90.
    if (t == 0 || !TryStrToInt(valueOf(t), minutes))
        return false;
    state.WakeUpMinutes = minutes;
    return true;
}

} // namespace orvex
