#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "automation/EmailTestServer.h"
#include "e2e/E2ETest.h"
#include "e2e/LogindStandin.h"
#include "platform/InstanceLock.h"
#include "recordingservice/RecordingServiceStandin.h"

namespace orvex::test {
namespace {

using namespace std::chrono_literals;

const std::string kGuides = std::string(ORVEX_TEST_DATA) + "/e2e/";

// A loopback port that nothing listens on.
int ClosedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

std::string MailSettings(int port, int sendEmailIndex)
{
    return "ActivateEmail=1\nSendEmailIndex=" + std::to_string(sendEmailIndex) +
           "\nIncludeLogFileIndex=2\nSMTPServer=127.0.0.1\nSMTPPort=" + std::to_string(port) +
           "\nSSLConnection=0\nSenderEmail=orvex@example.org\nToEmail=tv@example.org\n";
}

class SilentRun : public TE2ETest {
protected:
    void SetUp() override
    {
        PairTheTestChannels();
        std::filesystem::permissions(Orvex.CopyFixture("grab.sh", "grab.sh"), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }

    // Job 0 runs the grabber script, which copies guide-a into the data folder; job 1 downloads guide-b.
    std::vector<std::string> GrabberAndDownloadJobs(const TFileServer& files) const
    {
        return {"XMLTVData=guide-a.xml\nGrabber=grab.sh\nParameters='" + kGuides + "guide-a.xml' '" +
                    Orvex.DataFolder() + "guide-a.xml'\n",
                "XMLTVData=guide-b.xml\nGrabber=" + files.URL("guide-b.xml") + "\n"};
    }

    TLogindStandin Logind{Bus.Address()};
    TFileServer Files{kGuides};
    TSMTPServer Mail{{"--mode", "plain"}};
};

struct TEndCase {
    std::string Name;
    std::vector<std::string> Args;
    std::string Globals;
    std::string OSDAnswer;
    std::string WarningTitle;
    std::vector<std::string> Commands;
    std::vector<std::string> EndLines;
    bool ViewerStaysOpen;
};

void PrintTo(const TEndCase& c, std::ostream* os)
{
    *os << c.Name;
}

class GrabThenImport : public SilentRun, public ::testing::WithParamInterface<TEndCase> {};

TEST_P(GrabThenImport, GrabsDownloadsImportsMailsAndEndsAsTheEndActionSays)
{
    const TEndCase& c = GetParam();
    ASSERT_GT(Mail.Port(), 0) << Mail.Errors();
    Configure(c.Globals + MailSettings(Mail.Port(), 1), GrabberAndDownloadJobs(Files));
    auto viewer = StartViewer({"--osd-answer", c.OSDAnswer});

    const TOrvexResult result = RunOrvex(c.Args);

    EXPECT_TRUE(result.Has("SilentGrabEPG: RunMode = GrabThenImport")) << Dump(result);
    EXPECT_TRUE(result.Has("grab.sh '" + kGuides + "guide-a.xml' '" + Orvex.DataFolder() + "guide-a.xml'"))
        << Dump(result);
    EXPECT_TRUE(result.Has("SilentImportEPG: RunMode = GrabThenImport")) << Dump(result);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Tom & Jerry's Show", "News", "Film", "Morning", "Early Show"}));

    const std::vector<std::string> boxes = OSDBoxes();
    const std::vector<std::string> progress = {
        "Orvex|Starting EPG Grabber(s)|", "Orvex|Finished running grabber(s)|Success!",
        "Orvex|Starting XMLTV EPG Import|", "Orvex|Import EPG Finished|Success!"};
    ASSERT_EQ(boxes.size(), 5u) << Dump(result);
    EXPECT_EQ(std::vector<std::string>(boxes.begin(), boxes.begin() + 4), progress);
    EXPECT_EQ(boxes[4], c.WarningTitle + "|(OSD-Exit/OSD-Menu: Do it now!)|Do you want this?");
    EXPECT_EQ(Record("OSD").back().Get("button"), "NO");

    EXPECT_EQ(Commands(), c.Commands);
    const int end = result.IndexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    EXPECT_EQ(std::vector<std::string>(result.Log.begin() + end + 1, result.Log.end()), c.EndLines);
    EXPECT_EQ(viewer->Process().Running(), c.ViewerStaysOpen);
    EXPECT_TRUE(Logind.Calls().empty()) << "DVBViewer takes the sleep request itself";
    EXPECT_FALSE(result.HasPrefix("Sleeping for")) << "only the Recording Service gets a pause before sleeping";

    const auto mails = Mail.Mails();
    ASSERT_EQ(mails.size(), 1u) << Dump(result);
    EXPECT_EQ(mails[0].Field("Subject"), "Orvex processed succesfully");
    EXPECT_NE(mails[0].Body.find("SilentImportEPG: RunMode = GrabThenImport"), std::string::npos);
    // The mail that carries the LOG carries the report the LOG names.
    const std::string report = Orvex.DataFolder() + "ImportReport.html";
    EXPECT_TRUE(result.Has("Import report: " + report)) << Dump(result);
    EXPECT_EQ(mails[0].Field("Attachment"), "ImportReport.html text/html");
    std::ifstream file(report, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(written.empty());
    EXPECT_EQ(Mail.Attachment(1, "ImportReport.html"), written);
}

const std::vector<std::string> kMailed = {"E-Mail sent to tv@example.org", "DVBViewer is running"};

INSTANTIATE_TEST_SUITE_P(
    E2E, GrabThenImport,
    ::testing::Values(TEndCase{"CloseAlways",
                               {"-xGrabThenImport"},
                               "OnEndAction=2\n",
                               "now",
                               "Orvex: Close DVBViewer in 30 min",
                               {"12326"},
                               {kMailed[0], kMailed[1], "Displaying EndAction OSD warning: Close DVBViewer",
                                "OSD warning window closed, DoEndAction = True", "Close request sent to DVBViewer",
                                "EndAction executed"},
                               false},
                      TEndCase{"StandbyAccepted",
                               {"-xGrabThenImport", "-eStandby"},
                               "OnEndAction=0\n",
                               "now",
                               "Orvex: Standby/Slumber in 300 min",
                               {"12324"},
                               {kMailed[0], kMailed[1], "Displaying EndAction OSD warning: Standby/Slumber",
                                "OSD warning window closed, DoEndAction = True", "Standby request sent to DVBViewer",
                                "EndAction executed"},
                               true},
                      TEndCase{"HibernateDeclined",
                               {"-xGrabThenImport", "-eHibernate"},
                               "OnEndAction=2\n",
                               "button",
                               "Orvex: Hibernate/Slumber in 300 min",
                               {},
                               {kMailed[0], kMailed[1], "Displaying EndAction OSD warning: Hibernate/Slumber",
                                "OSD warning window closed, DoEndAction = False"},
                               true}),
    [](const auto& testInfo) { return testInfo.param.Name; });

TEST_F(SilentRun, LaunchedDVBViewerIsClosedAfterTheImport)
{
    Orvex.CopyFixture("guide-a.xml", "guide-a.xml");
    Configure("OnEndAction=1\nDVBViewerParameters=--data '" + Orvex.DVBViewerFolder() + "' --osd-answer now\n",
              {"XMLTVData=guide-a.xml\n"});

    const TOrvexResult result = RunOrvex({"-xImport"});

    const std::vector<std::string> start = {"DVBViewer is NOT running at start of import",
                                            "DVBViewer launched successfully",
                                            "OSD Message: Starting XMLTV EPG Import"};
    const int first = result.IndexOf(start[0]);
    ASSERT_GE(first, 0) << Dump(result);
    EXPECT_EQ(std::vector<std::string>(result.Log.begin() + first, result.Log.begin() + first + 3), start);
    EXPECT_GE(result.Elapsed, 5000ms) << "the import waits for a launched DVBViewer to settle";
    EXPECT_EQ(Titles().size(), 3u);
    EXPECT_EQ(OSDBoxes().back(), "Orvex: Close DVBViewer in 30 min|(OSD-Exit/OSD-Menu: Do it now!)|Do you want this?");
    EXPECT_EQ(Commands(), (std::vector<std::string>{"12326"}));
    EXPECT_EQ(Record("CLOSING").size(), 1u);
    EXPECT_TRUE(result.Has("Close request sent to DVBViewer")) << Dump(result);
    EXPECT_TRUE(WaitForBusName("org.orvex.DVBViewer", false, 5s));
}

struct TNoGrabberCase {
    std::string Mode;
    bool Imports;
};

void PrintTo(const TNoGrabberCase& c, std::ostream* os)
{
    *os << c.Mode;
}

class NoGrabbers : public SilentRun, public ::testing::WithParamInterface<TNoGrabberCase> {};

TEST_P(NoGrabbers, GrabEndsWithAnErrorGrabThenImportImports)
{
    Orvex.CopyFixture("guide-a.xml", "guide-a.xml");
    Configure(MailSettings(Mail.Port(), 0), {"XMLTVData=guide-a.xml\n"});
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-x" + GetParam().Mode});

    EXPECT_TRUE(result.Has("SilentGrabEPG: RunMode = " + GetParam().Mode)) << Dump(result);
    EXPECT_EQ(Titles().size(), GetParam().Imports ? 3u : 0u);
    const auto mails = Mail.Mails();
    if (GetParam().Imports) {
        EXPECT_TRUE(result.Has("OK No Grabber(s) found!")) << Dump(result);
        EXPECT_TRUE(mails.empty()) << "SendEmailIndex 0 mails errors only";
    } else {
        EXPECT_TRUE(result.Has("OSD ErrorMessage: No Grabber(s) found!")) << Dump(result);
        EXPECT_TRUE(result.Has("ERROR: No Grabber(s) found!")) << Dump(result);
        EXPECT_EQ(OSDBoxes(),
                  (std::vector<std::string>{"Orvex|Starting EPG Grabber(s)|", "Orvex: ERROR!|No Grabber(s) found!|"}));
        EXPECT_FALSE(result.HasPrefix("SilentImportEPG")) << Dump(result);
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].Field("Subject"), "ERROR: No Grabber(s) found!");
    }
}

INSTANTIATE_TEST_SUITE_P(E2E, NoGrabbers,
                         ::testing::Values(TNoGrabberCase{"Grab", false}, TNoGrabberCase{"GrabThenImport", true}),
                         [](const auto& testInfo) { return testInfo.param.Mode; });

TEST_F(SilentRun, GrabOnlyFetchesEveryFileAndImportsNothing)
{
    Configure("", GrabberAndDownloadJobs(Files));
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-xGrab"});

    EXPECT_TRUE(std::filesystem::exists(Orvex.DataFolder() + "guide-a.xml")) << Dump(result);
    EXPECT_TRUE(std::filesystem::exists(Orvex.DataFolder() + "guide-b.xml")) << Dump(result);
    EXPECT_EQ(OSDBoxes(), (std::vector<std::string>{"Orvex|Starting EPG Grabber(s)|",
                                                    "Orvex|Finished running grabber(s)|Success!"}));
    EXPECT_FALSE(result.HasPrefix("SilentImportEPG")) << Dump(result);
    EXPECT_TRUE(Record("PROGRAMME").empty());
    EXPECT_EQ(result.Log.back(), "DVBViewer is running") << Dump(result);
}

TEST_F(SilentRun, AnUnchangedGuideIsKeptAtTheNextDownloadAndTheRunSucceeds)
{
    Configure("", {"XMLTVData=guide-b.xml\nGrabber=" + Files.URL("guide-b.xml") + "\n"});
    auto viewer = StartViewer();
    RunOrvex({"-xGrab"});
    std::filesystem::remove(Orvex.DataFolder() + "Orvex.LOG");

    const TOrvexResult second = RunOrvex({"-xGrab"});

    EXPECT_TRUE(second.HasPrefix("Not modified since ")) << Dump(second);
    EXPECT_FALSE(second.HasPrefix("Finished: guide-b.xml")) << Dump(second);
    EXPECT_EQ(OSDBoxes().back(), "Orvex|Finished running grabber(s)|Success!");
}

TEST_F(SilentRun, MissingGrabberProgramEndsTheRunWithFileNotFound)
{
    Configure("", {"XMLTVData=guide-a.xml\nGrabber=no-such-grabber.sh\n"});
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-xGrabThenImport"});

    EXPECT_TRUE(result.Has("OSD ErrorMessage: Running Grabber(s)/URL download(s)")) << Dump(result);
    EXPECT_FALSE(result.HasPrefix("SilentImportEPG")) << Dump(result);
    const int end = result.IndexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    EXPECT_EQ(result.Log[static_cast<std::size_t>(end) + 1], "ERROR: File not Found") << Dump(result);
}

// SIGTERM (systemd stopping the unit, a shutdown) or SIGINT (Ctrl+C) while the grabber hangs, or during the wait of
// a wake-up run: the run stops as if cancelled, kills the grabber with everything it started, writes its end lines
// with the signal's name, leaves Config.ini alone, releases the data folder and exits with 128 + the signal.
TEST_F(SilentRun, StopSignalEndsTheRunLikeCancelAndKillsTheGrabber)
{
    const std::string script = Orvex.WriteData("hang.sh", "#!/bin/sh\necho $$ > \"$1\"\nsleep 300 &\necho $! > \"$2\"\n"
                                                          "wait\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    const std::string grabberPid = Orvex.DataFolder() + "grabber.pid", sleepPid = Orvex.DataFolder() + "sleep.pid";
    std::string job = "XMLTVData=guide-a.xml\nGrabber=hang.sh\nParameters='";
    job.append(grabberPid).append("' '").append(sleepPid).append("'\n");
    struct TCase {
        int Signal;
        std::string Name;
        std::vector<std::string> Args;
        std::string Started; // the file or LOG line that shows the run is under way
    };
    const TCase cases[] = {
        {SIGTERM, "SIGTERM", {"-xGrabThenImport"}, sleepPid},
        {SIGINT, "SIGINT", {"-xGrab"}, sleepPid},
        {SIGTERM, "SIGTERM", {"-xWakeUp", "-t15"}, "WakeUp PC: RunMode = WakeUp"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name + " " + c.Args[0]);
        for (const std::string& file : {grabberPid, sleepPid, Orvex.DataFolder() + "Orvex.LOG"})
            std::filesystem::remove(file);
        Configure("", {job});
        std::vector<std::string> argv{TOrvexRun::Program("orvex")};
        argv.insert(argv.end(), c.Args.begin(), c.Args.end());
        TChildProcess orvex(argv, Orvex.Environment(), Orvex.Root() + "orvex.out");
        const auto started = [&] {
            if (c.Started.starts_with("/"))
                return std::filesystem::exists(c.Started) && std::filesystem::file_size(c.Started) > 0;
            for (const std::string& entry : ReadLogEntries(Orvex.DataFolder() + "Orvex.LOG"))
                if (entry == c.Started)
                    return true;
            return false;
        };
        for (int i = 0; i < 300 && !started(); ++i)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(started());
        ASSERT_EQ(kill(orvex.Pid(), c.Signal), 0);
        EXPECT_EQ(orvex.WaitForExit(30s), 128 + c.Signal);

        TOrvexResult result;
        result.Log = ReadLogEntries(Orvex.DataFolder() + "Orvex.LOG");
        EXPECT_TRUE(result.Has("Stop requested by signal " + c.Name)) << Dump(result);
        const int end = result.IndexOf("ExecuteEndAction called");
        ASSERT_GE(end, 0) << Dump(result);
        EXPECT_EQ(result.Count("ExecuteEndAction called"), 1u);
        EXPECT_EQ(result.Log[static_cast<std::size_t>(end) + 1], "ERROR: Stopped by signal " + c.Name) << Dump(result);
        EXPECT_FALSE(result.Has("ERROR: Cancelled by user")) << Dump(result);
        EXPECT_FALSE(result.HasPrefix("SilentImportEPG")) << Dump(result);
        if (c.Started == sleepPid) {
            EXPECT_TRUE(result.HasPrefix("ERROR-Grabber stopped: ")) << Dump(result);
            for (const std::string& file : {grabberPid, sleepPid}) {
                pid_t pid = 0;
                std::ifstream(file) >> pid;
                ASSERT_GT(pid, 0);
                for (int i = 0; i < 100 && kill(pid, 0) == 0; ++i)
                    std::this_thread::sleep_for(20ms);
                EXPECT_NE(kill(pid, 0), 0) << file << " still runs";
            }
        }
        EXPECT_EQ(Orvex.ConfigIni(), ConfigBefore());
        platform::TInstanceLock next(Orvex.DataFolder(), "Orvex123456789");
        EXPECT_TRUE(next.Acquired()) << "the data folder is still held";
    }
}

TEST_F(SilentRun, FirstOfTwoDownloadsFailingWith404StopsTheRunBeforeTheImport)
{
    // The second download is served a second late, so the failure of the first comes first.
    Configure(MailSettings(Mail.Port(), 0), {"XMLTVData=lost.xml\nGrabber=" + Files.URL("missing.xml") + "\n",
                                             "XMLTVData=guide-b.xml\nGrabber=" + Files.URL("slow/guide-b.xml") + "\n"});
    auto viewer = StartViewer();

    const TOrvexResult result = RunOrvex({"-xGrabThenImport"});

    EXPECT_EQ(result.Count("OSD ErrorMessage: Running Grabber(s)/URL download(s)"), 2u) << Dump(result);
    EXPECT_EQ(result.Count("OSD ErrorMessage: Inspect LOG file"), 2u) << Dump(result);
    EXPECT_EQ(OSDBoxes(), (std::vector<std::string>{"Orvex|Starting EPG Grabber(s)|",
                                                    "Orvex: ERROR!|Running Grabber(s)/URL download(s)|Inspect LOG file",
                                                    "Orvex: ERROR!|Running Grabber(s)/URL download(s)|Inspect LOG "
                                                    "file"}));
    EXPECT_FALSE(result.HasPrefix("SilentImportEPG")) << Dump(result);
    EXPECT_TRUE(Record("PROGRAMME").empty());
    EXPECT_TRUE(std::filesystem::exists(Orvex.DataFolder() + "guide-b.xml")) << "the second download finished";
    const int end = result.IndexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    EXPECT_EQ(result.Log[static_cast<std::size_t>(end) + 1], "ERROR: 404: Internet file not found");
    const auto mails = Mail.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Field("Subject"), "ERROR: 404: Internet file not found");
}

TEST_F(SilentRun, StandbyWithoutDVBViewerIsRequestedFromLogind)
{
    Configure("", {"XMLTVData=guide-a.xml\n"});

    const TOrvexResult result = RunOrvex({"-xGrab", "-eStandby"});

    EXPECT_EQ(Logind.Calls(), (std::vector<std::string>{"Suspend not-interactive"}));
    EXPECT_EQ(result.Log.back(), "ERROR: No Grabber(s) found!") << "no DVBViewer, no warning: the power action follows";
}

TEST_F(SilentRun, HibernateAfterAServiceImportPausesFirstAndMailsNoCredentials)
{
    const std::string password = "pw-for-the-service";
    TRecordingServiceStandin service({"--user", "admin", "--password", password});
    Orvex.CopyFixture("guide-a.xml", "guide-a.xml");
    Configure("ImportInto=2\nIP=127.0.0.1\nPort=" + service.Port() + "\nUserName=admin\nPassword=" + password +
                  "\nPauseBeforeSleep=1\n" + MailSettings(Mail.Port(), 1),
              {"XMLTVData=guide-a.xml\n"});

    const TOrvexResult result = RunOrvex({"-xImport", "-eHibernate"});

    const int sleeping = result.IndexOf("Sleeping for 1seconds");
    ASSERT_GE(sleeping, 0) << Dump(result);
    EXPECT_LT(sleeping, result.IndexOf("PostMessage(Handle, EXIT_MESSAGE, 1, 0)"));
    EXPECT_GE(result.Elapsed, 1000ms);
    EXPECT_EQ(Logind.Calls(), (std::vector<std::string>{"Hibernate not-interactive"}));
    const auto mails = Mail.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].Field("Subject"), "Orvex processed succesfully");
    EXPECT_NE(mails[0].Body.find("Sleeping for 1seconds"), std::string::npos);
    EXPECT_EQ(mails[0].Raw.find(password), std::string::npos);
    EXPECT_EQ(mails[0].Raw.find("admin@"), std::string::npos);
}

