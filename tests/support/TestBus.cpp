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

std::vector<std::string> withProgram(const std::string& program, const std::vector<std::string>& args)
{
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

std::string unescape(const std::string& value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A lone backslash at the end has nothing to escape and stays as it is.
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
            // For a\x41b, i stands on the x here: the digits 41 give the letter A, and i moves
            // past them. With fewer than two characters after the x, the x itself is kept.
            out += static_cast<char>(std::stoi(value.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            out += c;
    }
    return out;
}

} // namespace

TestBus::TestBus()
{
    if (const char* previous = std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        m_previousAddress = previous;
    int fds[2];
    // Close-on-exec keeps both ends out of the child; only the copy that dup2 puts on its standard
    // output survives.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // dbus-daemon complains on standard error that it may not raise its file limit; that is of no interest here.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    try {
        // --nofork keeps the daemon in the process that m_pid names, which stopProcess relies on.
        m_pid = spawnProcess({"dbus-daemon", "--session", "--nofork", "--print-address=1"}, nullptr, &actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
        close(fds[1]);
        throw;
    }
    posix_spawn_file_actions_destroy(&actions);
    // With this end still open, the read loop below would wait for ever on a daemon that died
    // without printing.
    close(fds[1]);
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        m_address += c;
    close(fds[0]);
    if (m_address.empty()) {
        // The destructor does not run for a constructor that throws, so the child is stopped here.
        stopProcess(m_pid);
        throw std::runtime_error("dbus-daemon printed no address");
    }
    // Set last, so a failed start leaves the environment as it was.
    setenv("DBUS_SESSION_BUS_ADDRESS", m_address.c_str(), 1);
}

TestBus::~TestBus()
{
    stopProcess(m_pid);
    if (m_previousAddress)
        setenv("DBUS_SESSION_BUS_ADDRESS", m_previousAddress->c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TestProcess::TestProcess(const std::string& program, const std::vector<std::string>& args)
    : m_pid(spawnProcess(withProgram(program, args), nullptr, nullptr))
{
}

TestProcess::~TestProcess()
{
    // The pid of a reaped child may already belong to another process, so it must not be signalled
    // again.
    if (!m_exitCode)
        stopProcess(m_pid);
}

bool TestProcess::running()
{
    return !waitForExit(std::chrono::milliseconds(0));
}

void TestProcess::signal(int signal)
{
    if (!m_exitCode)
        kill(m_pid, signal);
}

std::optional<int> TestProcess::waitForExit(std::chrono::milliseconds timeout)
{
    // A child can be reaped only once, so the first result is kept and returned from then on. A
    // timeout stores nothing, and the next call waits again.
    if (!m_exitCode)
        m_exitCode = waitForProcess(m_pid, timeout);
    return m_exitCode;
}

bool busNameHasOwner(const std::string& name)
{
    try {
        auto connection = sdbus::createSessionBusConnection();
        auto bus = sdbus::createProxy(*connection, "org.freedesktop.DBus", "/org/freedesktop/DBus");
        bool owned = false;
        bus->callMethod("NameHasOwner").onInterface("org.freedesktop.DBus").withArguments(name).storeResultsTo(owned);
        return owned;
    } catch (const sdbus::Error&) {
        // Waiting for a name to vanish therefore also succeeds when the bus itself is gone.
        return false;
    }
}

bool waitForBusName(const std::string& name, bool owned, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The bus is asked before the clock, so a timeout of zero still gets one check.
    while (busNameHasOwner(name) != owned) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string StandinRecordLine::get(const std::string& name) const
{
    for (const auto& [n, v] : m_fields)
        if (n == name)
            return v;
    return {};
}

std::vector<StandinRecordLine> readStandinRecord(const std::string& dataFolder)
{
    std::vector<StandinRecordLine> lines;
    std::ifstream in(dataFolder + "standin-record.txt");
    std::string text;
    while (std::getline(in, text)) {
        StandinRecordLine line;
        std::size_t start = 0;
        std::size_t tab = text.find('\t');
        line.m_kind = text.substr(0, tab);
        while (tab != std::string::npos) {
            start = tab + 1;
            tab = text.find('\t', start);
            // Split before unescaping, so an escaped tab inside a value does not end the field.
            // With tabs between them, call, a=1=2 and b give the kind call, the field a with 1=2
            // and the field b with an empty value.
            const std::string field = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            const std::size_t eq = field.find('=');
            line.m_fields.emplace_back(field.substr(0, eq),
                                       eq == std::string::npos ? "" : unescape(field.substr(eq + 1)));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string DVBViewerStandin::programFile()
{
    return std::string(ORVEX_BIN_DIR) + "/dvbviewer-standin";
}

// m_dataFolder is declared before m_process, so the lambda reads the member already filled, not
// the moved-from parameter.
DVBViewerStandin::DVBViewerStandin(std::string dataFolder, const std::vector<std::string>& extraArgs)
    : m_dataFolder(std::move(dataFolder)), m_process(programFile(), [&] {
          std::vector<std::string> args{"--data", m_dataFolder};
          args.insert(args.end(), extraArgs.begin(), extraArgs.end());
          return args;
      }())
{
    if (!m_dataFolder.empty() && m_dataFolder.back() != '/')
        m_dataFolder += '/';
    // If this throws, m_process is already built and its destructor stops the program.
    if (!waitForBusName("org.orvex.DVBViewer", true, std::chrono::seconds(10)))
        throw std::runtime_error("dvbviewer-standin did not come up on the session bus");
}

std::vector<StandinRecordLine> DVBViewerStandin::record(const std::string& kind) const
{
    std::vector<StandinRecordLine> lines;
    for (auto& line : record())
        if (line.m_kind == kind)
            lines.push_back(std::move(line));
    return lines;
}

} // namespace orvex::test
