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

using test::TRecordingServiceStandin;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string Password = "p@ss:w/rd";
const std::string Boundary = std::string(29, '-') + "7cf87224d2020a";

std::string Document(int programmes)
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
std::string DeadPort()
{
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

    TRecordingServiceSettings Settings(const std::string& port, const std::string& user = "admin",
                                       const std::string& password = Password)
    {
        TRecordingServiceSettings s;
        s.UserName = user;
        s.Password = password;
        s.IP = "127.0.0.1";
        s.Port = port;
        s.Timeouts.ConnectMs = 2000;
        s.Timeouts.StallSeconds = 1;
        s.Timeouts.MaxAnswerBytes = 1024 * 1024;
        return s;
    }

    std::unique_ptr<TRecordingServiceClient> Client(const TRecordingServiceSettings& settings)
    {
        auto client = std::make_unique<TRecordingServiceClient>(
            settings, RunError, [this](const std::string& line) { Lines.push_back(line); },
            [this] { return Stop.load(); });
        client->OpenImportSession();
        return client;
    }

    // The failure text of f, which must raise E.
    template <typename E, typename F> std::string FailureOf(F f)
    {
        try {
            f();
        } catch (const E& e) {
            return e.what();
        }
        ADD_FAILURE() << "no failure raised";
        return {};
    }

    std::vector<std::string> Lines;
    std::atomic<bool> Stop{false};
    TRunErrorCode RunError;
};

