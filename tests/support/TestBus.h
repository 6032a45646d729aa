#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvex::test {

// A private D-Bus session bus: a dbus-daemon child whose address is DBUS_SESSION_BUS_ADDRESS of this process (and
// so of every process it starts) while the object lives. Destruction stops the daemon and restores the old value.
class TTestBus {
public:
    // Throws std::runtime_error when dbus-daemon does not start.
    TTestBus();
    ~TTestBus();
    TTestBus(const TTestBus&) = delete;
    TTestBus& operator=(const TTestBus&) = delete;

    const std::string& Address() const { return FAddress; }

private:
    pid_t FPid = -1;
    std::string FAddress;
    std::optional<std::string> FPreviousAddress;
};

// A program started for a test with the current environment. Destruction sends SIGTERM, and SIGKILL when it has not
// ended within a few seconds, then reaps it.
class TTestProcess {
public:
    // Throws std::runtime_error when the program cannot be started.
    TTestProcess(const std::string& program, const std::vector<std::string>& args);
    ~TTestProcess();
    TTestProcess(const TTestProcess&) = delete;
    TTestProcess& operator=(const TTestProcess&) = delete;

    pid_t Pid() const { return FPid; }
    bool Running();
    void Signal(int signal);
    // The exit code (128 + signal number after a signal) once it has ended, nullopt when still running at timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

private:
    pid_t FPid = -1;
    std::optional<int> FExitCode;
};

// Whether name has an owner on the current session bus; false when there is no bus.
bool BusNameHasOwner(const std::string& name);
// Polls until name has (owned) or lacks (!owned) an owner; false at timeout.
bool WaitForBusName(const std::string& name, bool owned, std::chrono::milliseconds timeout);

// The record file of the DVBViewer stand-in, parsed: one entry per line, the kind and the fields in order with
// their values unescaped.
struct TStandinRecordLine {
    std::string Kind;
    std::vector<std::pair<std::string, std::string>> Fields;
    // The value of the first field of that name, empty when it has none.
    std::string Get(const std::string& name) const;
};
std::vector<TStandinRecordLine> ReadStandinRecord(const std::string& dataFolder);

// build/bin/dvbviewer-standin on the current session bus with its data folder; started and awaited until it owns
// org.orvex.DVBViewer.
class TDVBViewerStandin {
public:
    static std::string ProgramFile();
    // Throws std::runtime_error when it does not come up within ten seconds.
    explicit TDVBViewerStandin(std::string dataFolder, const std::vector<std::string>& extraArgs = {});

    TTestProcess& Process() { return FProcess; }
    const std::string& DataFolder() const { return FDataFolder; }
    std::vector<TStandinRecordLine> Record() const { return ReadStandinRecord(FDataFolder); }
    // The record lines of one kind, in order.
    std::vector<TStandinRecordLine> Record(const std::string& kind) const;

private:
    std::string FDataFolder;
    TTestProcess FProcess;
};

} // namespace orvex::test
