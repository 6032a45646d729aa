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
int closedPort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    // The port in the zeroed address is 0, which lets the kernel pick a free one; getsockname()
    // reads back which. The socket is closed without ever listening, so a connection to that port
    // is refused at once instead of hanging.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
}

// Builds the global settings for mail through a server on this machine. The tests pass index 0 to
// have errors mailed and nothing else, and 1 where a successful run is to be mailed as well. Other
// settings may be put in front as long as they end with a line break.
std::string mailSettings(int port, int sendEmailIndex)
{
    return "ActivateEmail=1\nSendEmailIndex=" + std::to_string(sendEmailIndex) +
           "\nIncludeLogFileIndex=2\nSMTPServer=127.0.0.1\nSMTPPort=" + std::to_string(port) +
           "\nSSLConnection=0\nSenderEmail=orvex@example.org\nToEmail=tv@example.org\n";
}

class SilentRun : public E2ETest {
protected:
    void SetUp() override
    {
        pairTheTestChannels();
        // orvex starts the script as a program, so the copy needs its execute permission; "add"
        // sets the owner's bits and leaves the others as they are.
        std::filesystem::permissions(m_orvex.copyFixture("grab.sh", "grab.sh"), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
    }

    // Job 0 runs the grabber script, which copies guide-a into the data folder; job 1 downloads guide-b.
    std::vector<std::string> grabberAndDownloadJobs(const FileServer& files) const
    {
        // The script gets the source first and the destination second. The destination is the data
        // folder plus the job's XMLTVData name, so the import finds what the grabber wrote.
        return {"XMLTVData=guide-a.xml\nGrabber=grab.sh\nParameters='" + kGuides + "guide-a.xml' '" +
                    m_orvex.dataFolder() + "guide-a.xml'\n",
                "XMLTVData=guide-b.xml\nGrabber=" + files.url("guide-b.xml") + "\n"};
    }

    // m_bus belongs to the base class and is therefore constructed before this member asks for its
    // address.
    LogindStandin m_logind{m_bus.address()};
    FileServer m_files{kGuides};
    SMTPServer m_mail{{"--mode", "plain"}};
};

struct EndCase {
    // Also used as the suffix of the test name, so it has to be unique within the suite and
    // consist of letters, digits and underscores.
    std::string name;
    std::vector<std::string> args;
    std::string globals;
    std::string osdAnswer;
    std::string warningTitle;
    // The command numbers DVBViewer has to receive, in order; empty when the action is declined.
    std::vector<std::string> commands;
    // The LOG entries after "ExecuteEndAction called", complete down to the last one.
    std::vector<std::string> endLines;
    bool viewerStaysOpen;
};

// gtest finds this overload through the namespace of its argument, so it has to stay beside
// EndCase. Failure messages then show the case's name instead of its raw bytes.
void PrintTo(const EndCase& c, std::ostream* os)
{
    *os << c.name;
}

class GrabThenImport : public SilentRun, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GrabThenImport, GrabsDownloadsImportsMailsAndEndsAsTheEndActionSays)
{
    const EndCase& c = GetParam();
    ASSERT_GT(m_mail.port(), 0) << m_mail.errors();
    // Index 1 is needed because this run succeeds and its mail is checked below.
    configure(c.globals + mailSettings(m_mail.port(), 1), grabberAndDownloadJobs(m_files));
    auto viewer = startViewer({"--osd-answer", c.osdAnswer});

    const OrvexResult result = runOrvex(c.args);

    EXPECT_TRUE(result.has("SilentGrabEPG: RunMode = GrabThenImport")) << dump(result);
    EXPECT_TRUE(result.has("grab.sh '" + kGuides + "guide-a.xml' '" + m_orvex.dataFolder() + "guide-a.xml'"))
        << dump(result);
    EXPECT_TRUE(result.has("SilentImportEPG: RunMode = GrabThenImport")) << dump(result);
    // guide-a.xml alone gives three titles in other tests here, so five show that the downloaded
    // guide was imported along with the grabbed one.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Tom & Jerry's Show", "News", "Film", "Morning", "Early Show"}));