struct TDeadMailCase {
    std::string Name;
    bool Hangs;
};

void PrintTo(const TDeadMailCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DeadMailServer : public SilentRun, public ::testing::WithParamInterface<TDeadMailCase> {};

TEST_P(DeadMailServer, DelaysTheEndActionByAtMostTheTimeOuts)
{
    std::unique_ptr<TSMTPServer> hanging;
    int port = ClosedPort();
    if (GetParam().Hangs) {
        hanging = std::make_unique<TSMTPServer>(std::vector<std::string>{"--mode", "hang"});
        port = hanging->Port();
        ASSERT_GT(port, 0);
    }
    Configure(MailSettings(port, 1), {"XMLTVData=guide-a.xml\n"});

    const TOrvexResult result = RunOrvex({"-xGrab", "-eStandby"}, 120s);

    EXPECT_TRUE(result.Has("Failed to send E-mail")) << Dump(result);
    EXPECT_TRUE(result.HasPrefix("EXCEPTION MESSAGE---")) << Dump(result);
    EXPECT_EQ(Logind.Calls(), (std::vector<std::string>{"Suspend not-interactive"}));
    // 20 seconds to connect and 20 to wait for an answer are the mail's limits.
    EXPECT_LT(result.Elapsed, GetParam().Hangs ? 45s : 10s);
}

INSTANTIATE_TEST_SUITE_P(E2E, DeadMailServer,
                         ::testing::Values(TDeadMailCase{"Refusing", false}, TDeadMailCase{"Hanging", true}),
                         [](const auto& testInfo) { return testInfo.param.Name; });

} // namespace
} // namespace orvex::test
