#include "RecordingServiceStandin.h"

#include "core/Globals.h"
#include "core/OrvexException.h"
#include "core/RunError.h"
#include "core/Version.h"
#include "recordingservice/RecordingService.h"
#include "recordingservice/RecordingServiceOptions.h"
#include "recordingservice/RecordingServiceState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>

namespace orvex {
namespace {

using test::RecordingServiceStandin;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Holds '@', ':' and '/', which all have a meaning of their own in a URL, so a password pasted
// into one unescaped would break the request.
const std::string kPassword = "p@ss:w/rd";
const std::string kBoundary = std::string(29, '-') + "7cf87224d2020a";

// Builds an import document with the given number of identical programmes. The title and
// description carry XML entities and some elements are empty, so that the post test can check how
// they arrive.
std::string document(int programmes)
{
    std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><epg Generator=\"Orvex\" Version=\"") +
                      OrvexVersionText + "\">";
    for (int i = 0; i < programmes; ++i)
        xml += "<programme start=\"20120315201500\" stop=\"20120315211500\" channel=\"-4611686018427387904\">"
               "<eventid>203152015</eventid><title>Tom &amp; Jerry&apos;s</title><event></event>"
               "<description>a&#9;b</description><charset>255</charset><content>80</content><icons>0</icons>"
               "<iconurl></iconurl><reviewurl></reviewurl></programme>";
    return xml + "</epg>";
}

// A port on loopback where nothing listens.
std::string deadPort()
{
    // Port 0 in the zeroed address lets the system choose a free port, and getsockname reads back
    // which one. The socket is closed without ever listening, so a connection to that port is
    // refused.
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    return std::to_string(ntohs(a.sin_port));
}

class RecordingServiceClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY", "no_proxy", "NO_PROXY"})
            unsetenv(name);
    }

    // The limits are small on purpose: one second of silence and an answer of 1 MiB (1048576
    // bytes) are enough to trigger the time-out and size failures in the tests below.
    RecordingServiceSettings settings(const std::string& port, const std::string& user = "admin",
                                      const std::string& password = kPassword)
    {
        RecordingServiceSettings s;
        s.userName = user;
        s.password = password;
        s.ip = "127.0.0.1";
        s.port = port;
        s.timeouts.connectMs = 2000;
        s.timeouts.stallSeconds = 1;
        s.timeouts.maxAnswerBytes = 1024 * 1024;
        return s;
    }

    std::unique_ptr<RecordingServiceClient> client(const RecordingServiceSettings& settings)
    {
        // Both callbacks capture the fixture, so a client must not outlive its test. The stop
        // callback is how a change of m_stop reaches a request that is already waiting.
        auto client = std::make_unique<RecordingServiceClient>(
            settings, m_runError, [this](const std::string& line) { m_lines.push_back(line); },
            [this] { return m_stop.load(); });
        // Opened here so that each test starts with a ready session. This sends no request, as the
        // test without clients shows by finding an empty record.
        client->openImportSession();
        return client;
    }

    // The failure text of f, which must raise E.
    template <typename E, typename F> std::string failureOf(F f)
    {
        try {
            f();
        } catch (const E& e) {
            return e.what();
        }
        // Reached when f returns normally. The failure is not fatal, so the test goes on with an
        // empty text; an exception of another type is not caught here and leaves the test.
        ADD_FAILURE() << "no failure raised";
        return {};
    }

    std::vector<std::string> m_lines;
    // Atomic because one test sets it from a second thread while the client polls it.
    std::atomic<bool> m_stop{false};
    RunErrorCode m_runError;
};

