#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "support/TempDir.h"

namespace orvex::test {

// The whole content of a file; "" when it cannot be read.
std::string slurp(const std::string& file);

// The entries of a LOG file with their time stamps taken off. An entry whose text holds line breaks is one entry,
// as it was written; a LOG that does not exist gives no entries.
std::vector<std::string> readLogEntries(const std::string& fileName);

// What one run of orvex left behind.
struct OrvexResult {
    // The exit code; nullopt when the run did not end within its time and was killed.
    std::optional<int> m_exitCode;
    std::vector<std::string> m_log;
    // Standard output and standard error together.
    std::string m_output;
    std::chrono::milliseconds m_elapsed{0};

    std::size_t count(const std::string& entry) const;
    bool has(const std::string& entry) const { return count(entry) > 0; }
    // Position of the first entry equal to entry, or -1.
    int indexOf(const std::string& entry) const;
    // Whether any entry starts with prefix.
    bool hasPrefix(const std::string& prefix) const;
};

// A program started with a chosen environment; its standard output and error go to a file. Destruction sends
// SIGTERM (SIGKILL when it does not end) and reaps it.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                 const std::string& outputFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return m_pid; }
    // The exit code, or nullopt when it still runs after timeout.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);

private:
    pid_t m_pid = -1;
    std::optional<int> m_exitCode;
};

// A program that prints the port it listens on as its first line of standard output (the loopback file server,
// recording-service-standin); stopped on destruction.
class PortServer {
public:
    // Throws std::runtime_error when no port line arrives within ten seconds.
    explicit PortServer(const std::vector<std::string>& argv);
    ~PortServer();
    PortServer(const PortServer&) = delete;
    PortServer& operator=(const PortServer&) = delete;

    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// tests/e2e/file_server.py serving folder over HTTP on loopback: missing files answer 404, a path below /slow/
// is served after a pause of one second.
class FileServer : public PortServer {
public:
    explicit FileServer(const std::string& folder);
    std::string url(const std::string& path) const;
};

// One run folder for the real orvex: <root>/Orvex/ laid out by the set-up script with the shipped files,
// <root>/dvbviewer/ for the DVBViewer stand-in, and private runtime and configuration folders. Runs orvex with
// ORVEX_COMMON_APPDATA, XDG_RUNTIME_DIR, XDG_CONFIG_HOME and TZ of its own, without a display, and with
// ORVEX_LOGIND_BUS_ADDRESS on the current session bus, so that no run can reach the machine's logind.
class OrvexRun {
public:
    OrvexRun();

    const std::string& root() const { return m_root.path(); }
    std::string dataFolder() const { return root() + "Orvex/"; }
    std::string dvbViewerFolder() const { return root() + "dvbviewer/"; }
    static std::string program(const std::string& name);

    // Writes a file into the data folder; returns its full name.
    std::string writeData(const std::string& name, const std::string& content) const;
    // Copies tests/data/e2e/<fixture> into the data folder as name; returns its full name.
    std::string copyFixture(const std::string& fixture, const std::string& name) const;
    // Writes Config.ini: [Globals] with DVBViewerFileName (the stand-in unless given), DVBViewerDataFolder and
    // ImportInto=1 (DVBViewer) unless globals names the import target, then the lines of globals, then one [JobN]
    // section per job with its lines.
    void writeConfig(const std::string& globals, const std::vector<std::string>& jobs,
                     const std::string& dvbviewerFileName = "");
    std::string configIni() const;
    // channels.dat for the stand-in and Pairings.xml in the data folder, pairing every channel of xmltvFile.
    void pairChannelsOf(const std::string& xmltvFile) const;

    // Runs orvex with args; killed after timeout.
    OrvexResult run(const std::vector<std::string>& args, std::chrono::seconds timeout = std::chrono::seconds(90));
    // The environment a run gets (also for stand-ins that should see the same folders).
    std::vector<std::string> environment() const;

private:
    TempDir m_root;
};

} // namespace orvex::test
