/*
 * Prepares a private folder for orvex, runs the program in it as a child process and collects its
 * exit code, LOG, output and running time. The constructor of OrvexRun lays out the folders;
 * fixtures, pairings and Config.ini are then written into them before run() starts orvex with the
 * variables from environment(). ChildProcess and PortServer each own one process and stop it on
 * destruction, so a test that ends early leaves none of them running. The LOG is split into
 * entries by readLogEntries(), on which the search methods of OrvexResult work.
 */
#include "e2e/OrvexRun.h"

#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace orvex::test {

// A file that cannot be opened adds nothing to text, so the result is the same as for an empty
// file.
std::string slurp(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at CR LF only; a bare CR or LF stays inside its line. "2030-3-1 08:05:09 Done" becomes
// "Done", and a line without a stamp is joined to the entry before it with CR LF. Such a line at
// the very start of the file becomes an entry of its own.
std::vector<std::string> readLogEntries(const std::string& fileName)
{
    static const std::regex kStamp(R"(^\d{4}-\d{1,2}-\d{1,2} \d{2}:\d{2}:\d{2} )");
    const std::string text = slurp(fileName);
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        // A last line without CR LF still counts. start then passes the end of the text and the
        // loop stops.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        std::smatch match;
        if (std::regex_search(line, match, kStamp))
            entries.push_back(line.substr(match.length(0)));
        else if (!entries.empty())
            entries.back() += "\r\n" + line;
        else
            entries.push_back(line);
    }
    return entries;
}

// Only whole entries match, so an entry of several lines must be given with its CR LF inside.
// has() rests on this count and is just as strict.
std::size_t OrvexResult::count(const std::string& entry) const
{
    return static_cast<std::size_t>(std::count(m_log.begin(), m_log.end(), entry));
}

int OrvexResult::indexOf(const std::string& entry) const
{
    const auto it = std::find(m_log.begin(), m_log.end(), entry);
    return it == m_log.end() ? -1 : static_cast<int>(it - m_log.begin());
}