TEST_F(RecordingServiceClientTest, PreparationAsksStatusPageByVersionAndClearsOnlyWhenDue)
{
    struct TCase {
        std::string Version;
        bool DeleteOldEPG, Silent;
        std::vector<std::string> Targets;
        std::string StatusLine, VersionText;
    };
    const TCase cases[] = {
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
        SCOPED_TRACE(c.Version + (c.Silent ? " silent" : " interactive"));
        Lines.clear();
        TRecordingServiceStandin standin({"--user", "admin", "--password", Password, "--version-number", c.Version});
        Client(Settings(standin.Port()))->PrepareImport(c.DeleteOldEPG, c.Silent);
        EXPECT_EQ(standin.Targets(), c.Targets);
        for (const auto& r : standin.Requests())
            EXPECT_EQ(r.Auth, "ok");
        ASSERT_EQ(Lines.size(), 4u);
        EXPECT_EQ(Lines[0], "GET VERSION: <?xml version=\"1.0\" encoding=\"utf-8\" ?>\\r\\n<version iver=\"" +
                                c.Version + "\">DVBViewer Recording Service " + c.VersionText +
                                " (stand-in)</version>");
        EXPECT_EQ(Lines[1], "RS integer Version=" + c.Version);
        EXPECT_EQ(Lines[2], "RS Version=" + c.VersionText);
        EXPECT_THAT(Lines[3], ::testing::StartsWith(c.StatusLine + "<?xml"));
        EXPECT_EQ(RunError.Get(), TRunError::None);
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
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    socklen_t len = sizeof a;
    getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len);
    listen(listener, 8);
    std::thread peer([&] {
        for (int request = 0; request < 3; ++request) {
            const int c = accept(listener, nullptr, nullptr);
            if (c < 0)
                return;
            char buffer[4096];
            std::string head;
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
    Client(Settings(std::to_string(ntohs(a.sin_port)), "", ""))->PrepareImport(false, true);
    peer.join();
    close(listener);
    const std::string shown =
        "<version iver=\"18744064\">1.30.3.0</version>\\r\\n2013-1-7 08:05:09 OSD Message: Success!";
    EXPECT_THAT(Lines, ElementsAre("GET VERSION: " + shown, "RS integer Version=18744064", "RS Version=1.30.3.0",
                                   "GET STATUS2: " + shown));
}

TEST_F(RecordingServiceClientTest, UserWithoutPasswordAuthenticatesWithUserOnly)
{
    TRecordingServiceStandin standin({"--user", "admin"});
    Client(Settings(standin.Port(), "admin", ""))->PrepareImport(false, true);
    ASSERT_EQ(standin.Requests().size(), 3u);
    EXPECT_EQ(standin.Requests()[0].Auth, "ok");
}

TEST_F(RecordingServiceClientTest, RefusedFirstRequestEndsWithAFailedGetBeforeAnythingIsClearedOrPosted)
{
    TRecordingServiceStandin standin({"--user", "admin", "--password", "other"});
    auto client = Client(Settings(standin.Port()));
    EXPECT_EQ(FailureOf<OrvexException>([&] { client->PrepareImport(true, false); }),
              "Get Error: 401 failed. GetLastError = 0");
    EXPECT_EQ(RunError.Get(), TRunError::RecordingServiceGet);
    ASSERT_EQ(standin.Requests().size(), 1u);
    EXPECT_EQ(standin.Requests()[0].Status, 401);
    EXPECT_TRUE(Lines.empty());
}

TEST_F(RecordingServiceClientTest, StatusesOtherThan200And302FailTheGet)
{
    for (const std::string status : {"404", "500"}) {
        RunError.Set(TRunError::None);
        TRecordingServiceStandin standin({"--status", "/api/version.html=" + status});
        auto client = Client(Settings(standin.Port(), "", ""));
        EXPECT_EQ(FailureOf<OrvexException>([&] { client->PrepareImport(false, false); }),
                  "Get Error: " + status + " failed. GetLastError = 0");
        EXPECT_EQ(RunError.Get(), TRunError::RecordingServiceGet);
        EXPECT_EQ(standin.Requests().size(), 2u);
    }
}

TEST_F(RecordingServiceClientTest, RedirectCountsAsSuccessAndIsNotFollowed)
{
    TRecordingServiceStandin standin({"--status", "/?epg_clear=302", "--status", "/=302"});
    Client(Settings(standin.Port(), "", ""))->PrepareImport(false, false);
    EXPECT_EQ(RunError.Get(), TRunError::None);
    EXPECT_THAT(standin.Targets(), ElementsAre("/", "/api/version.html", "/api/status2.html", "/?epg_clear="));
    EXPECT_EQ(standin.Requests()[3].Status, 302);
}

TEST_F(RecordingServiceClientTest, ChunkIsPostedAsHttp10MultipartEndingRightAfterTheDocument)
{
    TRecordingServiceStandin standin({"--user", "admin", "--password", Password, "--keep-posts"});
    auto client = Client(Settings(standin.Port()));
    const std::string document = Document(2);
    client->PostEPGChunk(document);
    client->PostEPGChunk(Document(1));
    EXPECT_EQ(RunError.Get(), TRunError::None);

    const std::string body = standin.Data().Read("posts/0001.body");
    EXPECT_EQ(body, EPGImportBody(document));
    EXPECT_EQ(body.substr(body.size() - document.size() - Boundary.size() - 6), document + "--" + Boundary + "--\r\n");
    const auto requests = standin.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Target, "/cgi-bin/EPGimport");
    EXPECT_EQ(requests[0].Detail,
              "chunk=1 programmes=2 bytes=" + std::to_string(body.size()) + " http=HTTP/1.0 boundary=" + Boundary);
    const std::string row = "\t20120315201500\t20120315211500\t-4611686018427387904\t203152015\tTom & Jerry's\t\t"
                            "a\\tb\t255\t80\t0\t\t\n";
    EXPECT_EQ(standin.Data().Read("programmes.tsv"),
              "chunk\tstart\tstop\tchannel\teventid\ttitle\tevent\tdescription\tcharset\tcontent\ticons\ticonurl\t"
              "reviewurl\n1" +
                  row + "1" + row + "2" + row);
}

TEST_F(RecordingServiceClientTest, RefusedChunkFailsThePost)
{
    struct TCase {
        std::vector<std::string> Options;
        std::string Document, Message;
    };
    const TCase cases[] = {
        {{"--status", "/cgi-bin/EPGimport=500"}, Document(1), "HttpSendRequest Failed. GetLastError = 500"},
        {{"--status", "/cgi-bin/EPGimport=404"}, Document(1), "HttpSendRequest Failed. GetLastError = 404"},
        {{}, "<epg><programme>", "HttpSendRequest Failed. GetLastError = 400"}, // the service cannot read it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        TRecordingServiceStandin standin(c.Options);
        auto client = Client(Settings(standin.Port(), "", ""));
        RunError.Set(TRunError::None);
        EXPECT_EQ(FailureOf<OrvexException>([&] {
                      client->RecordingServicePost("http://127.0.0.1:" + standin.Port() + "/cgi-bin/EPGimport",
                                                   c.Document);
                  }),
                  c.Message);
        EXPECT_EQ(RunError.Get(), TRunError::RecordingServicePost);
        EXPECT_EQ(FailureOf<OrvexException>([&] { client->PostEPGChunk(c.Document); }), c.Message);
        EXPECT_EQ(RunError.Get(), TRunError::RecordingServicePosting);
        EXPECT_EQ(standin.Data().Read("programmes.tsv").find("\n1\t"), std::string::npos);
    }
}

TEST_F(RecordingServiceClientTest, ClientsAreUpdatedInOrderAndAFailedOneIsOnlyReported)
{
    TRecordingServiceStandin standin({"--status", "/api/dvbcommand.html#1=500"});
    auto settings = Settings(standin.Port(), "", "");
    settings.ClientsToUpdate = "PC1,Living Room";
    RunError.Set(TRunError::None);
    Client(settings)->UpdateClientsEPG();
    EXPECT_EQ(RunError.Get(), TRunError::None);
    EXPECT_THAT(Lines, ElementsAre("DVBViewer Client EPG Update: PC1", "PC1FAILED",
                                   "DVBViewer Client EPG Update: Living Room"));
    const auto requests = standin.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Target, "/api/dvbcommand.html?target=PC1&cmd=-x8276");
    EXPECT_EQ(requests[0].Status, 500);
    EXPECT_EQ(requests[1].Target, "/api/dvbcommand.html?target=Living%20Room&cmd=-x8276");
    EXPECT_EQ(requests[1].Detail, "client=Living Room cmd=-x8276");
}

TEST_F(RecordingServiceClientTest, NoClientsNoRequests)
{
    TRecordingServiceStandin standin;
    Client(Settings(standin.Port(), "", ""))->UpdateClientsEPG();
    EXPECT_TRUE(standin.Requests().empty());
    EXPECT_TRUE(Lines.empty());
}

TEST_F(RecordingServiceClientTest, AutoTimerIsCalledOnlyWhenWantedAndItsFailureEndsTheRun)
{
    {
        TRecordingServiceStandin standin;
        auto settings = Settings(standin.Port(), "", "");
        Client(settings)->CallAutoTimer();
        settings.InvokeAutoTimer = false;
        Client(settings)->CallAutoTimer();
        EXPECT_THAT(standin.Targets(), ElementsAre("/tasks.html?task=AutoTimer&aktion=tasks"));
        EXPECT_THAT(Lines, ElementsAre("Recording Service Auto Timer called"));
    }
    TRecordingServiceStandin standin({"--status", "/tasks.html=500"});
    auto client = Client(Settings(standin.Port(), "", ""));
    EXPECT_EQ(FailureOf<OrvexException>([&] { client->CallAutoTimer(); }), "Get Error: 500 failed. GetLastError = 0");
    EXPECT_EQ(RunError.Get(), TRunError::RecordingServiceGet);
}

TEST_F(RecordingServiceClientTest, GarbageOrHugeAnswersFailCleanly)
{
    {
        // A version page without the marker ends the run; the code stays for the worker to make it UnknownImport.
        TRecordingServiceStandin standin({"--garbage", "/api/version.html=5000"});
        auto client = Client(Settings(standin.Port(), "", ""));
        EXPECT_THROW(client->PrepareImport(false, false), OrvexException);
        EXPECT_EQ(RunError.Get(), TRunError::None);
        EXPECT_THAT(standin.Targets(), ElementsAre("/", "/api/version.html"));
    }
    {
        TRecordingServiceStandin standin({"--garbage", "/api/version.html=500000000"});
        auto client = Client(Settings(standin.Port(), "", ""));
        EXPECT_EQ(FailureOf<OrvexException>([&] { client->PrepareImport(false, false); }),
                  "Get Error: InternetReadFile failed. GetLastError = 23");
        EXPECT_EQ(RunError.Get(), TRunError::RecordingServiceGet);
    }
    {
        TRecordingServiceStandin standin({"--garbage", "/cgi-bin/EPGimport=500000000"});
        auto client = Client(Settings(standin.Port(), "", ""));
        EXPECT_EQ(FailureOf<OrvexException>([&] { client->PostEPGChunk(Document(1)); }),
                  "InternetReadFile Failed. GetLastError = 23");
        EXPECT_EQ(RunError.Get(), TRunError::RecordingServicePosting);
    }
}

TEST_F(RecordingServiceClientTest, ServerThatStopsAnsweringFailsWithinTheTimeOut)
{
    TRecordingServiceStandin standin({"--delay", "/cgi-bin/EPGimport#2=60000", "--delay", "/tasks.html=60000"});
    auto client = Client(Settings(standin.Port(), "", ""));
    client->PostEPGChunk(Document(1));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FailureOf<OrvexException>([&] { client->PostEPGChunk(Document(1)); }),
              "HttpSendRequest Failed. GetLastError = 28");
    EXPECT_EQ(RunError.Get(), TRunError::RecordingServicePosting);
    EXPECT_EQ(FailureOf<OrvexException>([&] { client->CallAutoTimer(); }),
              "Get Error: InternetOpen failed. GetLastError = 28");
    EXPECT_EQ(RunError.Get(), TRunError::RecordingServiceGet);
    // Guards against a hang only; the time-out is 1 s of silence per request.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(RecordingServiceClientTest, NoServerFailsAtOnce)
{
    auto client = Client(Settings(DeadPort()));
    EXPECT_EQ(FailureOf<OrvexException>([&] { client->PrepareImport(false, false); }),
              "Get Error: InternetOpen failed. GetLastError = 7");
    EXPECT_EQ(FailureOf<OrvexException>([&] { client->PostEPGChunk(Document(1)); }),
              "HttpSendRequest Failed. GetLastError = 7");
    EXPECT_THROW(HttpGetText("127.0.0.1:" + DeadPort() + "/api/version.html"), std::runtime_error);
}

TEST_F(RecordingServiceClientTest, StopWhileWaitingEndsTheRequest)
{
    TRecordingServiceStandin standin({"--delay", "/tasks.html=60000", "--delay", "/cgi-bin/EPGimport=60000"});
    auto settings = Settings(standin.Port(), "", "");
    settings.Timeouts.StallSeconds = 120;
    auto client = Client(settings);
    std::thread stopper([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        Stop = true;
    });
    EXPECT_EQ(client->RecordingServiceGet("127.0.0.1:" + standin.Port() + "/tasks.html"), "");
    stopper.join();
    EXPECT_EQ(RunError.Get(), TRunError::None);
    EXPECT_EQ(FailureOf<EAbort>([&] { client->PostEPGChunk(Document(1)); }), "Terminated by user");
    EXPECT_EQ(RunError.Get(), TRunError::None);
}

TEST_F(RecordingServiceClientTest, CredentialsAppearNowhere)
{
    TRecordingServiceStandin standin(
        {"--user", "admin", "--password", Password, "--keep-posts", "--clients", "PC1", "--status", "/tasks.html=500"});
    auto settings = Settings(standin.Port());
    settings.ClientsToUpdate = "PC1";
    auto client = Client(settings);
    client->PrepareImport(true, false);
    client->PostEPGChunk(Document(1));
    client->UpdateClientsEPG();
    std::string errors = FailureOf<OrvexException>([&] { client->CallAutoTimer(); });
    auto wrong = Client(Settings(standin.Port(), "admin", "wrong-" + Password));
    errors += FailureOf<OrvexException>([&] { wrong->PrepareImport(false, false); });
    errors += DetectRecordingServiceClients(Settings(standin.Port(), "admin", "wrong-" + Password)).Error;

    EXPECT_EQ(standin.Requests().size(), 9u);
    for (const std::string& text : {standin.WholeRecord(), errors, ::testing::PrintToString(Lines)}) {
        EXPECT_THAT(text, Not(HasSubstr("p@ss")));
        EXPECT_THAT(text, Not(HasSubstr("p%40ss")));
        EXPECT_THAT(text, Not(HasSubstr("Authorization")));
        EXPECT_THAT(text, Not(HasSubstr("cEBzczp3L3Jk"))); // base64 of the password's beginning
    }
}

TEST_F(RecordingServiceClientTest, OptionsWindowRequests)
{
    TRecordingServiceStandin standin({"--user", "admin", "--password", Password, "--clients", "PC2,Living Room"});
    const auto ok = TestRecordingServiceConnection(Settings(standin.Port()));
    EXPECT_TRUE(ok.Success);
    EXPECT_EQ(ok.Text, "Succes!\n\rDVBViewer Recording Service 1.30.3.0 (stand-in)");
    const auto refused = TestRecordingServiceConnection(Settings(standin.Port(), "admin", "wrong"));
    EXPECT_FALSE(refused.Success);
    EXPECT_EQ(refused.Text, "Error connecting!");
    EXPECT_EQ(TestRecordingServiceConnection(Settings(DeadPort())).Text, "Error connecting!");

    const auto clients = DetectRecordingServiceClients(Settings(standin.Port()));
    EXPECT_TRUE(clients.Success);
    EXPECT_EQ(clients.Clients, "PC2,Living Room");
    const auto failed = DetectRecordingServiceClients(Settings(standin.Port(), "admin", "wrong"));
    EXPECT_FALSE(failed.Success);
    EXPECT_EQ(failed.Error, "Get Error: 401 failed. GetLastError = 0");
    EXPECT_THAT(standin.Targets(),
                ElementsAre("/api/version.html", "/api/version.html", "/api/dvbcommand.html", "/api/dvbcommand.html"));
}

TEST_F(RecordingServiceClientTest, ProxyFromTheEnvironmentCarriesRunRequestsButNotTheStateProbe)
{
    // The stand-in doubles as the proxy: it records the absolute target a proxy receives.
    TRecordingServiceStandin proxy;
    setenv("http_proxy", ("http://127.0.0.1:" + proxy.Port()).c_str(), 1);
    auto settings = Settings("8089", "", "");
    settings.IP = "recording-service.invalid";
    Client(settings)->CallAutoTimer();
    EXPECT_THAT(proxy.Targets(),
                ElementsAre("http://recording-service.invalid:8089/tasks.html?task=AutoTimer&aktion=tasks"));
    EXPECT_FALSE(IsRecordingServiceRunning("recording-service.invalid", "8089"));
    EXPECT_EQ(proxy.Requests().size(), 1u);
}

TEST_F(RecordingServiceClientTest, ServiceRunsWhenItAnswersAtAll)
{
    TRecordingServiceStandin standin({"--user", "admin", "--password", Password});
    EXPECT_TRUE(IsRecordingServiceRunning("127.0.0.1", standin.Port()));
    auto pending = IsRecordingServiceRunningAsync("127.0.0.1", standin.Port());
    EXPECT_TRUE(pending.get());
    EXPECT_FALSE(IsRecordingServiceRunning("127.0.0.1", DeadPort()));
    for (const auto& r : standin.Requests()) {
        EXPECT_EQ(r.Target, "/api/version.html");
        EXPECT_EQ(r.Status, 401); // asked without credentials, and still counted as running
    }

    TRecordingServiceStandin stalled({"--delay", "/api/version.html=60000"});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(IsRecordingServiceRunning("127.0.0.1", stalled.Port()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)); // hang guard only
}

TEST_F(RecordingServiceClientTest, ResolveImportTargetFollowsImportInto)
{
    TRecordingServiceStandin standin;
    TGlobals saved = Globals();
    Globals().IP = "127.0.0.1";
    struct TCase {
        TImportInto ImportInto;
        std::string Port;
        bool Expected;
    };
    const TCase cases[] = {{TImportInto::DVBViewer, standin.Port(), false},
                           {TImportInto::RecordingService, DeadPort(), true},
                           {TImportInto::Auto, standin.Port(), true},
                           {TImportInto::Auto, DeadPort(), false}};
    for (const auto& c : cases) {
        Globals().ImportInto = c.ImportInto;
        Globals().Port = c.Port;
        EXPECT_EQ(ResolveImportTarget(), c.Expected) << static_cast<int>(c.ImportInto);
    }
    Globals() = saved;
}

} // namespace
} // namespace orvex
