/*
 * Runs the built orvex and tandrel programs and checks what reaches standard output, standard
 * error and the log file. One helper starts a program with its output in a file of the run folder
 * and its error stream on a descriptor chosen by the caller; a second one wraps it for a plain
 * file, which can be announced as the systemd journal. The terminal test passes the slave side of
 * a pseudo-terminal instead. The output files are emptied at each start, so a result holds one
 * run.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Version.h"
#include "e2e/OrvexRun.h"
#include "support/ChildProcess.h"

namespace orvex::test {
namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline stops at LF, so a line that ended in CR LF still has its CR; without this the
        // log file and the error stream could differ in line ends alone.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// No exitCode means that the program did not end in time and was stopped. runCaptured leaves err
// empty, since it cannot know what stderrFd is; runToFile fills it.
struct Captured {
    std::optional<int> exitCode;
    std::string out;
    std::string err;
};

// Runs a program of the build with standard output into a file and standard error into stderrFd (a file or the
// slave side of a pseudo-terminal), in the environment of a OrvexRun with some entries replaced or added.
Captured runCaptured(const OrvexRun& run, const std::vector<std::string>& argv, int stderrFd,
                     const std::vector<std::string>& extraEnvironment = {})
{
    std::vector<std::string> env;
    // Cuts "A=1" to "A". Comparing names and not whole entries lets an extra entry replace the
    // run's own one; with both present, getenv could still find the first.
    auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    for (const std::string& entry : run.environment())
        if (std::none_of(extraEnvironment.begin(), extraEnvironment.end(),
                         [&](const std::string& extra) { return name(extra) == name(entry); }))
            env.push_back(entry);
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
    std::vector<char*> envp;
    // The pointers are taken after the last insertion, since growing env could move the strings.
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string outFile = run.root() + "stdout";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that tries to read gets end of file at once instead of waiting for input from
    // whoever runs the tests.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // The copy made by dup2 does not carry the close-on-exec flag, so callers can open stderrFd
    // with O_CLOEXEC and the child still has its error stream.
    posix_spawn_file_actions_adddup2(&actions, stderrFd, STDERR_FILENO);
    const pid_t pid = spawnProcess(argv, envp.data(), &actions);
    posix_spawn_file_actions_destroy(&actions);
    Captured result;
    result.exitCode = waitForProcess(pid, std::chrono::seconds(60));
    // A child that overran its 60 seconds is still alive and has to be stopped before its output
    // file is read.
    if (!result.exitCode)
        stopProcess(pid);
    result.out = slurp(outFile);
    return result;
}

// Runs with standard error into a file of the run folder; journal: JOURNAL_STREAM names that file.
Captured runToFile(const OrvexRun& run, const std::vector<std::string>& argv, bool journal = false,
                   std::vector<std::string> extra = {})
{
    const std::string errFile = run.root() + "stderr";
    const int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    struct stat st {};
    // systemd describes the journal stream as device and inode, so device 40 and inode 77 give
    // "40:77". With the numbers of this very file the program takes its error stream for the
    // journal; without the entry the same file is a plain one.
    if (journal && fstat(fd, &st) == 0)
        extra.push_back("JOURNAL_STREAM=" + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino));
    Captured result = runCaptured(run, argv, fd, extra);
    close(fd);
    result.err = slurp(errFile);
    return result;
}

TEST(ProgramConsole, HelpAndVersionPrintOnStandardOutputAndTouchNothing)
{
    OrvexRun run;
    // A job is configured so that a run started by mistake would have something to do and leave
    // traces.
    run.writeConfig("", {"XMLTVData=guide.xml\n"});
    const std::string config = run.configIni();
    const std::string version = std::string(" ") + OrvexVersion + "\n";
    struct Case {
        std::string program;
        std::string argument;
        std::vector<std::string> expected;
    };
    const std::vector<std::string> orvexHelp = {
        "Usage: orvex",
        "-xSetUp",
        "-xGrabThenImport",
        "-xImport",
        "-xGrab",
        "-xWakeUp",
        "-eNone",
        "-eStandby",
        "-eHibernate",
        "-t<minutes>",
        "--pair",
        "--apply",
        "xmltv_id  xmltv_name  channel_name  epg_channel_id  confidence  sure  reason",
        "ORVEX_COMMON_APPDATA",
        "XDG_DATA_HOME",
        "XDG_CONFIG_HOME",
        "ORVEX_LOGIND_BUS_ADDRESS",
        "ORVEX_SMTP_CA_FILE"};
    // The two-folder form is no harmless default: it sets every channel back, and the text says so.
    const std::vector<std::string> tandrelHelp = {
        "Usage: tandrel",
        "tandrel <DVBViewer data folder> <Orvex data folder> <pairings file>\n",
        "synchronize: paired channels take their EPG from the import only",
        "tandrel <DVBViewer data folder> <Orvex data folder>\n",
        "reset: EVERY channel gets the default EPG flags (pairings are not read)",
        "every channel is set back to the\n                           default EPG flags, the paired ones included"};
    const std::vector<Case> cases = {{"orvex", "--help", orvexHelp},
                                     {"orvex", "-h", orvexHelp},
                                     {"orvex", "--version", {"orvex" + version}},
                                     {"tandrel", "--help", tandrelHelp},
                                     {"tandrel", "--version", {"tandrel (Orvex)" + version}}};
    for (const Case& c : cases) {
        const Captured result = runToFile(run, {OrvexRun::program(c.program), c.argument});
        EXPECT_EQ(result.exitCode, 0) << c.program << " " << c.argument;
        EXPECT_EQ(result.err, "") << c.program << " " << c.argument;
        for (const std::string& text : c.expected)
            EXPECT_NE(result.out.find(text), std::string::npos) << c.program << " " << c.argument << ": " << text;
        // The help texts are searched for parts, but the version must be the complete output, line
        // end included.
        if (c.argument == "--version") {
            EXPECT_EQ(result.out, c.expected.front());
        }
    }
    EXPECT_EQ(run.configIni(), config);
    // Both options have to answer before a log is opened.
    EXPECT_FALSE(std::filesystem::exists(run.dataFolder() + "Orvex.LOG"));
    EXPECT_FALSE(std::filesystem::exists(run.dataFolder() + "Syncronizer.LOG"));
}

// A silent run that ends early: its LOG is the header and one error line.
const char* const kNotInstalled = "[Globals]\nDVBViewerFileName=\n";

TEST(ProgramConsole, LogLinesReachTheJournalButNotAPlainFile)
{
    OrvexRun run;
    run.writeData("Config.ini", kNotInstalled);
    const Captured journal = runToFile(run, {OrvexRun::program("orvex"), "-xImport"}, true);
    // An error in a silent run shows in the log and not in the exit code.
    EXPECT_EQ(journal.exitCode, 0);
    const std::vector<std::string> log = lines(slurp(run.dataFolder() + "Orvex.LOG"));
    EXPECT_EQ(readLogEntries(run.dataFolder() + "Orvex.LOG").back(), "ERROR: Orvex not properly installed");
    // The journal gets each line of the log, header included, in the same order.
    EXPECT_EQ(lines(journal.err), log);

    const Captured plain = runToFile(run, {OrvexRun::program("orvex"), "-xImport"});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.err, "");
    // The log is appended to, so two equal runs give twice the lines. That also shows that the
    // second run did write its log while its error stream stayed empty.
    EXPECT_EQ(lines(slurp(run.dataFolder() + "Orvex.LOG")).size(), 2 * log.size());
}

TEST(ProgramConsole, SilentStartWithoutDataFolderSaysSoOnStandardError)
{
    OrvexRun run;
    const std::string common = run.root() + "nowhere/";
    // The unknown argument gets the same answer as the known one: the missing folder is reported
    // whatever was asked for.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"-xImport"}, {"-xBogus"}}) {
        std::vector<std::string> argv{OrvexRun::program("orvex")};
        argv.insert(argv.end(), args.begin(), args.end());
        const Captured result = runToFile(run, argv, false, {"ORVEX_COMMON_APPDATA=" + common});
        EXPECT_EQ(result.exitCode, 0) << args[0];
        EXPECT_EQ(result.err, "Orvex: the data folder " + common +
                                  "Orvex/ does not exist, so nothing was run. Lay it out with: "
                                  "orvex-setup-datafolder " +
                                  common + "\n")
            << args[0];
        // The program must not create the folder it reports as missing.
        EXPECT_FALSE(std::filesystem::exists(common)) << args[0];
    }
}

TEST(ProgramConsole, LogLinesReachATerminal)
{
    OrvexRun run;
    run.writeData("Config.ini", kNotInstalled);
    // O_NOCTTY keeps the pseudo-terminal from becoming the controlling terminal of the test
    // program.
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    // grantpt and unlockpt have to succeed before the slave side can be opened.
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(slave, 0);
    // The program has ended before anything is read from the master, so this works for output that
    // the terminal can buffer, here a few lines.
    const Captured result = runCaptured(run, {OrvexRun::program("orvex"), "-xImport"}, slave);
    // With the last slave descriptor closed, the master hands out what is buffered and then read
    // fails on Linux, which ends the loop below. A pause of 200 ms without data ends it too.
    close(slave);
    EXPECT_EQ(result.exitCode, 0);
    std::string terminal;
    char buffer[4096];
    pollfd pfd{master, POLLIN, 0};
    while (poll(&pfd, 1, 200) > 0) {
        const ssize_t n = read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        terminal.append(buffer, static_cast<size_t>(n));
    }
    close(master);
    // Searched and not compared, because a terminal may change the line ends of what passes
    // through it.
    EXPECT_NE(terminal.find("ERROR: Orvex not properly installed"), std::string::npos) << terminal;
    EXPECT_NE(terminal.find(OrvexRun::program("orvex") + " -xImport"), std::string::npos) << terminal;
}

} // namespace
} // namespace orvex::test
