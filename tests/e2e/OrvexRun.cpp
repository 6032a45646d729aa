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

extern char** environ;

namespace orvex::test {

std::string Slurp(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> ReadLogEntries(const std::string& fileName)
{
    static const std::regex stamp(R"(^\d{4}-\d{1,2}-\d{1,2} \d{2}:\d{2}:\d{2} )");
    const std::string text = Slurp(fileName);
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 2;
        std::smatch match;
        if (std::regex_search(line, match, stamp))
            entries.push_back(line.substr(match.length(0)));
        else if (!entries.empty())
            entries.back() += "\r\n" + line;
        else
            entries.push_back(line);
    }
    return entries;
}

std::size_t TOrvexResult::Count(const std::string& entry) const
{
    return static_cast<std::size_t>(std::count(Log.begin(), Log.end(), entry));
}

int TOrvexResult::IndexOf(const std::string& entry) const
{
    const auto it = std::find(Log.begin(), Log.end(), entry);
    return it == Log.end() ? -1 : static_cast<int>(it - Log.begin());
}

bool TOrvexResult::HasPrefix(const std::string& prefix) const
{
    return std::any_of(Log.begin(), Log.end(), [&](const std::string& e) { return e.rfind(prefix, 0) == 0; });
}

TChildProcess::TChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                             const std::string& outputFile)
{
    std::vector<std::string> env = environment;
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    try {
        FPid = SpawnProcess(argv, envp.data(), &actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        throw;
    }
    posix_spawn_file_actions_destroy(&actions);
}

TChildProcess::~TChildProcess()
{
    if (!FExitCode)
        StopProcess(FPid);
}

std::optional<int> TChildProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    if (!FExitCode)
        FExitCode = WaitForProcess(FPid, timeout);
    return FExitCode;
}

TPortServer::TPortServer(const std::vector<std::string>& argv)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    try {
        FPid = SpawnProcess(argv, nullptr, &actions);
    } catch (...) {
        posix_spawn_file_actions_destroy(&actions);
        close(out[0]);
        close(out[1]);
        throw;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string line;
    pollfd pfd{out[0], POLLIN, 0};
    char c;
    while (poll(&pfd, 1, 10000) > 0 && read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    close(out[0]);
    FPort = std::atoi(line.c_str());
    if (FPort <= 0) {
        StopProcess(FPid);
        throw std::runtime_error(argv[0] + " printed no port");
    }
}

TPortServer::~TPortServer()
{
    StopProcess(FPid);
}

TFileServer::TFileServer(const std::string& folder)
    : TPortServer({"python3", ORVEX_SOURCE_DIR "/tests/e2e/file_server.py", folder})
{
}

std::string TFileServer::URL(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(Port()) + "/" + path;
}

TOrvexRun::TOrvexRun()
{
    const std::string command = "'" ORVEX_SOURCE_DIR "/scripts/orvex-setup-datafolder.sh' '" + Root() +
                                "' '" ORVEX_SOURCE_DIR "/data' >/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("the data folder could not be laid out");
    std::filesystem::create_directories(DVBViewerFolder());
    std::filesystem::create_directories(Root() + "run");
    std::filesystem::create_directories(Root() + "config");
}

std::string TOrvexRun::Program(const std::string& name)
{
    return std::string(ORVEX_BIN_DIR) + "/" + name;
}

std::string TOrvexRun::WriteData(const std::string& name, const std::string& content) const
{
    return FRoot.Write("Orvex/" + name, content);
}

std::string TOrvexRun::CopyFixture(const std::string& fixture, const std::string& name) const
{
    const std::string target = DataFolder() + name;
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    std::filesystem::copy_file(std::string(ORVEX_TEST_DATA) + "/e2e/" + fixture, target,
                               std::filesystem::copy_options::overwrite_existing);
    return target;
}

void TOrvexRun::WriteConfig(const std::string& globals, const std::vector<std::string>& jobs,
                            const std::string& dvbviewerFileName)
{
    // "Auto" would send the import to any Recording Service answering on this machine's default port.
    const std::string target = globals.find("ImportInto=") == std::string::npos ? "ImportInto=1\n" : "";
    std::string ini = "[Globals]\nDVBViewerFileName=" +
                      (dvbviewerFileName.empty() ? Program("dvbviewer-standin") : dvbviewerFileName) +
                      "\nDVBViewerDataFolder=" + DVBViewerFolder() + "\n" + target + globals;
    if (!ini.empty() && ini.back() != '\n')
        ini += '\n';
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        ini += "[Job" + std::to_string(i) + "]\n" + jobs[i];
        if (ini.back() != '\n')
            ini += '\n';
    }
    WriteData("Config.ini", ini);
}

std::string TOrvexRun::ConfigIni() const
{
    return Slurp(DataFolder() + "Config.ini");
}

void TOrvexRun::PairChannelsOf(const std::string& xmltvFile) const
{
    const std::string command = "'" + Program("demo-channels") + "' --xmltv '" + xmltvFile + "' --channels-dat '" +
                                DVBViewerFolder() + "channels.dat' --pairings '" + DataFolder() +
                                "Pairings.xml' >/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("demo-channels failed for " + xmltvFile);
}

std::vector<std::string> TOrvexRun::Environment() const
{
    static const std::vector<std::string> dropped = {"DISPLAY",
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
        const std::string name = entry.substr(0, entry.find('='));
        if (std::find(dropped.begin(), dropped.end(), name) == dropped.end())
            env.push_back(entry);
    }
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    env.push_back("ORVEX_LOGIND_BUS_ADDRESS=" + std::string(bus && *bus ? bus : "unix:path=/nonexistent/bus"));
    env.push_back("ORVEX_COMMON_APPDATA=" + Root());
    env.push_back("XDG_RUNTIME_DIR=" + Root() + "run");
    env.push_back("XDG_CONFIG_HOME=" + Root() + "config");
    env.push_back("XDG_DATA_HOME=" + Root() + "xdg-data");
    env.push_back("TZ=Europe/Berlin");
    return env;
}

TOrvexResult TOrvexRun::Run(const std::vector<std::string>& args, std::chrono::seconds timeout)
{
    std::vector<std::string> argv{Program("orvex")};
    argv.insert(argv.end(), args.begin(), args.end());
    const std::string output = Root() + "orvex.out";
    std::filesystem::remove(output);
    TOrvexResult result;
    const auto start = std::chrono::steady_clock::now();
    {
        TChildProcess orvex(argv, Environment(), output);
        result.ExitCode = orvex.WaitForExit(timeout);
    }
    result.Elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    result.Log = ReadLogEntries(DataFolder() + "Orvex.LOG");
    result.Output = Slurp(output);
    return result;
}

} // namespace orvex::test
