#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvex::test {

// A private D-Bus session bus: a dbus-daemon child whose address is DBUS_SESSION_BUS_ADDRESS of this process (and
// so of every process it starts) while the object lives. Destruction stops the daemon and restores the old value.
class TestBus {
public:
    // Throws std::runtime_error when dbus-daemon does not start.
    TestBus();
    ~TestBus();
    TestBus(const TestBus&) = delete;
    TestBus& operator=(const TestBus&) = delete;

    const std::string& address() const { return m_address; }

private:
    pid_t m_pid = -1;
    std::string m_address;
    std::optional<std::string> m_previousAddress;
};

// A program started for a test with the current environment. Destruction sends SIGTERM, and SIGKILL when it has not
// ended within a few seconds, then reaps it.
class TestProcess {
public:
    // Throws std::runtime_error when the program cannot be started.
    TestProcess(const std::string& program, const std::vector<std::string>& args);
    ~TestProcess();
    TestProcess(const TestProcess&) = delete;
    TestProcess& operator=(const TestProcess&) = delete;

    pid_t pid() const { return m_pid; }
    bool running();
    void signal(int signal);
    // The exit code (128 + signal number after a signal) once it has ended, nullopt when still running at timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

private:
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
};

// Whether name has an owner on the current session bus; false when there is no bus.
bool busNameHasOwner(const std::string& name);
// Polls until name has (owned) or lacks (!owned) an owner; false at timeout.
bool waitForBusName(const std::string& name, bool owned, std::chrono::milliseconds timeout);

// The record file of the DVBViewer stand-in, parsed: one entry per line, the kind and the fields in order with
// their values unescaped.
struct StandinRecordLine {
    std::string m_kind;
    std::vector<std::pair<std::string, std::string>> m_fields;
    // The value of the first field of that name, empty when it has none.
    std::string get(const std::string& name) const;
};
std::vector<StandinRecordLine> readStandinRecord(const std::string& dataFolder);

// build/bin/dvbviewer-standin on the current session bus with its data folder; started and awaited until it owns
// org.orvex.DVBViewer.
class DVBViewerStandin {
public:
    static std::string programFile();
    // Throws std::runtime_error when it does not come up within ten seconds.
    explicit DVBViewerStandin(std::string dataFolder, const std::vector<std::string>& extraArgs = {});

    TestProcess& process() { return m_process; }
    const std::string& dataFolder() const { return m_dataFolder; }
    std::vector<StandinRecordLine> record() const { return readStandinRecord(m_dataFolder); }
    // The record lines of one kind, in order.
    std::vector<StandinRecordLine> record(const std::string& kind) const;

private:
    std::string m_dataFolder;
    TestProcess m_process;
};

} // namespace orvex::test
