#include "DVBViewerStandinFixture.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

namespace orvex::test {
namespace {

// Runs the stand-in to its end with its standard output (and standard error when asked) captured.
int runStandin(const std::vector<std::string>& args, std::string& output, bool withErrors = false)
{
    // Holds the strings that argv points into. The pointers are taken once this vector is
    // complete, because growing it could move the strings.
    std::vector<std::string> all{DVBViewerStandin::programFile()};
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
    // Both streams share one pipe when errors are wanted, so the message can be compared whole;
    // otherwise errors must not mix with the output.
    if (withErrors)
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before the loop: read reports the end of the
    // pipe when no write end is open, and would otherwise block for ever.
    close(fds[1]);
    char buffer[4096];
    ssize_t n;
    // Reading to the end comes before waitpid, because a child that fills the pipe blocks until
    // somebody reads and would not exit.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 stands for a child ended by a signal; a real exit code lies between 0 and 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

using DVBViewerStandinTest = DVBViewerStandinTest;

TEST_F(DVBViewerStandinTest, HelpDocumentsTheRecordAndBadArgumentsAreRefused)
{
    std::string output;
    EXPECT_EQ(runStandin({"--help"}, output), 0);
    for (const char* text : {"--data <folder>", "--old", "--version <text>", "--osd-answer", "standin-record.txt",
                             "PROGRAMME", "favorites.txt", "--channels <file>"})
        EXPECT_NE(output.find(text), std::string::npos) << text;

    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--bogus"}, {"--data"}, {"--osd-answer", "later"}, {"--version"}, {"--channels"}, {"--channels", ""}}) {
        output.clear();
        EXPECT_EQ(runStandin(args, output), 2) << args[0];
    }
    EXPECT_FALSE(busNameHasOwner("org.orvex.DVBViewer"));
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
        const std::string file = m_dir.path() + "list" + std::to_string(i) + ".tsv";
        if (!cases[i].content.empty())
            m_dir.write("list" + std::to_string(i) + ".tsv", cases[i].content);
        std::string output;
        EXPECT_EQ(runStandin({"--data", dataFolder(), "--channels", file}, output, true), 1) << i;
        EXPECT_EQ(output, "dvbviewer-standin: " + file + cases[i].reason + "\n") << i;
    }
    EXPECT_FALSE(busNameHasOwner("org.orvex.DVBViewer"));
}

TEST_F(DVBViewerStandinTest, EndsCleanlyOnSignals)
{
    for (const auto& [signal, reason] : {std::pair{SIGTERM, "TERM"}, std::pair{SIGINT, "INT"}}) {
        startStandin();
        m_standin->process().signal(signal);
        EXPECT_EQ(m_standin->process().waitForExit(std::chrono::seconds(10)), 0);
        // The last STOP row belongs to this round, even if the round before left its own in the
        // same folder.
        EXPECT_EQ(m_standin->record("STOP").back().get("reason"), reason);
        // The old instance must have given up the name before the loop starts the next one, which
        // would be refused otherwise.
        EXPECT_TRUE(waitForBusName("org.orvex.DVBViewer", false, std::chrono::seconds(10)));
        m_standin.reset();
    }
}

TEST_F(DVBViewerStandinTest, SecondInstanceIsRefused)
{
    startStandin();
    std::string output;
    // A folder of its own keeps the refused run's record apart from that of the instance that goes
    // on running.
    EXPECT_EQ(runStandin({"--data", m_dir.path() + "second"}, output), 1);
    EXPECT_EQ(readStandinRecord(m_dir.path() + "second/").back().get("reason"), "name-taken");
    EXPECT_TRUE(m_standin->process().running());
}

TEST_F(DVBViewerStandinTest, EndsWhenTheBusGoes)
{
    auto bus = std::make_unique<TestBus>();
    startStandin();
    bus.reset();
    EXPECT_EQ(m_standin->process().waitForExit(std::chrono::seconds(10)), 1);
    EXPECT_EQ(m_standin->record("STOP").back().get("reason"), "bus-lost");
}

TEST_F(DVBViewerStandinTest, RecordStartsWithTheInstanceFacts)
{
    startStandin({"--version", "6.0.0.1", "--osd-answer", "button"});
    const auto start = m_standin->record().at(0);
    EXPECT_EQ(start.m_kind, "START");
    EXPECT_EQ(start.get("pid"), std::to_string(m_standin->process().pid()));
    EXPECT_EQ(start.get("version"), "6.0.0.1");
    // Without --old both interfaces are offered, joined by a comma with no blank.
    EXPECT_EQ(start.get("interfaces"), "org.orvex.DVBViewer1,org.orvex.DVBViewer2");
    EXPECT_EQ(start.get("osd"), "button");
}

} // namespace
} // namespace orvex::test