bool OrvexResult::hasPrefix(const std::string& prefix) const
{
    // rfind with position 0 tries the start of the entry only, so a match further inside does not
    // count.
    return std::any_of(m_log.begin(), m_log.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                           const std::string& outputFile)
{
    // envp needs writable char pointers, hence the copy. env must not change once they are taken,
    // or they could dangle, and it has to live until the spawn is done.
    std::vector<std::string> env = environment;
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    // The null pointer marks the end of the list for the spawn call.
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // O_APPEND keeps what the file already holds, which is why run() removes it beforehand.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // The actions are carried out in the order they were added, so standard error must be
    // duplicated after standard output has been opened on the file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    try {
        m_pid = spawnProcess(argv, envp.data(), &actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        throw;
    }
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess()
{
    // Once an exit code is known the process has been waited for, and its pid may belong to
    // another process, so no signal may be sent to it.
    if (!m_exitCode)
        stopProcess(m_pid);
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout)
{
    // The code is kept, so later calls return it at once. After a timeout m_exitCode stays empty
    // and the next call waits again.
    if (!m_exitCode)
        m_exitCode = waitForProcess(m_pid, timeout);
    return m_exitCode;
}

PortServer::PortServer(const std::vector<std::string>& argv)
{
    int out[2];
    // O_CLOEXEC closes both ends of the pipe in the started program. The copy that dup2 makes as
    // its standard output does not carry the flag and stays open.
    if (pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    try {
        m_pid = spawnProcess(argv, nullptr, &actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        close(out[0]);
        close(out[1]);
        throw;
    }
    posix_spawn_file_actions_destroy(&actions);
    // With the write end closed here, the pipe reports its end when the program exits, and the
    // loop below stops early instead of waiting for the timeout.
    close(out[1]);
    std::string line;
    pollfd pfd{out[0], POLLIN, 0};
    char c;
    // Reads byte by byte up to the first line end; the 10000 ms start anew for each byte. A
    // timeout, the end of the pipe or a read error also ends the loop, with line as far as it
    // came.
    while (poll(&pfd, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    // From here on nobody reads the pipe, so the program must not count on writing more to its
    // standard output.
    close(out[0]);
    // atoi gives 0 for an empty line or one that does not start with a number, which the check
    // below treats as no port.
    m_port = std::atoi(line.c_str());
    if (m_port <= 0) {
        // The destructor does not run when the constructor throws, so the process has to be
        // stopped here.
        stopProcess(m_pid);
        throw std::runtime_error(argv[0] + " printed no port");
    }
}

PortServer::~PortServer()
{
    stopProcess(m_pid);
}

FileServer::FileServer(const std::string& folder)
    : PortServer({"python3", ORVEX_SOURCE_DIR "/tests/e2e/file_server.py", folder})
{
}

std::string FileServer::url(const std::string& path) const
{
    // path goes without a leading slash: "slow/a.xml" asks for a file below /slow/. The port is
    // known by now, since the base constructor returns only after reading it.
    return "http://127.0.0.1:" + std::to_string(port()) + "/" + path;
}

OrvexRun::OrvexRun()
{
    // The single quotes keep paths with spaces in one piece for the shell; the paths themselves
    // must not contain a single quote.
    const std::string command = "'" ORVEX_SOURCE_DIR "/scripts/orvex-setup-datafolder.sh' '" + root() +
                                "' '" ORVEX_SOURCE_DIR "/data' >/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("the data folder could not be laid out");
    std::filesystem::create_directories(dvbViewerFolder());
    std::filesystem::create_directories(root() + "run");
    std::filesystem::create_directories(root() + "config");
}

std::string OrvexRun::program(const std::string& name)
{
    return std::string(ORVEX_BIN_DIR) + "/" + name;
}

std::string OrvexRun::writeData(const std::string& name, const std::string& content) const
{
    return m_root.write("Orvex/" + name, content);
}

std::string OrvexRun::copyFixture(const std::string& fixture, const std::string& name) const
{
    std::string target = dataFolder() + name;
    // Lets name include subfolders that do not exist yet.
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    std::filesystem::copy_file(std::string(ORVEX_TEST_DATA) + "/e2e/" + fixture, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
}

void OrvexRun::writeConfig(const std::string& globals, const std::vector<std::string>& jobs,
                           const std::string& dvbviewerFileName)
{
    // "Auto" would send the import to any Recording Service answering on this machine's default port.
    const std::string target = globals.find("ImportInto=") == std::string::npos ? "ImportInto=1\n" : "";
    std::string ini = "[Globals]\nDVBViewerFileName=" +
                      (dvbviewerFileName.empty() ? program("dvbviewer-standin") : dvbviewerFileName) +
                      "\nDVBViewerDataFolder=" + dvbViewerFolder() + "\n" + target + globals;
    // Without this line end, a last setting in globals such as "A=1" would run into "[Job0]". Each
    // job below gets the same care, and an empty job leaves just its section header.
    if (!ini.empty() && ini.back() != '\n')
        ini += '\n';
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        ini += "[Job" + std::to_string(i) + "]\n" + jobs[i];
        if (ini.back() != '\n')
            ini += '\n';
    }
    writeData("Config.ini", ini);
}

std::string OrvexRun::configIni() const
{
    return slurp(dataFolder() + "Config.ini");
}

void OrvexRun::pairChannelsOf(const std::string& xmltvFile) const
{
    const std::string command = "'" + program("demo-channels") + "' --xmltv '" + xmltvFile + "' --channels-dat '" +
                                dvbViewerFolder() + "channels.dat' --pairings '" + dataFolder() +
                                "Pairings.xml' >/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("demo-channels failed for " + xmltvFile);
}

std::vector<std::string> OrvexRun::environment() const
{
    // Variables that would tie a run to the desktop, folders, time zone or proxies of the machine.
    // Those set again further down must be dropped first, or the list would hold two entries for
    // one name.
    static const std::vector<std::string> kDropped = {"DISPLAY",
                                                      "WAYLAND_DISPLAY",
                                                      "ORVEX_COMMON_APPDATA",
                                                      "XDG_RUNTIME_DIR",
                                                      "XDG_CONFIG_HOME",
                                                      "XDG_DATA_HOME",
                                                      "TZ",
                                                      "http_proxy",
                                                      "HTTP_PROXY",
                                                      "all_proxy",
                                                      "ALL_PROXY",
                                                      "ORVEX_LOGIND_BUS_ADDRESS"};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // The name is the part before the first '=', so "TZ=UTC" is compared as "TZ".
        const std::string name = entry.substr(0, entry.find('='));
        if (std::find(kDropped.begin(), kDropped.end(), name) == kDropped.end())
            env.push_back(entry);
    }
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An unset or empty session bus is replaced by a socket path that is not meant to exist, so
    // the variable is set in either case.
    env.push_back("ORVEX_LOGIND_BUS_ADDRESS=" + std::string(bus && *bus ? bus : "unix:path=/nonexistent/bus"));
    env.push_back("ORVEX_COMMON_APPDATA=" + root());
    env.push_back("XDG_RUNTIME_DIR=" + root() + "run");
    env.push_back("XDG_CONFIG_HOME=" + root() + "config");
    env.push_back("XDG_DATA_HOME=" + root() + "xdg-data");
    // A fixed zone keeps local times in the results the same on every machine.
    env.emplace_back("TZ=Europe/Berlin");
    return env;
}

OrvexResult OrvexRun::run(const std::vector<std::string>& args, std::chrono::seconds timeout)
{
    std::vector<std::string> argv{program("orvex")};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string output = root() + "orvex.out";
    // A file that does not exist is no error here, so the first run needs no special case.
    std::filesystem::remove(output);
    OrvexResult result;
    const auto start = std::chrono::steady_clock::now();
    {
        // The inner block matters: its end destroys orvex, which stops a run that exceeded
        // timeout. LOG and output are therefore read only after the process has ended, and
        // m_elapsed includes the time taken to stop it.
        ChildProcess orvex(argv, environment(), output);
        result.m_exitCode = orvex.waitForExit(timeout);
    }
    result.m_elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    result.m_log = readLogEntries(dataFolder() + "Orvex.LOG");
    result.m_output = slurp(output);
    return result;
}

} // namespace orvex::test