    const std::vector<std::string> boxes = osdBoxes();
    const std::vector<std::string> progress = {
        "Orvex|Starting EPG Grabber(s)|", "Orvex|Finished running grabber(s)|Success!",
        "Orvex|Starting XMLTV EPG Import|", "Orvex|Import EPG Finished|Success!"};
    // An ASSERT, because the slice of four and boxes[4] below would reach past the end of a
    // shorter list.
    ASSERT_EQ(boxes.size(), 5u) << dump(result);
    EXPECT_EQ(std::vector<std::string>(boxes.begin(), boxes.begin() + 4), progress);
    EXPECT_EQ(boxes[4], c.warningTitle + "|(OSD-Exit/OSD-Menu: Do it now!)|Do you want this?");
    // The accepted cases expect NO as well, so this is the button the box offers and not the
    // answer that was given.
    EXPECT_EQ(record("OSD").back().get("button"), "NO");

    EXPECT_EQ(commands(), c.commands);
    const int end = result.indexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    // Comparing the whole rest of the LOG makes an extra or misplaced entry fail just as a missing
    // one does.
    EXPECT_EQ(std::vector<std::string>(result.m_log.begin() + end + 1, result.m_log.end()), c.endLines);
    EXPECT_EQ(viewer->process().running(), c.viewerStaysOpen);
    EXPECT_TRUE(m_logind.calls().empty()) << "DVBViewer takes the sleep request itself";
    EXPECT_FALSE(result.hasPrefix("Sleeping for")) << "only the Recording Service gets a pause before sleeping";

