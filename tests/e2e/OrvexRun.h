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
std::string Slurp(const std::string& file);

// The entries of a LOG file with their time stamps taken off. An entry whose text holds line breaks is one entry,
// as it was written; a LOG that does not exist gives no entries.
std::vector<std::string> ReadLogEntries(const std::string& fileName);

// What one run of orvex left behind.
struct TOrvexResult {
    // The exit code; nullopt when the run did not end within its time and was killed.
    std::optional<int> ExitCode;
    std::vector<std::string> Log;
    // Standard output and standard error together.
    std::string Output;
    std::chrono::milliseconds Elapsed{0};

    std::size_t Count(const std::string& entry) const;
    bool Has(const std::string& entry) const { return Count(entry) > 0; }
    // Position of the first entry equal to entry, or -1.
    int IndexOf(const std::string& entry) const;
    // Whether any entry starts with prefix.
    bool HasPrefix(const std::string& prefix) const;
};

// A program started with a chosen environment; its standard output and error go to a file. Destruction sends
// SIGTERM (SIGKILL when it does not end) and reaps it.
class TChildProcess {
public:
    TChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                  const std::string& outputFile);
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    pid_t Pid() const { return FPid; }
    // The exit code, or nullopt when it still runs after timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);

private:
    pid_t FPid = -1;
    std::optional<int> FExitCode;
};

// A program that prints the port it listens on as its first line of standard output (the loopback file server,
// recording-service-standin); stopped on destruction.
class TPortServer {
public:
    // Throws std::runtime_error when no port line arrives within ten seconds.
    explicit TPortServer(const std::vector<std::string>& argv);
    ~TPortServer();
    TPortServer(const TPortServer&) = delete;
    TPortServer& operator=(const TPortServer&) = delete;

    int Port() const { return FPort; }

private:
    pid_t FPid = -1;
    int FPort = 0;
};

// tests/e2e/file_server.py serving folder over HTTP on loopback: missing files answer 404, a path below /slow/
// is served after a pause of one second.
class TFileServer : public TPortServer {
public:
    explicit TFileServer(const std::string& folder);
    std::string URL(const std::string& path) const;
};

// One run folder for the real orvex: <root>/Orvex/ laid out by the set-up script with the shipped files,
// <root>/dvbviewer/ for the DVBViewer stand-in, and private runtime and configuration folders. Runs orvex with
// ORVEX_COMMON_APPDATA, XDG_RUNTIME_DIR, XDG_CONFIG_HOME and TZ of its own, without a display, and with
// ORVEX_LOGIND_BUS_ADDRESS on the current session bus, so that no run can reach the machine's logind.
class TOrvexRun {
public:
    TOrvexRun();

    const std::string& Root() const { return FRoot.Path(); }
    std::string DataFolder() const { return Root() + "Orvex/"; }
    std::string DVBViewerFolder() const { return Root() + "dvbviewer/"; }
    static std::string Program(const std::string& name);

    // Writes a file into the data folder; returns its full name.
    std::string WriteData(const std::string& name, const std::string& content) const;
    // Copies tests/data/e2e/<fixture> into the data folder as name; returns its full name.
    std::string CopyFixture(const std::string& fixture, const std::string& name) const;
    // Writes Config.ini: [Globals] with DVBViewerFileName (the stand-in unless given), DVBViewerDataFolder and
    // ImportInto=1 (DVBViewer) unless globals names the import target, then the lines of globals, then one [JobN]
    // section per job with its lines.
    void WriteConfig(const std::string& globals, const std::vector<std::string>& jobs,
                     const std::string& dvbviewerFileName = "");
    std::string ConfigIni() const;
    // channels.dat for the stand-in and Pairings.xml in the data folder, pairing every channel of xmltvFile.
    void PairChannelsOf(const std::string& xmltvFile) const;

    // Runs orvex with args; killed after timeout.
    TOrvexResult Run(const std::vector<std::string>& args, std::chrono::seconds timeout = std::chrono::seconds(90));
    // The environment a run gets (also for stand-ins that should see the same folders).
    std::vector<std::string> Environment() const;

private:
    TTempDir FRoot;
};

} // namespace orvex::test
