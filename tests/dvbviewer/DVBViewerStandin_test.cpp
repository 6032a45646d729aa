#include "DVBViewerStandinFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace orvex::test {
namespace {

// Runs the stand-in to its end with its standard output (and standard error when asked) captured.
int RunStandin(const std::vector<std::string>& args, std::string& output, bool withErrors = false)
{
    std::vector<std::string> all{TDVBViewerStandin::ProgramFile()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (withErrors)
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using DVBViewerStandinTest = TDVBViewerStandinTest;

TEST_F(DVBViewerStandinTest, HelpDocumentsTheRecordAndBadArgumentsAreRefused)
{
    std::string output;
    EXPECT_EQ(RunStandin({"--help"}, output), 0);
    for (const char* text : {"--data <folder>", "--old", "--version <text>", "--osd-answer", "standin-record.txt",
                             "PROGRAMME", "favorites.txt", "--channels <file>"})
        EXPECT_NE(output.find(text), std::string::npos) << text;

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--data"}, {"--osd-answer", "later"}, {"--version"}, {"--channels"}, {"--channels", ""}}) {
        output.clear();
        EXPECT_EQ(RunStandin(args, output), 2) << args[0];
    }
    EXPECT_FALSE(BusNameHasOwner("org.orvex.DVBViewer"));
}

TEST_F(DVBViewerStandinTest, UnusableChannelListEndsTheStandinWithItsReason)
{
    struct Case {
        std::string content; // empty: no file at all
        std::string reason;
    };
    const std::vector<Case> cases{
        {"", ": cannot be read"},
        {"sid\ttsid\n1\t2\n", ":1: the header line names no \"name\" column"},
        {"name\tsid\nA\t1\nB\t65536\n", ":3: sid \"65536\" is not a number from 0 to 65535"},
        {"name\ttsid\nA\t-1\n", ":2: tsid \"-1\" is not a number from 0 to 65535"},
        {"name\ttransponder\nA\t12148X\n",
         ":2: transponder \"12148X\" is not a frequency in MHz with an optional polarity (H, V, L or R)"},
        {"name\tnamespace\nA\tzz\n", ":2: namespace \"zz\" is not a hexadecimal number"}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string file = Dir.Path() + "list" + std::to_string(i) + ".tsv";
        if (!cases[i].content.empty())
            Dir.Write("list" + std::to_string(i) + ".tsv", cases[i].content);
        std::string output;
        EXPECT_EQ(RunStandin({"--data", DataFolder(), "--channels", file}, output, true), 1) << i;
        EXPECT_EQ(output, "dvbviewer-standin: " + file + cases[i].reason + "\n") << i;
    }
    EXPECT_FALSE(BusNameHasOwner("org.orvex.DVBViewer"));
}

TEST_F(DVBViewerStandinTest, EndsCleanlyOnSignals)
{
    for (const auto& [signal, reason] : {std::pair{SIGTERM, "TERM"}, std::pair{SIGINT, "INT"}}) {
        StartStandin();
        Standin->Process().Signal(signal);
        EXPECT_EQ(Standin->Process().WaitForExit(std::chrono::seconds(10)), 0);
        EXPECT_EQ(Standin->Record("STOP").back().Get("reason"), reason);
        EXPECT_TRUE(WaitForBusName("org.orvex.DVBViewer", false, std::chrono::seconds(10)));
        Standin.reset();
    }
}

TEST_F(DVBViewerStandinTest, SecondInstanceIsRefused)
{
    StartStandin();
    std::string output;
    EXPECT_EQ(RunStandin({"--data", Dir.Path() + "second"}, output), 1);
    EXPECT_EQ(ReadStandinRecord(Dir.Path() + "second/").back().Get("reason"), "name-taken");
    EXPECT_TRUE(Standin->Process().Running());
}

TEST_F(DVBViewerStandinTest, EndsWhenTheBusGoes)
{
    auto bus = std::make_unique<TTestBus>();
    StartStandin();
    bus.reset();
    EXPECT_EQ(Standin->Process().WaitForExit(std::chrono::seconds(10)), 1);
    EXPECT_EQ(Standin->Record("STOP").back().Get("reason"), "bus-lost");
}

TEST_F(DVBViewerStandinTest, RecordStartsWithTheInstanceFacts)
{
    StartStandin({"--version", "6.0.0.1", "--osd-answer", "button"});
    const auto start = Standin->Record().at(0);
    EXPECT_EQ(start.Kind, "START");
    EXPECT_EQ(start.Get("pid"), std::to_string(Standin->Process().Pid()));
    EXPECT_EQ(start.Get("version"), "6.0.0.1");
    EXPECT_EQ(start.Get("interfaces"), "org.orvex.DVBViewer1,org.orvex.DVBViewer2");
    EXPECT_EQ(start.Get("osd"), "button");
}

} // namespace
} // namespace orvex::test