    const auto mails = m_mail.mails();
    ASSERT_EQ(mails.size(), 1u) << dump(result);
    EXPECT_EQ(mails[0].field("Subject"), "Orvex processed succesfully");
    EXPECT_NE(mails[0].m_body.find("SilentImportEPG: RunMode = GrabThenImport"), std::string::npos);
    // The mail that carries the LOG carries the report the LOG names.
    const std::string report = m_orvex.dataFolder() + "ImportReport.html";
    EXPECT_TRUE(result.has("Import report: " + report)) << dump(result);
    EXPECT_EQ(mails[0].field("Attachment"), "ImportReport.html text/html");
    std::ifstream file(report, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(written.empty());
    // Both calls mean the same single mail: mails() is indexed from 0, while attachment() counts
    // from 1.
    EXPECT_EQ(m_mail.attachment(1, "ImportReport.html"), written);
}

// The first two end lines of each case below. They come before the warning, so the mail is already
// out when the end action begins.
const std::vector<std::string> kMailed = {"E-Mail sent to tv@example.org", "DVBViewer is running"};

// The cases set OnEndAction against the -e argument. Without -e, the value 2 leads to the close
// command 12326. With -eStandby, the value 0 does not hold back command 12324. In the last case a
// declined hibernate is not replaced by the close that the value 2 gave in the first, so no
// command is sent and the viewer stays open.
INSTANTIATE_TEST_SUITE_P(
    E2E, GrabThenImport,
    ::testing::Values(EndCase{"CloseAlways",
                              {"-xGrabThenImport"},
                              "OnEndAction=2\n",
                              "now",
                              "Orvex: Close DVBViewer in 30 min",
                              {"12326"},
                              {kMailed[0], kMailed[1], "Displaying EndAction OSD warning: Close DVBViewer",
                               "OSD warning window closed, DoEndAction = True", "Close request sent to DVBViewer",
                               "EndAction executed"},
                              false},
                      EndCase{"StandbyAccepted",
                              {"-xGrabThenImport", "-eStandby"},
                              "OnEndAction=0\n",
                              "now",
                              "Orvex: Standby/Slumber in 300 min",
                              {"12324"},
                              {kMailed[0], kMailed[1], "Displaying EndAction OSD warning: Standby/Slumber",
                               "OSD warning window closed, DoEndAction = True", "Standby request sent to DVBViewer",
                               "EndAction executed"},
                              true},
                      EndCase{"HibernateDeclined",
                              {"-xGrabThenImport", "-eHibernate"},
                              "OnEndAction=2\n",
                              "button",
                              "Orvex: Hibernate/Slumber in 300 min",
                              {},
                              {kMailed[0], kMailed[1], "Displaying EndAction OSD warning: Hibernate/Slumber",
                               "OSD warning window closed, DoEndAction = False"},
                              true}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(SilentRun, LaunchedDVBViewerIsClosedAfterTheImport)
{
    m_orvex.copyFixture("guide-a.xml", "guide-a.xml");
    configure("OnEndAction=1\nDVBViewerParameters=--data '" + m_orvex.dvbViewerFolder() + "' --osd-answer now\n",
              {"XMLTVData=guide-a.xml\n"});

    const OrvexResult result = runOrvex({"-xImport"});

    const std::vector<std::string> start = {"DVBViewer is NOT running at start of import",
                                            "DVBViewer launched successfully",
                                            "OSD Message: Starting XMLTV EPG Import"};
    const int first = result.indexOf(start[0]);
    ASSERT_GE(first, 0) << dump(result);
    // A slice is compared instead of three separate lookups, because the entries have to follow
    // each other directly.
    EXPECT_EQ(std::vector<std::string>(result.m_log.begin() + first, result.m_log.begin() + first + 3), start);
    EXPECT_GE(result.m_elapsed, 5000ms) << "the import waits for a launched DVBViewer to settle";
    EXPECT_EQ(titles().size(), 3u);
    EXPECT_EQ(osdBoxes().back(), "Orvex: Close DVBViewer in 30 min|(OSD-Exit/OSD-Menu: Do it now!)|Do you want this?");
    EXPECT_EQ(commands(), (std::vector<std::string>{"12326"}));
    EXPECT_EQ(record("CLOSING").size(), 1u);
    EXPECT_TRUE(result.has("Close request sent to DVBViewer")) << dump(result);
    // The test holds no process handle for a viewer it did not start. The CLOSING record and the
    // name leaving the bus are what show that it ended.
    EXPECT_TRUE(waitForBusName("org.orvex.DVBViewer", false, 5s));
}

struct NoGrabberCase {
    // Follows -x on the command line and serves as the test name too.
    std::string mode;
    // Whether the run goes on to the import although no job has a grabber.
    bool imports;
};

void PrintTo(const NoGrabberCase& c, std::ostream* os)
{
    *os << c.mode;
}

class NoGrabbers : public SilentRun, public ::testing::WithParamInterface<NoGrabberCase> {};

// The same lack of grabbers is an error in one mode and a remark in the other. Grab has nothing
// else to do, so it stops with an error box and an error mail. GrabThenImport logs the text with
// "OK" and imports guide-a.xml, which is therefore copied in beforehand.
TEST_P(NoGrabbers, GrabEndsWithAnErrorGrabThenImportImports)
{
    m_orvex.copyFixture("guide-a.xml", "guide-a.xml");
    configure(mailSettings(m_mail.port(), 0), {"XMLTVData=guide-a.xml\n"});
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-x" + GetParam().mode});

    EXPECT_TRUE(result.has("SilentGrabEPG: RunMode = " + GetParam().mode)) << dump(result);
    EXPECT_EQ(titles().size(), GetParam().imports ? 3u : 0u);
    const auto mails = m_mail.mails();
    if (GetParam().imports) {
        EXPECT_TRUE(result.has("OK No Grabber(s) found!")) << dump(result);
        EXPECT_TRUE(mails.empty()) << "SendEmailIndex 0 mails errors only";
    } else {
        EXPECT_TRUE(result.has("OSD ErrorMessage: No Grabber(s) found!")) << dump(result);
        EXPECT_TRUE(result.has("ERROR: No Grabber(s) found!")) << dump(result);
        // The complete list is compared, so the usual "Finished running grabber(s)" box must not
        // appear after the error.
        EXPECT_EQ(osdBoxes(),
                  (std::vector<std::string>{"Orvex|Starting EPG Grabber(s)|", "Orvex: ERROR!|No Grabber(s) found!|"}));
        EXPECT_FALSE(result.hasPrefix("SilentImportEPG")) << dump(result);
        ASSERT_EQ(mails.size(), 1u);
        EXPECT_EQ(mails[0].field("Subject"), "ERROR: No Grabber(s) found!");
    }
}

INSTANTIATE_TEST_SUITE_P(E2E, NoGrabbers,
                         ::testing::Values(NoGrabberCase{"Grab", false}, NoGrabberCase{"GrabThenImport", true}),
                         [](const auto& testInfo) { return testInfo.param.mode; });

TEST_F(SilentRun, GrabOnlyFetchesEveryFileAndImportsNothing)
{
    configure("", grabberAndDownloadJobs(m_files));
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-xGrab"});

    EXPECT_TRUE(std::filesystem::exists(m_orvex.dataFolder() + "guide-a.xml")) << dump(result);
    EXPECT_TRUE(std::filesystem::exists(m_orvex.dataFolder() + "guide-b.xml")) << dump(result);
    EXPECT_EQ(osdBoxes(), (std::vector<std::string>{"Orvex|Starting EPG Grabber(s)|",
                                                    "Orvex|Finished running grabber(s)|Success!"}));
    EXPECT_FALSE(result.hasPrefix("SilentImportEPG")) << dump(result);
    EXPECT_TRUE(record("PROGRAMME").empty());
    // No end action is configured, so finding the viewer is the last entry: neither a warning nor
    // a close request comes after it.
    EXPECT_EQ(result.m_log.back(), "DVBViewer is running") << dump(result);
}

TEST_F(SilentRun, AnUnchangedGuideIsKeptAtTheNextDownloadAndTheRunSucceeds)
{
    configure("", {"XMLTVData=guide-b.xml\nGrabber=" + m_files.url("guide-b.xml") + "\n"});
    auto viewer = startViewer();
    runOrvex({"-xGrab"});
    // With the LOG of the first run gone, its "Finished: guide-b.xml" entry cannot upset the
    // checks on the second.
    std::filesystem::remove(m_orvex.dataFolder() + "Orvex.LOG");

    const OrvexResult second = runOrvex({"-xGrab"});

    // The first run has already stored guide-b.xml. The second logs that it is not modified in
    // place of a finished download, and still reports success on screen.
    EXPECT_TRUE(second.hasPrefix("Not modified since ")) << dump(second);
    EXPECT_FALSE(second.hasPrefix("Finished: guide-b.xml")) << dump(second);
    EXPECT_EQ(osdBoxes().back(), "Orvex|Finished running grabber(s)|Success!");
}

TEST_F(SilentRun, MissingGrabberProgramEndsTheRunWithFileNotFound)
{
    configure("", {"XMLTVData=guide-a.xml\nGrabber=no-such-grabber.sh\n"});
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-xGrabThenImport"});

    EXPECT_TRUE(result.has("OSD ErrorMessage: Running Grabber(s)/URL download(s)")) << dump(result);
    EXPECT_FALSE(result.hasPrefix("SilentImportEPG")) << dump(result);
    const int end = result.indexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    // The box carries a general text, while the actual reason is the first entry after the end
    // action's start. The cast is valid because the check above rules out a negative index.
    EXPECT_EQ(result.m_log[static_cast<std::size_t>(end) + 1], "ERROR: File not Found") << dump(result);
}

// SIGTERM (systemd stopping the unit, a shutdown) or SIGINT (Ctrl+C) while the grabber hangs, or during the wait of
// a wake-up run: the run stops as if cancelled, kills the grabber with everything it started, writes its end lines
// with the signal's name, leaves Config.ini alone, releases the data folder and exits with 128 + the signal.
TEST_F(SilentRun, StopSignalEndsTheRunLikeCancelAndKillsTheGrabber)
{
    // The script writes its own process id to the first file, starts a background sleep, writes
    // that one's id to the second file and waits. The second file is written last, so once it has
    // content the first is complete too.
    const std::string script =
        m_orvex.writeData("hang.sh", "#!/bin/sh\necho $$ > \"$1\"\nsleep 300 &\necho $! > \"$2\"\n"
                                     "wait\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    const std::string grabberPid = m_orvex.dataFolder() + "grabber.pid", sleepPid = m_orvex.dataFolder() + "sleep.pid";
    std::string job = "XMLTVData=guide-a.xml\nGrabber=hang.sh\nParameters='";
    job.append(grabberPid).append("' '").append(sleepPid).append("'\n");
    struct Case {
        int signal;
        std::string name;
        std::vector<std::string> args;
        std::string started; // the file or LOG line that shows the run is under way
    };
    const Case cases[] = {
        {SIGTERM, "SIGTERM", {"-xGrabThenImport"}, sleepPid},
        {SIGINT, "SIGINT", {"-xGrab"}, sleepPid},
        {SIGTERM, "SIGTERM", {"-xWakeUp", "-t15"}, "WakeUp PC: RunMode = WakeUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.args[0]);
        // The cases share one data folder. A process id file left over from the case before would
        // make started() true at once, and the signal would arrive before the new grabber runs.
        for (const std::string& file : {grabberPid, sleepPid, m_orvex.dataFolder() + "Orvex.LOG"})
            std::filesystem::remove(file);
        configure("", {job});
        std::vector<std::string> argv{OrvexRun::program("orvex")};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // Started directly rather than through runOrvex(), because the signal has to be sent while
        // the program is still running.
        ChildProcess orvex(argv, m_orvex.environment(), m_orvex.root() + "orvex.out");
        const auto started = [&] {
            // An absolute path names a file to wait for, anything else a LOG entry. The size is
            // checked as well, because the shell creates the file before echo writes the number
            // into it.
            if (c.started.starts_with("/"))
                return std::filesystem::exists(c.started) && std::filesystem::file_size(c.started) > 0;
            for (const std::string& entry : readLogEntries(m_orvex.dataFolder() + "Orvex.LOG"))
                if (entry == c.started)
                    return true;
            return false;
        };
        // Polls for up to 300 times 50 ms, which is 15 seconds; the ASSERT after it reports a run
        // that never got under way.
        for (int i = 0; i < 300 && !started(); ++i)
            std::this_thread::sleep_for(50ms);
        ASSERT_TRUE(started());
        ASSERT_EQ(kill(orvex.pid(), c.signal), 0);
        // SIGTERM is 15 and SIGINT is 2, so the expected codes are 143 and 130.
        EXPECT_EQ(orvex.waitForExit(30s), 128 + c.signal);

        // Filled by hand with the LOG alone, so that the lookup helpers and dump() can be used;
        // the elapsed time is not set here.
        OrvexResult result;
        result.m_log = readLogEntries(m_orvex.dataFolder() + "Orvex.LOG");
        EXPECT_TRUE(result.has("Stop requested by signal " + c.name)) << dump(result);
        const int end = result.indexOf("ExecuteEndAction called");
        ASSERT_GE(end, 0) << dump(result);
        EXPECT_EQ(result.count("ExecuteEndAction called"), 1u);
        EXPECT_EQ(result.m_log[static_cast<std::size_t>(end) + 1], "ERROR: Stopped by signal " + c.name)
            << dump(result);
        EXPECT_FALSE(result.has("ERROR: Cancelled by user")) << dump(result);
        EXPECT_FALSE(result.hasPrefix("SilentImportEPG")) << dump(result);
        // The wake-up case starts no grabber, so there are no process ids to check for it.
        if (c.started == sleepPid) {
            EXPECT_TRUE(result.hasPrefix("ERROR-Grabber stopped: ")) << dump(result);
            for (const std::string& file : {grabberPid, sleepPid}) {
                pid_t pid = 0;
                std::ifstream(file) >> pid;
                // An unreadable file leaves 0, and kill() with 0 addresses the test's own process
                // group, which would look like a grabber that is still running.
                ASSERT_GT(pid, 0);
                // Signal 0 sends nothing and merely asks whether the process exists. A killed
                // process stays visible until its parent or init has collected it, hence the
                // polling for up to two seconds.
                for (int i = 0; i < 100 && kill(pid, 0) == 0; ++i)
                    std::this_thread::sleep_for(20ms);
                EXPECT_NE(kill(pid, 0), 0) << file << " still runs";
            }
        }
        EXPECT_EQ(m_orvex.configIni(), configBefore());
        // Acquiring the lock shows that the stopped run let go of the folder. It is released at
        // the end of each pass, so the next case can start its own run there.
        platform::InstanceLock next(m_orvex.dataFolder(), "Orvex123456789");
        EXPECT_TRUE(next.acquired()) << "the data folder is still held";
    }
}

TEST_F(SilentRun, FirstOfTwoDownloadsFailingWith404StopsTheRunBeforeTheImport)
{
    // The second download is served a second late, so the failure of the first comes first.
    configure(mailSettings(m_mail.port(), 0),
              {"XMLTVData=lost.xml\nGrabber=" + m_files.url("missing.xml") + "\n",
               "XMLTVData=guide-b.xml\nGrabber=" + m_files.url("slow/guide-b.xml") + "\n"});
    auto viewer = startViewer();

    const OrvexResult result = runOrvex({"-xGrabThenImport"});

    // One failed download is expected to report the error twice, in the LOG and on screen,
    // although the slower second file still arrives.
    EXPECT_EQ(result.count("OSD ErrorMessage: Running Grabber(s)/URL download(s)"), 2u) << dump(result);
    EXPECT_EQ(result.count("OSD ErrorMessage: Inspect LOG file"), 2u) << dump(result);
    EXPECT_EQ(osdBoxes(), (std::vector<std::string>{"Orvex|Starting EPG Grabber(s)|",
                                                    "Orvex: ERROR!|Running Grabber(s)/URL download(s)|Inspect LOG file",
                                                    "Orvex: ERROR!|Running Grabber(s)/URL download(s)|Inspect LOG "
                                                    "file"}));
    EXPECT_FALSE(result.hasPrefix("SilentImportEPG")) << dump(result);
    EXPECT_TRUE(record("PROGRAMME").empty());
    EXPECT_TRUE(std::filesystem::exists(m_orvex.dataFolder() + "guide-b.xml")) << "the second download finished";
    const int end = result.indexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    // The first failure supplies the reason for the whole run, and the same text becomes the
    // subject of the one mail that is sent.
    EXPECT_EQ(result.m_log[static_cast<std::size_t>(end) + 1], "ERROR: 404: Internet file not found");
    const auto mails = m_mail.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].field("Subject"), "ERROR: 404: Internet file not found");
}

TEST_F(SilentRun, StandbyWithoutDVBViewerIsRequestedFromLogind)
{
    // The job has no grabber, so the run ends in an error, and no viewer is running. The standby
    // asked for with -eStandby is carried out all the same, and the request goes straight to
    // logind.
    configure("", {"XMLTVData=guide-a.xml\n"});

    const OrvexResult result = runOrvex({"-xGrab", "-eStandby"});

    EXPECT_EQ(m_logind.calls(), (std::vector<std::string>{"Suspend not-interactive"}));
    EXPECT_EQ(result.m_log.back(), "ERROR: No Grabber(s) found!")
        << "no DVBViewer, no warning: the power action follows";
}

TEST_F(SilentRun, HibernateAfterAServiceImportPausesFirstAndMailsNoCredentials)
{
    const std::string password = "pw-for-the-service";
    RecordingServiceStandin service({"--user", "admin", "--password", password});
    m_orvex.copyFixture("guide-a.xml", "guide-a.xml");
    configure("ImportInto=2\nIP=127.0.0.1\nPort=" + service.port() + "\nUserName=admin\nPassword=" + password +
                  "\nPauseBeforeSleep=1\n" + mailSettings(m_mail.port(), 1),
              {"XMLTVData=guide-a.xml\n"});

    const OrvexResult result = runOrvex({"-xImport", "-eHibernate"});

    const int sleeping = result.indexOf("Sleeping for 1seconds");
    ASSERT_GE(sleeping, 0) << dump(result);
    // The pause has to come before the exit message, because it is meant to pass before the
    // program goes on to the power request.
    EXPECT_LT(sleeping, result.indexOf("PostMessage(Handle, EXIT_MESSAGE, 1, 0)"));
    EXPECT_GE(result.m_elapsed, 1000ms);
    EXPECT_EQ(m_logind.calls(), (std::vector<std::string>{"Hibernate not-interactive"}));
    const auto mails = m_mail.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].field("Subject"), "Orvex processed succesfully");
    // The pause stands in the mailed text too, so the mail is put together only after that entry
    // was logged.
    EXPECT_NE(mails[0].m_body.find("Sleeping for 1seconds"), std::string::npos);
    // The raw mail is searched instead of the body, so headers and the other parts are covered as
    // well. "admin@" would be the trace of a user name in front of a host name.
    EXPECT_EQ(mails[0].m_raw.find(password), std::string::npos);
    EXPECT_EQ(mails[0].m_raw.find("admin@"), std::string::npos);
}

struct DeadMailCase {
    std::string name;
    // true for a server that accepts the connection but never answers, false for a port that
    // refuses it.
    bool hangs;
};

void PrintTo(const DeadMailCase& c, std::ostream* os)
{
    *os << c.name;
}

class DeadMailServer : public SilentRun, public ::testing::WithParamInterface<DeadMailCase> {};

TEST_P(DeadMailServer, DelaysTheEndActionByAtMostTheTimeOuts)
{
    // Declared outside the if block so that the hanging server lives until the run is over.
    std::unique_ptr<SMTPServer> hanging;
    int port = closedPort();
    if (GetParam().hangs) {
        hanging = std::make_unique<SMTPServer>(std::vector<std::string>{"--mode", "hang"});
        port = hanging->port();
        ASSERT_GT(port, 0);
    }
    configure(mailSettings(port, 1), {"XMLTVData=guide-a.xml\n"});

    // The limit of 120 seconds lies well above the bounds checked below, so a run that is too slow
    // still finishes and fails on its measured time.
    const OrvexResult result = runOrvex({"-xGrab", "-eStandby"}, 120s);

    EXPECT_TRUE(result.has("Failed to send E-mail")) << dump(result);
    EXPECT_TRUE(result.hasPrefix("EXCEPTION MESSAGE---")) << dump(result);
    // The failed mail must not cost the user the end action: the suspend request is still made,
    // exactly once.
    EXPECT_EQ(m_logind.calls(), (std::vector<std::string>{"Suspend not-interactive"}));
    // 20 seconds to connect and 20 to wait for an answer are the mail's limits.
    EXPECT_LT(result.m_elapsed, GetParam().hangs ? 45s : 10s);
}

INSTANTIATE_TEST_SUITE_P(E2E, DeadMailServer,
                         ::testing::Values(DeadMailCase{"Refusing", false}, DeadMailCase{"Hanging", true}),
                         [](const auto& testInfo) { return testInfo.param.name; });

} // namespace
} // namespace orvex::test
