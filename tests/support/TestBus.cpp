#include "support/TestBus.h"

#include "support/ChildProcess.h"

#include <sdbus-c++/sdbus-c++.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace orvex::test {

namespace {

std::vector<std::string> WithProgram(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

// Undoes backslash escapes: \t, \n, \r and \x with two hex digits are decoded, and any other
// escaped character stands for itself, so a doubled backslash gives one. A lone backslash at the
// end is kept.
std::string Unescape(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 >= value.size()) {
            out += value[i];
            continue;
        }
        const char c = value[++i];
        if (c == 't')
            out += '\t';
        else if (c == 'n')
            out += '\n';
        else if (c == 'r')
            out += '\r';
        else if (c == 'x' && i + 2 < value.size()) {
            // i is at the x here, so the digits are at i + 1 and i + 2: for \x41 stoi yields 65,
            // the letter A. Digits that are not hex at all make stoi throw.
            out += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += c;
    }
    return out;
}

} // namespace

TTestBus::TTestBus()
{
    if (const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        FPreviousAddress = previous;
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the daemon; the copy that dup2 puts on its
    // standard output does not carry the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // dbus-daemon complains on standard error that it may not raise its file limit; that is of no interest here.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    try {
        FPid = SpawnProcess({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, nullptr, &actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or the read loop below would never see end of file if
    // the daemon died without printing a line.
    close(fds[1]);
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        FAddress += c;
    close(fds[0]);
    if (FAddress.empty()) {
        // The destructor does not run when a constructor throws, so the child has to be stopped
        // here.
        StopProcess(FPid);
        throw std::runtime_error("dbus-daemon printed no address");
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", FAddress.c_str(), 1);
}

TTestBus::~TTestBus()
{
    StopProcess(FPid);
    if (FPreviousAddress)
        setenv("DBUS_SESSION_BUS_ADDRESS", FPreviousAddress->c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TTestProcess::TTestProcess(const std::string& program, const std::vector<std::string>& args)
    : FPid(SpawnProcess(WithProgram(program, args), nullptr, nullptr))
{
}

TTestProcess::~TTestProcess()
{
    if (!FExitCode)
        StopProcess(FPid);
}

bool TTestProcess::Running()
{
    // A zero timeout makes this a poll; if the program has ended, its exit code is stored on the
    // way.
    return !WaitForExit(std::chrono::milliseconds(0));
}

void TTestProcess::Signal(int signal)
{
    // Once the exit code is known the pid may already belong to another process, so no signal goes
    // out.
    if (!FExitCode)
        kill(FPid, signal);
}

std::optional<int> TTestProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    if (!FExitCode)
        FExitCode = WaitForProcess(FPid, timeout);
    return FExitCode;
}

bool BusNameHasOwner(const std::string& name)
{
    try {
        // A new connection for each query follows the address that is in the environment now. It
        // also means that waiting for a name to vanish succeeds at once when there is no bus.
        auto connection = sdbus::createSessionBusConnection();
        auto bus = sdbus::createProxy(*connection, "org.freedesktop.DBus", "/org/freedesktop/DBus");
        bool owned = false;
        bus->callMethod("NameHasOwner").onInterface("org.freedesktop.DBus").withArguments(name).storeResultsTo(owned);
        return owned;
    } catch (const sdbus::Error&) {
        return false;
    }
}

bool WaitForBusName(const std::string& name, bool owned, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The state is tested before the deadline, so even a zero timeout gives one real check.
    while (BusNameHasOwner(name) != owned) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string TStandinRecordLine::Get(const std::string& name) const
{
    for (const auto& [n, v] : Fields)
        if (n == name)
            return v;
    return {};
}

// Splits each line at tabs, the first piece being the kind: "call", tab, "a=1=2", tab, "b" gives
// Kind "call" and the fields a with "1=2" and b with an empty value. Splitting comes before
// unescaping, so an escaped tab inside a value does not end its field. A file that cannot be
// opened gives an empty list.
std::vector<TStandinRecordLine> ReadStandinRecord(const std::string& dataFolder)
{
    std::vector<TStandinRecordLine> lines;
    std::ifstream in(dataFolder + "standin-record.txt");
    std::string text;
    while (std::getline(in, text)) {
        TStandinRecordLine line;
        std::size_t start = 0;
        std::size_t tab = text.find('\t');
        line.Kind = text.substr(0, tab);
        while (tab != std::string::npos) {
            start = tab + 1;
            tab = text.find('\t', start);
            const std::string field = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            const std::size_t eq = field.find('=');
            line.Fields.emplace_back(field.substr(0, eq),
                                     eq == std::string::npos ? "" : Unescape(field.substr(eq + 1)));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string TDVBViewerStandin::ProgramFile()
{
    return std::string(ORVEX_BIN_DIR) + "/dvbviewer-standin";
}

// FDataFolder is declared before FProcess and so is ready when the lambda reads it. The child gets
// the folder as the caller wrote it; the slash added afterwards is what ReadStandinRecord needs to
// join the file name.
TDVBViewerStandin::TDVBViewerStandin(std::string dataFolder, const std::vector<std::string>& extraArgs)
    : FDataFolder(std::move(dataFolder)), FProcess(ProgramFile(), [&] {
          std::vector<std::string> args{"--data", FDataFolder};
          args.insert(args.end(), extraArgs.begin(), extraArgs.end());
          return args;
      }())
{
    if (!FDataFolder.empty() && FDataFolder.back() != '/')
        FDataFolder += '/';
    // If this throws, FProcess is already built and its destructor stops the child.
    if (!WaitForBusName("org.orvex.DVBViewer", true, std::chrono::seconds(10)))
        throw std::runtime_error("dvbviewer-standin did not come up on the session bus");
}

std::vector<TStandinRecordLine> TDVBViewerStandin::Record(const std::string& kind) const
{
    std::vector<TStandinRecordLine> lines;
    for (auto& line : Record())
        if (line.Kind == kind)
            lines.push_back(std::move(line));
    return lines;
}

} // namespace orvex::test