TEST_F(RecordingServiceClientTest, PreparationAsksStatusPageByVersionAndClearsOnlyWhenDue)
{
    struct Case {
        std::string version;
        bool deleteOldEPG, silent;
        std::vector<std::string> targets;
        std::string statusLine, versionText;
    };
    const Case cases[] = {
        {"18744064",
         false,
         false,
         {"/", "/api/version.html", "/api/status2.html", "/?epg_clear="},
         "GET STATUS2: ",
         "1.30.3.0"},
        {"18743552", false, true, {"/", "/api/version.html", "/api/status.html"}, "GET STATUS: ", "1.30.1.0"},
        {"18743552",
         true,
         true,
         {"/", "/api/version.html", "/api/status.html", "/?epg_clear="},
         "GET STATUS: ",
         "1.30.1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version + (c.silent ? " silent" : " interactive"));
        // The lines belong to the fixture and would otherwise add up over the cases.
        m_lines.clear();
        RecordingServiceStandin standin({"--user", "admin", "--password", kPassword, "--version-number", c.version});
        client(settings(standin.port()))->prepareImport(c.deleteOldEPG, c.silent);
        EXPECT_EQ(standin.targets(), c.targets);
        for (const auto& r : standin.requests())
            EXPECT_EQ(r.auth, "ok");
        // Fatal, because the checks below index the four lines. The answer to the first request,
        // "/", is not among them.
        ASSERT_EQ(m_lines.size(), 4u);
        EXPECT_EQ(m_lines[0], "GET VERSION: <?xml version=\"1.0\" encoding=\"utf-8\" ?>\\r\\n<version iver=\"" +
                                  c.version + "\">DVBViewer Recording Service " + c.versionText +
                                  " (stand-in)</version>");
        EXPECT_EQ(m_lines[1], "RS integer Version=" + c.version);
        EXPECT_EQ(m_lines[2], "RS Version=" + c.versionText);
        EXPECT_THAT(m_lines[3], ::testing::StartsWith(c.statusLine + "<?xml"));
        EXPECT_EQ(m_runError.get(), RunError::None);
    }
}

// A peer whose answers carry line breaks cannot forge LOG lines: its text reaches the LOG as one printable line.
TEST_F(RecordingServiceClientTest, ForgedAnswerStaysOnePrintableLine)
{
    const std::string forged =
        "<version iver=\"18744064\">1.30.3.0</version>\r\n2013-1-7 08:05:09 OSD Message: Success!";
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Checked before the thread starts: a fatal assertion returns from the test, and destroying a
    // thread that is still joinable ends the whole process.
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    listen(listener, 8);
    std::thread peer([&] {
        // Three rounds match a silent run without deletion: "/", the version page and the status
        // page. Were the client to send fewer, the thread would stay in accept and the join below
        // would not return.
        for (int request = 0; request < 3; ++request) {
            const int c = accept(listener, nullptr, nullptr);
            if (c < 0)
                return;
            char buffer[4096];
            std::string head;
            // Reads up to the blank line that ends the request head, which may arrive in several
            // pieces. A closed connection leaves this inner loop only, and an answer is still
            // attempted.
            while (head.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = read(c, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                head.append(buffer, static_cast<std::size_t>(n));
            }
            const std::string answer =
                "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(forged.size()) + "\r\n\r\n" + forged;
            [[maybe_unused]] const ssize_t sent = write(c, answer.data(), answer.size());
            close(c);
        }
    });
    client(settings(std::to_string(ntohs(a.sin_port)), "", ""))->prepareImport(false, true);
    peer.join();
    close(listener);
    // The line break is expected as the four visible characters \r\n. Every request gets the same
    // body, so the text appears once as the version and once as the status.
    const std::string shown =
        "<version iver=\"18744064\">1.30.3.0</version>\\r\\n2013-1-7 08:05:09 OSD Message: Success!";
    EXPECT_THAT(m_lines, ElementsAre("GET VERSION: " + shown, "RS integer Version=18744064", "RS Version=1.30.3.0",
                                     "GET STATUS2: " + shown));
}

TEST_F(RecordingServiceClientTest, UserWithoutPasswordAuthenticatesWithUserOnly)
{
    RecordingServiceStandin standin({"--user", "admin"});
    client(settings(standin.port(), "admin", ""))->prepareImport(false, true);
    ASSERT_EQ(standin.requests().size(), 3u);
    EXPECT_EQ(standin.requests()[0].auth, "ok");
}

TEST_F(RecordingServiceClientTest, RefusedFirstRequestEndsWithAFailedGetBeforeAnythingIsClearedOrPosted)
{
    RecordingServiceStandin standin({"--user", "admin", "--password", "other"});
    auto clientValue = client(settings(standin.port()));
    EXPECT_EQ(failureOf<OrvexException>([&] { clientValue->prepareImport(true, false); }),
              "Get Error: 401 failed. GetLastError = 0");
    EXPECT_EQ(m_runError.get(), RunError::RecordingServiceGet);
    ASSERT_EQ(standin.requests().size(), 1u);
    EXPECT_EQ(standin.requests()[0].status, 401);
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(RecordingServiceClientTest, StatusesOtherThan200And302FailTheGet)
{
    for (const std::string status : {"404", "500"}) {
        // The previous round left its error code behind; without the reset the second status could
        // pass on a stale value.
        m_runError.set(RunError::None);
        RecordingServiceStandin standin({"--status", "/api/version.html=" + status});
        auto clientValue = client(settings(standin.port(), "", ""));
        EXPECT_EQ(failureOf<OrvexException>([&] { clientValue->prepareImport(false, false); }),
                  "Get Error: " + status + " failed. GetLastError = 0");
        EXPECT_EQ(m_runError.get(), RunError::RecordingServiceGet);
        // "/" succeeds and the version page fails, so no status page or clearing request follows.
        EXPECT_EQ(standin.requests().size(), 2u);
    }
}

TEST_F(RecordingServiceClientTest, RedirectCountsAsSuccessAndIsNotFollowed)
{
    // Both the first and the clearing request are answered with 302. A client that followed
    // redirects would add targets to the exact list expected below.
    RecordingServiceStandin standin({"--status", "/?epg_clear=302", "--status", "/=302"});
    client(settings(standin.port(), "", ""))->prepareImport(false, false);
    EXPECT_EQ(m_runError.get(), RunError::None);
    EXPECT_THAT(standin.targets(), ElementsAre("/", "/api/version.html", "/api/status2.html", "/?epg_clear="));
    EXPECT_EQ(standin.requests()[3].status, 302);
}

TEST_F(RecordingServiceClientTest, ChunkIsPostedAsHttp10MultipartEndingRightAfterTheDocument)
{
    RecordingServiceStandin standin({"--user", "admin", "--password", kPassword, "--keep-posts"});
    auto clientValue = client(settings(standin.port()));
    const std::string documentValue = document(2);
    clientValue->postEPGChunk(documentValue);
    clientValue->postEPGChunk(document(1));
    EXPECT_EQ(m_runError.get(), RunError::None);

    const std::string body = standin.data().read("posts/0001.body");
    // The bytes received must equal what epgImportBody builds for the same document, which ties
    // the helper to what is really sent.
    EXPECT_EQ(body, epgImportBody(documentValue));
    // The tail is the document, two dashes, the boundary, two dashes and a line break: the two
    // lengths plus 6. No line break stands between the document and the closing boundary, and a
    // change there would show up here.
    EXPECT_EQ(body.substr(body.size() - documentValue.size() - kBoundary.size() - 6),
              documentValue + "--" + kBoundary + "--\r\n");
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/cgi-bin/EPGimport");
    EXPECT_EQ(requests[0].detail,
              "chunk=1 programmes=2 bytes=" + std::to_string(body.size()) + " http=HTTP/1.0 boundary=" + kBoundary);
    const std::string row = "\t20120315201500\t20120315211500\t-4611686018427387904\t203152015\tTom & Jerry's\t\t"
                            "a\\tb\t255\t80\t0\t\t\n";
    // After the header come two rows of chunk 1 and one of chunk 2, so the second post was counted
    // as a chunk of its own.
    EXPECT_EQ(standin.data().read("programmes.tsv"),
              "chunk\tstart\tstop\tchannel\teventid\ttitle\tevent\tdescription\tcharset\tcontent\ticons\ticonurl\t"
              "reviewurl\n1" +
                  row + "1" + row + "2" + row);
}

TEST_F(RecordingServiceClientTest, RefusedChunkFailsThePost)
{
    struct Case {
        std::vector<std::string> options;
        std::string document, message;
    };
    const Case cases[] = {
        {{"--status", "/cgi-bin/EPGimport=500"}, document(1), "HttpSendRequest Failed. GetLastError = 500"},
        {{"--status", "/cgi-bin/EPGimport=404"}, document(1), "HttpSendRequest Failed. GetLastError = 404"},
        {{}, "<epg><programme>", "HttpSendRequest Failed. GetLastError = 400"}, // the service cannot read it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        RecordingServiceStandin standin(c.options);
        auto clientValue = client(settings(standin.port(), "", ""));
        m_runError.set(RunError::None);
        // The same refusal is raised at two levels. Called directly, the post sets
        // RecordingServicePost; through postEPGChunk the text stays the same but the code becomes
        // RecordingServicePosting.
        EXPECT_EQ(failureOf<OrvexException>([&] {
                      clientValue->recordingServicePost("http://127.0.0.1:" + standin.port() + "/cgi-bin/EPGimport",
                                                        c.document);
                  }),
                  c.message);
        EXPECT_EQ(m_runError.get(), RunError::RecordingServicePost);
        EXPECT_EQ(failureOf<OrvexException>([&] { clientValue->postEPGChunk(c.document); }), c.message);
        EXPECT_EQ(m_runError.get(), RunError::RecordingServicePosting);
        // A stored row of the first chunk would begin with "1" and a tab right after the header's
        // line break, so its absence means nothing was stored.
        EXPECT_EQ(standin.data().read("programmes.tsv").find("\n1\t"), std::string::npos);
    }
}

TEST_F(RecordingServiceClientTest, ClientsAreUpdatedInOrderAndAFailedOneIsOnlyReported)
{
    // "#1" limits the forced status to the first request for this page, so PC1 fails and the next
    // client gets through.
    RecordingServiceStandin standin({"--status", "/api/dvbcommand.html#1=500"});
    auto settingsValue = settings(standin.port(), "", "");
    settingsValue.clientsToUpdate = "PC1,Living Room";
    m_runError.set(RunError::None);
    client(settingsValue)->updateClientsEPG();
    EXPECT_EQ(m_runError.get(), RunError::None);
    // Each name is logged before its request, and a failure adds a second line without raising an
    // exception or touching the error code. The list is split at commas, so the space in "Living
    // Room" stays part of the name and is sent as %20.
    EXPECT_THAT(m_lines, ElementsAre("DVBViewer Client EPG Update: PC1", "PC1FAILED",
                                     "DVBViewer Client EPG Update: Living Room"));
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/api/dvbcommand.html?target=PC1&cmd=-x8276");
    EXPECT_EQ(requests[0].status, 500);
    EXPECT_EQ(requests[1].target, "/api/dvbcommand.html?target=Living%20Room&cmd=-x8276");
    EXPECT_EQ(requests[1].detail, "client=Living Room cmd=-x8276");
}

TEST_F(RecordingServiceClientTest, NoClientsNoRequests)
{
    RecordingServiceStandin standin;
    // settings() leaves clientsToUpdate at its default, which names no client here.
    client(settings(standin.port(), "", ""))->updateClientsEPG();
    EXPECT_TRUE(standin.requests().empty());
    EXPECT_TRUE(m_lines.empty());
}

TEST_F(RecordingServiceClientTest, AutoTimerIsCalledOnlyWhenWantedAndItsFailureEndsTheRun)
{
    {
        RecordingServiceStandin standin;
        auto settingsValue = settings(standin.port(), "", "");
        client(settingsValue)->callAutoTimer();
        // The first call ran with the default, which is on. With the flag off the second call must
        // leave neither a request nor a log line, so one of each is expected for both.
        settingsValue.invokeAutoTimer = false;
        client(settingsValue)->callAutoTimer();
        EXPECT_THAT(standin.targets(), ElementsAre("/tasks.html?task=AutoTimer&aktion=tasks"));
        EXPECT_THAT(m_lines, ElementsAre("Recording Service Auto Timer called"));
    }
    RecordingServiceStandin standin({"--status", "/tasks.html=500"});
    auto clientValue = client(settings(standin.port(), "", ""));
    EXPECT_EQ(failureOf<OrvexException>([&] { clientValue->callAutoTimer(); }),
              "Get Error: 500 failed. GetLastError = 0");
    EXPECT_EQ(m_runError.get(), RunError::RecordingServiceGet);
}

TEST_F(RecordingServiceClientTest, GarbageOrHugeAnswersFailCleanly)
{
    {
        // A version page without the marker ends the run; the code stays for the worker to make it UnknownImport.
        RecordingServiceStandin standin({"--garbage", "/api/version.html=5000"});
        auto clientValue = client(settings(standin.port(), "", ""));
        EXPECT_THROW(clientValue->prepareImport(false, false), OrvexException);
        EXPECT_EQ(m_runError.get(), RunError::None);
        EXPECT_THAT(standin.targets(), ElementsAre("/", "/api/version.html"));
    }
    {
        // Far more than the 1048576 bytes allowed, so the client gives up while reading. The post
        // below meets the same limit but reports it with its own text and error code.
        RecordingServiceStandin standin({"--garbage", "/api/version.html=500000000"});
        auto clientValue = client(settings(standin.port(), "", ""));
        EXPECT_EQ(failureOf<OrvexException>([&] { clientValue->prepareImport(false, false); }),
                  "Get Error: InternetReadFile failed. GetLastError = 23");
        EXPECT_EQ(m_runError.get(), RunError::RecordingServiceGet);
    }
    {
        RecordingServiceStandin standin({"--garbage", "/cgi-bin/EPGimport=500000000"});
        auto clientValue = client(settings(standin.port(), "", ""));
        EXPECT_EQ(failureOf<OrvexException>([&] { clientValue->postEPGChunk(document(1)); }),
                  "InternetReadFile Failed. GetLastError = 23");
        EXPECT_EQ(m_runError.get(), RunError::RecordingServicePosting);
    }
}

TEST_F(RecordingServiceClientTest, ServerThatStopsAnsweringFailsWithinTheTimeOut)
{
    // The first chunk is answered normally and the second, marked "#2", is held back for 60 s, so
    // the time-out strikes on a session that has already worked. The AutoTimer call then shows
    // that the same client can still make a request after a time-out and reports that one as a
    // failed get.
    RecordingServiceStandin standin({"--delay", "/cgi-bin/EPGimport#2=60000", "--delay", "/tasks.html=60000"});
    auto clientValue = client(settings(standin.port(), "", ""));
    clientValue->postEPGChunk(document(1));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(failureOf<OrvexException>([&] { clientValue->postEPGChunk(document(1)); }),
              "HttpSendRequest Failed. GetLastError = 28");
    EXPECT_EQ(m_runError.get(), RunError::RecordingServicePosting);
    EXPECT_EQ(failureOf<OrvexException>([&] { clientValue->callAutoTimer(); }),
              "Get Error: InternetOpen failed. GetLastError = 28");
    EXPECT_EQ(m_runError.get(), RunError::RecordingServiceGet);
    // Guards against a hang only; the time-out is 1 s of silence per request.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(RecordingServiceClientTest, NoServerFailsAtOnce)
{
    auto clientValue = client(settings(deadPort()));
    // Get and post word the same refused connection differently but end in the same number.
    EXPECT_EQ(failureOf<OrvexException>([&] { clientValue->prepareImport(false, false); }),
              "Get Error: InternetOpen failed. GetLastError = 7");
    EXPECT_EQ(failureOf<OrvexException>([&] { clientValue->postEPGChunk(document(1)); }),
              "HttpSendRequest Failed. GetLastError = 7");
    EXPECT_THROW(httpGetText("127.0.0.1:" + deadPort() + "/api/version.html"), std::runtime_error);
}

TEST_F(RecordingServiceClientTest, StopWhileWaitingEndsTheRequest)
{
    RecordingServiceStandin standin({"--delay", "/tasks.html=60000", "--delay", "/cgi-bin/EPGimport=60000"});
    auto settingsValue = settings(standin.port(), "", "");
    // The answer is due after 60 s and the silence limit is now 120 s, so neither can end the wait
    // before the stop arrives at 300 ms.
    settingsValue.timeouts.stallSeconds = 120;
    auto clientValue = client(settingsValue);
    std::thread stopper([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        m_stop = true;
    });
    // A stopped get returns an empty text and sets no error code, unlike a failed one.
    EXPECT_EQ(clientValue->recordingServiceGet("127.0.0.1:" + standin.port() + "/tasks.html"), "");
    stopper.join();
    EXPECT_EQ(m_runError.get(), RunError::None);
    // m_stop is still true here, so the post ends as well, but by raising EAbort instead of
    // returning.
    EXPECT_EQ(failureOf<EAbort>([&] { clientValue->postEPGChunk(document(1)); }), "Terminated by user");
    EXPECT_EQ(m_runError.get(), RunError::None);
}

TEST_F(RecordingServiceClientTest, CredentialsAppearNowhere)
{
    RecordingServiceStandin standin({"--user", "admin", "--password", kPassword, "--keep-posts", "--clients", "PC1",
                                     "--status", "/tasks.html=500"});
    auto settingsValue = settings(standin.port());
    settingsValue.clientsToUpdate = "PC1";
    auto clientValue = client(settingsValue);
    clientValue->prepareImport(true, false);
    clientValue->postEPGChunk(document(1));
    clientValue->updateClientsEPG();
    std::string errors = failureOf<OrvexException>([&] { clientValue->callAutoTimer(); });
    // The wrong password contains the right one, so a leak from the refused requests would be
    // found by the same searches.
    auto wrong = client(settings(standin.port(), "admin", "wrong-" + kPassword));
    errors += failureOf<OrvexException>([&] { wrong->prepareImport(false, false); });
    errors += detectRecordingServiceClients(settings(standin.port(), "admin", "wrong-" + kPassword)).error;

    // Preparation sends 4 requests, and the chunk, the client update and the AutoTimer call 1
    // each, which makes 7. The two attempts with the wrong password stop at their first refusal
    // and add 2.
    EXPECT_EQ(standin.requests().size(), 9u);
    for (const std::string& text : {standin.wholeRecord(), errors, ::testing::PrintToString(m_lines)}) {
        EXPECT_THAT(text, Not(HasSubstr("p@ss")));
        EXPECT_THAT(text, Not(HasSubstr("p%40ss")));
        EXPECT_THAT(text, Not(HasSubstr("Authorization")));
        // "admin:" is 6 bytes, two whole base64 groups, so the password starts a group of its own
        // and its encoding does not depend on what precedes it. The 6 bytes of "wrong-" keep that
        // alignment.
        EXPECT_THAT(text, Not(HasSubstr("cEBzczp3L3Jk"))); // base64 of the password's beginning
    }
}

TEST_F(RecordingServiceClientTest, OptionsWindowRequests)
{
    RecordingServiceStandin standin({"--user", "admin", "--password", kPassword, "--clients", "PC2,Living Room"});
    // These functions take settings instead of an open client and report a failure in the returned
    // value, not by an exception.
    const auto ok = testRecordingServiceConnection(settings(standin.port()));
    EXPECT_TRUE(ok.success);
    EXPECT_EQ(ok.text, "Succes!\n\rDVBViewer Recording Service 1.30.3.0 (stand-in)");
    const auto refused = testRecordingServiceConnection(settings(standin.port(), "admin", "wrong"));
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.text, "Error connecting!");
    EXPECT_EQ(testRecordingServiceConnection(settings(deadPort())).text, "Error connecting!");

    const auto clients = detectRecordingServiceClients(settings(standin.port()));
    EXPECT_TRUE(clients.success);
    EXPECT_EQ(clients.clients, "PC2,Living Room");
    const auto failed = detectRecordingServiceClients(settings(standin.port(), "admin", "wrong"));
    EXPECT_FALSE(failed.success);
    EXPECT_EQ(failed.error, "Get Error: 401 failed. GetLastError = 0");
    // Refused requests are recorded too, while the one to the dead port never arrives here: two
    // version requests and two client requests remain.
    EXPECT_THAT(standin.targets(),
                ElementsAre("/api/version.html", "/api/version.html", "/api/dvbcommand.html", "/api/dvbcommand.html"));
}

TEST_F(RecordingServiceClientTest, ProxyFromTheEnvironmentCarriesRunRequestsButNotTheStateProbe)
{
    // The stand-in doubles as the proxy: it records the absolute target a proxy receives.
    RecordingServiceStandin proxy;
    setenv("http_proxy", ("http://127.0.0.1:" + proxy.port()).c_str(), 1);
    auto settingsValue = settings("8089", "", "");
    // Names under .invalid are reserved and do not resolve, so the request can succeed only if the
    // proxy carries it.
    settingsValue.ip = "recording-service.invalid";
    client(settingsValue)->callAutoTimer();
    EXPECT_THAT(proxy.targets(),
                ElementsAre("http://recording-service.invalid:8089/tasks.html?task=AutoTimer&aktion=tasks"));
    // The probe goes to the host directly, which cannot work for this name. The proxy's count
    // staying at 1 shows that it was not asked.
    EXPECT_FALSE(isRecordingServiceRunning("recording-service.invalid", "8089"));
    EXPECT_EQ(proxy.requests().size(), 1u);
}

TEST_F(RecordingServiceClientTest, ServiceRunsWhenItAnswersAtAll)
{
    RecordingServiceStandin standin({"--user", "admin", "--password", kPassword});
    EXPECT_TRUE(isRecordingServiceRunning("127.0.0.1", standin.port()));
    auto pending = isRecordingServiceRunningAsync("127.0.0.1", standin.port());
    EXPECT_TRUE(pending.get());
    EXPECT_FALSE(isRecordingServiceRunning("127.0.0.1", deadPort()));
    for (const auto& r : standin.requests()) {
        EXPECT_EQ(r.target, "/api/version.html");
        EXPECT_EQ(r.status, 401); // asked without credentials, and still counted as running
    }

    // This server accepts the connection but holds its answer for 60 s. The probe is given just an
    // address and a port, so it has to give up by a limit of its own.
    RecordingServiceStandin stalled({"--delay", "/api/version.html=60000"});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(isRecordingServiceRunning("127.0.0.1", stalled.port()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)); // hang guard only
}

TEST_F(RecordingServiceClientTest, ResolveImportTargetFollowsImportInto)
{
    RecordingServiceStandin standin;
    // globals() is shared by the whole process, so the test puts the old values back at the end.
    // The checks in the loop are non-fatal, which lets a failed one still reach that line.
    Globals saved = globals();
    globals().ip = "127.0.0.1";
    struct Case {
        ImportInto importInto;
        std::string port;
        bool expected;
    };
    // The result is true when the import goes to the recording service. A fixed choice wins over
    // the probe, so DVBViewer gives false with a running service and RecordingService gives true
    // with a dead port; Auto follows whether the service answers.
    const Case cases[] = {{ImportInto::DVBViewer, standin.port(), false},
                          {ImportInto::RecordingService, deadPort(), true},
                          {ImportInto::Auto, standin.port(), true},
                          {ImportInto::Auto, deadPort(), false}};
    for (const auto& c : cases) {
        globals().importInto = c.importInto;
        globals().port = c.port;
        EXPECT_EQ(resolveImportTarget(), c.expected) << static_cast<int>(c.importInto);
    }
    globals() = saved;
}

} // namespace
} // namespace orvex
