/*
 * Downloads guides from loopback servers and checks three things: the lines reported, the result
 * code and what is left in the data folder. serveGuide() gives the fixture's server one path per
 * kind of answer, and tests that need other answers start servers of their own. Run() returns the
 * lines and leaves the outcome in m_outcome, where the next run replaces it. The environment,
 * folders(), globals() and the log belong to the whole process, so a test that changes them
 * affects the tests after it unless they are set again.
 */
#include "core/Folders.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/RunError.h"
#include "core/Version.h"
#include "grab/DownloadFileThread.h"
#include "grab/DownloadState.h"
#include "grab/GrabTestSupport.h"
#include "platform/Platform.h"
#include "support/ProgressCollector.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

namespace orvex {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr std::size_t kCutLength = 1000;

void serveGuide(httplib::Server& server, int closedPort)
{
    const std::string guide = test::fixtureGuide();
    // The handlers hold their own copy of the guide, because they answer requests after this
    // function has returned.
    server.Get("/guide.xml", [guide](const httplib::Request&, httplib::Response& res) {
        res.set_content(guide, test::kUncompressedType);
    });
    server.Get("/chunked", [guide](const httplib::Request&, httplib::Response& res) {
        // The provider is called again with the number of bytes sent so far. A guide of 1001 bytes
        // goes out as 500, then 501, and the third call ends the body. No length is announced,
        // which is why the expected line says "Size: n/a".
        res.set_chunked_content_provider(test::kUncompressedType, [guide](size_t offset, httplib::DataSink& sink) {
            if (offset == 0)
                sink.write(guide.data(), guide.size() / 2);
            else if (offset < guide.size())
                sink.write(guide.data() + offset, guide.size() - offset);
            else
                sink.done();
            return true;
        });
    });
    server.Get("/empty",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("", test::kUncompressedType); });
    // Ends the body at once without having announced a length, so the client learns that it is
    // empty only at the end; "/empty" announces 0 beforehand.
    server.Get("/empty-chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(test::kUncompressedType, [](size_t, httplib::DataSink& sink) {
            sink.done();
            return true;
        });
    });
    // The redirect has a body of its own, which must not end up in the stored file or in the
    // reported size.
    server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/guide.xml");
        res.set_content("moved", "text/plain");
    });
    server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // Answers with status 200 that are no guide.
    server.Get("/blanks", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("    ", test::kUncompressedType);
    });
    // The body starts with gzip bytes, and the blanks show only after unpacking. A check of the
    // raw first bytes alone would not find out that this is no guide.
    server.Get("/blanks-gzip", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(test::serverGzip("    \n"), test::kUncompressedType);
    });
    // The first request succeeds and the second meets a closed port, so the result has to match
    // that of a refused direct request.
    server.Get("/redirect-refused", [closedPort](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://127.0.0.1:" + std::to_string(closedPort) + "/guide.xml");
    });
    const auto status = [&server](const std::string& path, int code, const std::string& body) {
        server.Get(path, [code, body](const httplib::Request&, httplib::Response& res) {
            res.status = code;
            // An empty text sets no body at all, so "/secret" and "/teapot" answer with the bare
            // status.
            if (!body.empty())
                res.set_content(body, "text/html");
        });
    };
    status("/secret", 401, "");
    status("/missing", 404, "<html>not here</html>");
    status("/broken", 500, "<html>oops</html>");
    status("/teapot", 418, "");
    // Announces kCutLength bytes, sends half of them and drops the connection.
    server.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        // The first call has offset 0 and writes 500 of the 1000 bytes. The second has offset 500
        // and returns false, which makes the server give up the answer.
        res.set_content_provider(kCutLength, "text/xml", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0)
                return false;
            const std::string half(kCutLength / 2, 'x');
            sink.write(half.data(), half.size());
            return true;
        });
    });
}

class DownloadTest : public ::testing::Test {
protected:
    // Keeps a proxy set in the environment from catching the loopback requests. It is set once for
    // the suite, so a test that changes it has to put it back.
    static void SetUpTestSuite() { setenv("no_proxy", "127.0.0.1", 1); }

    void SetUp() override
    {
        // folders() is shared by the process, so each test points it at its own temporary folder
        // before a worker looks up its target.
        folders() = Folders::fromCommonAppData(m_temp.path());
        std::filesystem::create_directories(folders().m_dataFolder);
    }

    std::vector<std::string> Run(const std::string& xmltvFile, const std::string& url)
    {
        test::ProgressCollector lines;
        // runHere() does the work within this call, so the lines are complete when they are
        // returned.
        m_outcome = DownloadFileThread(lines, xmltvFile, url).runHere();
        return lines.lines();
    }

    // The directory is listed in no particular order. The tests expect one entry at most; a
    // comparison of several names would have to ignore the order.
    std::vector<std::string> dataFolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folders().m_dataFolder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    test::TempDir m_temp;
    WorkerOutcome m_outcome;
    // Declared before m_server, because members are initialised in the order of declaration and
    // the server's routes read this port.
    int m_closedPort = test::closedLoopbackPort();
    test::LoopbackServer m_server{[this](httplib::Server& s) { serveGuide(s, m_closedPort); }};
};

TEST_F(DownloadTest, OutcomesOfTheRequestWithAndWithoutAPreviousFile)
{
    const std::string guide = test::fixtureGuide();
    const std::string size = std::to_string(guide.size());
    const std::string refused = "http://127.0.0.1:" + std::to_string(m_closedPort) + "/guide.xml";
    const std::string kEmpty =
        "guide.xml: ERROR: Internet file download: the answer is empty; the previous file is kept";
    const std::string kNoGuide = "guide.xml: ERROR: Internet file download: the answer is not an XMLTV guide (its "
                                 "first bytes are not XML); the previous file is kept";
    // One row serves two rounds, with and without a previous file. An absent body means that the
    // target must be left as it was found.
    struct Case {
        std::string url;
        std::vector<std::string> lines; // after the "Downloading: " line
        RunError code;
        std::optional<std::string> body; // the new content, or none when the previous file must stay
    };
    const std::vector<Case> cases = {
        {m_server.url("/guide.xml"), {"guide.xml Size: " + size}, RunError::None, guide},
        {m_server.url("/chunked"), {"guide.xml Size: n/a"}, RunError::None, guide},
        {m_server.url("/empty"), {"guide.xml Size: 0", kEmpty}, RunError::DownloadFailed, std::nullopt},
        {m_server.url("/empty-chunked"), {"guide.xml Size: n/a", kEmpty}, RunError::DownloadFailed, std::nullopt},
        {m_server.url("/redirect"), {"guide.xml Size: " + size}, RunError::None, guide},
        {m_server.url("/secret"), {"guide.xml: ERROR: 401: Not authorised"}, RunError::NotAuthorised, std::nullopt},
        {m_server.url("/missing"),
         {"guide.xml: ERROR: 404: Internet file not found"},
         RunError::NotFound,
         std::nullopt},
        {m_server.url("/broken"),
         {"guide.xml: ERROR: 500: Internal server error"},
         RunError::ServerError,
         std::nullopt},
        {m_server.url("/teapot"),
         {"guide.xml: ERROR: A status code left unhandled"},
         RunError::UnhandledStatus,
         std::nullopt},
        {m_server.url("/cut"),
         {"guide.xml Size: 1000", "guide.xml: InternetReadFile ERROR: GetLastError=18"},
         RunError::DownloadRead,
         std::nullopt},
        {refused, {"guide.xml: InternetOpenURL ERROR: GetLastError=7"}, RunError::DownloadOpenURL, std::nullopt},
        {m_server.url("/loop"),
         {"guide.xml: ERROR: Internet file download: the server's redirects go round in a loop (more than 30 of "
          "them); the previous file is kept"},
         RunError::DownloadFailed,
         std::nullopt},
        {m_server.url("/blanks"), {"guide.xml Size: 4", kNoGuide}, RunError::DownloadFailed, std::nullopt},
        {m_server.url("/blanks-gzip"),
         {"guide.xml Size: " + std::to_string(test::serverGzip("    \n").size()), kNoGuide},
         RunError::DownloadFailed,
         std::nullopt},
        {m_server.url("/redirect-refused"),
         {"guide.xml: InternetOpenURL ERROR: GetLastError=7"},
         RunError::DownloadOpenURL,
         std::nullopt},
    };
    const std::string target = folders().m_dataFolder + "guide.xml";
    for (const Case& c : cases) {
        for (const bool previous : {true, false}) {
            SCOPED_TRACE(c.url + (previous ? " over a previous file" : " without a previous file"));
            // The round before may have left a guide. remove() does not mind a missing file, so
            // both rounds start from the same state.
            std::filesystem::remove(target);
            // The path is relative to the temporary folder and has to name the same file as
            // target: "Orvex/" is the data folder below it.
            if (previous)
                m_temp.write("Orvex/guide.xml", "previous guide");
            std::vector<std::string> expected = {"Downloading: guide.xml From: " + c.url};
            expected.insert(expected.end(), c.lines.begin(), c.lines.end());
            // The closing line belongs to a successful download. For a failure the lines of the
            // case are the last ones, so an extra "Finished: " fails the comparison.
            if (c.code == RunError::None)
                expected.push_back("Finished: guide.xml From: " + c.url);
            EXPECT_THAT(Run("guide.xml", c.url), ElementsAreArray(expected));
            EXPECT_EQ(m_outcome.m_code, c.code);

            // The file exists afterwards if the download stored one or one was there before. For
            // "/empty" this means "previous guide" in the first round and no file in the second.
            const bool fileExpected = c.body || previous;
            EXPECT_EQ(platform::fileExists(target), fileExpected);
            if (fileExpected) {
                EXPECT_EQ(test::readFile(target), c.body.value_or("previous guide"));
            }
            // No temporary file is left beside the target.
            EXPECT_EQ(dataFolderEntries().size(), fileExpected ? 1u : 0u);
        }
    }
}

// A body over the size limit (announced or not) and a peer that trickles past the time limit end the download as
// failed; the previous file stays and no temporary file is left.
TEST_F(DownloadTest, SizeAndTimeLimitsFailTheDownloadAndKeepThePreviousFile)
{
    // Sends one byte every 50 ms and never ends the body by itself. About six bytes arrive within
    // the limit of 300 ms. When the client has gone, write() returns false and the provider stops.
    test::LoopbackServer trickle([](httplib::Server& s) {
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(test::kUncompressedType, [](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return sink.write("<", 1);
            });
        });
    });
    const std::string size = std::to_string(test::fixtureGuide().size());
    struct Case {
        std::string url;
        std::uint64_t maxBytes;
        long timeLimitMs;
        std::vector<std::string> lines; // after the "Downloading: " line
    };
    // Each case can reach just one of its limits. The guide exceeds 100 bytes long before 60
    // seconds are over, while the slow server gets nowhere near 1 MiB in 300 ms. The message gives
    // that time as 0.3 seconds.
    const std::vector<Case> cases = {
        {m_server.url("/guide.xml"),
         100,
         60000,
         {"guide.xml Size: " + size, "guide.xml: ERROR: Internet file download: larger than the limit of 100 bytes "
                                     "(DownloadSizeLimitMB); the previous file is kept"}},
        {m_server.url("/chunked"),
         100,
         60000,
         {"guide.xml Size: n/a", "guide.xml: ERROR: Internet file download: larger than the limit of 100 bytes "
                                 "(DownloadSizeLimitMB); the previous file is kept"}},
        {trickle.url("/slow"),
         1 << 20,
         300,
         {"guide.xml Size: n/a", "guide.xml: ERROR: Internet file download: not complete within the time limit of "
                                 "0.3 seconds (DownloadTimeLimit); the previous file is kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        m_temp.write("Orvex/guide.xml", "previous guide");
        test::ProgressCollector lines;
        DownloadFileThread worker(lines, "guide.xml", c.url);
        // The limits are set between construction and runHere(). Run() keeps its worker to itself,
        // so this test builds its own.
        worker.m_maxBytes = c.maxBytes;
        worker.m_timeLimitMs = c.timeLimitMs;
        m_outcome = worker.runHere();
        std::vector<std::string> expected = {"Downloading: guide.xml From: " + c.url};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_THAT(lines.lines(), ElementsAreArray(expected));
        EXPECT_EQ(m_outcome.m_code, RunError::DownloadFailed);
        EXPECT_EQ(test::readFile(folders().m_dataFolder + "guide.xml"), "previous guide");
        EXPECT_THAT(dataFolderEntries(), ElementsAre("guide.xml"));
    }
}

TEST_F(DownloadTest, PasswordOfTheURLIsHiddenInEveryLine)
{
    const std::string url = m_server.url("/guide.xml");
    const std::string withPassword = "http://guest:pa55@" + url.substr(7);
    const std::string shown = "http://guest:***@" + url.substr(7);
    const auto lines = Run("guide.xml", withPassword);
    EXPECT_EQ(m_outcome.m_code, RunError::None);
    EXPECT_THAT(lines, ElementsAre("Downloading: guide.xml From: " + shown, ::testing::_,
                                   "Finished: guide.xml From: " + shown));
    // The missing folder makes the download fail after the answer has arrived, which brings out
    // the failure line that also names the URL.
    const auto failed = Run("no-such-folder/guide.xml", withPassword);
    // Guards the access to the third line below.
    ASSERT_EQ(failed.size(), 4u);
    EXPECT_EQ(failed[2], "Failed download:" + shown + " To: " + folders().m_dataFolder + "no-such-folder/guide.xml");
}

// The server gzips a text/xml answer for a client that accepts gzip; the file holds the gzip bytes as sent.
TEST_F(DownloadTest, RequestNamesOrvexAcceptsGzipAndStoresTheBodyAsSent)
{
    const std::string guide = test::fixtureGuide();
    test::LoopbackServer server([&](httplib::Server& s) {
        s.Get("/guide.xml",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(guide, "text/xml"); });
    });
    // Packed by the same helper that stands for the server's compression, so size and content can
    // be compared byte for byte. The reported size is that of the packed body, not of the guide.
    const std::string gzipped = test::serverGzip(guide);
    EXPECT_THAT(Run("guide.xml", server.url("/guide.xml")),
                ElementsAre(::testing::_, "guide.xml Size: " + std::to_string(gzipped.size()), ::testing::_));
    EXPECT_EQ(m_outcome.m_code, RunError::None);
    EXPECT_EQ(server.lastHeader("User-Agent"), std::string("Orvex/") + OrvexVersion);
    EXPECT_EQ(server.lastHeader("Accept-Encoding"), "gzip");
    EXPECT_EQ(test::readFile(folders().m_dataFolder + "guide.xml"), gzipped);
}

// A .gz file is asked for as it is; a server that still gzips a gzip file on the way sends it packed twice, and the
// file it meant is stored. A gzip transfer of a guide stays gzip, as sent.
TEST_F(DownloadTest, GzipTransferOfACompressedFileStoresTheServersFile)
{
    const std::string guide = test::fixtureGuide();
    const std::string file = test::serverGzip(guide);
    test::LoopbackServer server([&](httplib::Server& s) {
        // cpp-httplib gzips a text/xml answer for any client that accepts gzip.
        s.Get("/tv/guide.xml.gz",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(file, "text/xml"); });
        // The handler copies the body, since the parameter is gone once this lambda returns. The
        // header is set by hand and the content type keeps the server from packing the body again.
        const auto encoded = [&s](const std::string& path, const std::string& body) {
            s.Get(path, [body](const httplib::Request&, httplib::Response& res) {
                res.set_header("Content-Encoding", "gzip");
                res.set_content(body, test::kUncompressedType);
            });
        };
        // Two layers: the file is already gzip, and the transfer adds another. Exactly one has to
        // come off before storing.
        encoded("/tv/twice", test::serverGzip(file));
        // One layer: the body is the packed guide itself and is stored without unpacking. Removing
        // a layer whenever the header says gzip would be wrong here.
        encoded("/tv/once", file);
    });
    // The second value is the Accept-Encoding expected in the request. For a name ending in .gz
    // the client asks for "identity", so the server has no reason to pack the file again.
    const std::pair<std::string, std::string> cases[] = {
        {"/tv/guide.xml.gz", "identity"}, {"/tv/twice", "gzip"}, {"/tv/once", "gzip"}};
    for (const auto& [path, accepted] : cases) {
        SCOPED_TRACE(path);
        // Removing the guide shows that the file checked below comes from this request and not
        // from the case before.
        std::filesystem::remove(folders().m_dataFolder + "guide.xml");
        Run("guide.xml", server.url(path));
        EXPECT_EQ(m_outcome.m_code, RunError::None);
        EXPECT_EQ(server.lastHeader("Accept-Encoding"), accepted);
        // Compared inside EXPECT_TRUE, so that a failure does not print the binary content of both
        // files.
        EXPECT_TRUE(test::readFile(folders().m_dataFolder + "guide.xml") == file);
    }
}

// A guide server with validators that answers 304 when the request's condition holds, as servers do.
struct ValidatingServer {
    // The handler reads these fields through this, so the object has to outlive the server; both
    // tests declare it first. They change the fields between requests, and an empty validator is
    // not sent at all.
    std::string m_eTag;
    std::string m_lastModified;
    int m_status = 200; // of an answer that is not "not modified"
    std::string m_body = "<tv>guide</tv>";

    void serve(httplib::Server& s)
    {
        s.Get("/tv/.*", [this](const httplib::Request& req, httplib::Response& res) {
            // A missing request header reads as an empty string, so without the checks for empty
            // validators a first request would match and get 304. The date counts only when there
            // is no ETag, so with both set the tag alone decides.
            const bool unchanged = (!m_eTag.empty() && req.get_header_value("If-None-Match") == m_eTag) ||
                                   (m_eTag.empty() && !m_lastModified.empty() &&
                                    req.get_header_value("If-Modified-Since") == m_lastModified);
            res.status = unchanged ? 304 : m_status;
            // The validators go out with every status, even 500. This lets a test see whether a
            // failed download wrongly updates the stored state.
            if (!m_eTag.empty())
                res.set_header("ETag", m_eTag);
            if (!m_lastModified.empty())
                res.set_header("Last-Modified", m_lastModified);
            if (!unchanged && m_status == 200)
                res.set_content(m_body, test::kUncompressedType);
        });
    }
};

TEST_F(DownloadTest, ANotModifiedAnswerKeepsTheStoredGuide)
{
    constexpr const char* kDate = "Wed, 21 Oct 2015 07:28:00 GMT";
    struct Case {
        std::string eTag;
        std::string lastModified;
        bool conditional; // the second request asks conditionally and is answered 304
    };
    // The rows cover a tag with a date, a weak tag alone, a date alone and no validator. Without a
    // validator there is nothing to ask with, so the second request fetches the guide again.
    const Case cases[] = {
        {"\"v1\"", kDate, true},
        {"W/\"v1\"", "", true},
        {"", kDate, true},
        {"", "", false},
    };
    ValidatingServer validating;
    test::LoopbackServer server([&](httplib::Server& s) { validating.serve(s); });
    const std::string url = server.url("/tv/guide.xml");
    const std::string target = folders().m_dataFolder + "guide.xml";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.eTag + "|" + c.lastModified);
        // The state file of the case before is left in place. With the guide gone no condition may
        // be sent, and in the last case the answer without validators also has to remove that
        // file.
        std::filesystem::remove(target);
        validating.m_eTag = c.eTag;
        validating.m_lastModified = c.lastModified;
        Run("guide.xml", url);
        ASSERT_EQ(m_outcome.m_code, RunError::None);
        EXPECT_EQ(platform::fileExists(DownloadState::fileName(target)), c.conditional);
        // Read before the second request, because its time of storing is needed for the expected
        // line when the server gave no date.
        const DownloadState state = DownloadState::load(target);
        // The server does not know this text, so the file shows afterwards whether the guide was
        // kept or fetched again.
        m_temp.write("Orvex/guide.xml", "guide as stored");

        const auto lines = Run("guide.xml", url);
        EXPECT_EQ(m_outcome.m_code, RunError::None);
        // An empty string stands for a header that was not sent, so the same check covers the rows
        // without a tag or without a date.
        EXPECT_EQ(server.lastHeader("If-None-Match"), c.eTag);
        EXPECT_EQ(server.lastHeader("If-Modified-Since"), c.lastModified);
        if (!c.conditional) {
            EXPECT_EQ(test::readFile(target), validating.m_body);
            continue;
        }
        // The line names the server's date if there is one and otherwise the time noted in the
        // state, as for the weak tag alone.
        const std::string since = c.lastModified.empty() ? state.m_stored : c.lastModified;
        EXPECT_THAT(lines, ElementsAre("Downloading: guide.xml From: " + url,
                                       "Not modified since " + since + ": " + target + " kept"));
        EXPECT_EQ(test::readFile(target), "guide as stored");
    }
}

// The state beside the guide belongs to the guide last stored from its URL: a new guide replaces it, a failure
// leaves it, and no condition is sent for a guide that is gone or came from another URL.
TEST_F(DownloadTest, TheDownloadStateFollowsTheStoredGuide)
{
    ValidatingServer validating;
    validating.m_eTag = "\"v1\"";
    test::LoopbackServer server([&](httplib::Server& s) { validating.serve(s); });
    const std::string url = server.url("/tv/guide.xml");
    const std::string target = folders().m_dataFolder + "guide.xml";
    const std::string stateFile = DownloadState::fileName(target);
    // Loads the state from disk on each call, so it shows what the last run left there.
    const auto eTagOfState = [&] { return DownloadState::load(target).m_eTag; };

    Run("guide.xml", url);
    EXPECT_EQ(eTagOfState(), "\"v1\"");
    EXPECT_EQ(DownloadState::load(target).m_url, url);

    // The state still holds "v1", and so does the server. If the condition were sent, the answer
    // would be 304 and there would be no guide at all.
    std::filesystem::remove(target);
    Run("guide.xml", url);
    EXPECT_EQ(server.lastHeader("If-None-Match"), "");
    EXPECT_EQ(test::readFile(target), validating.m_body);

    // The stored tag is sent but no longer matches, so the full answer comes back and both guide
    // and state move on to "v2".
    validating.m_eTag = "\"v2\"";
    validating.m_body = "<tv>new guide</tv>";
    Run("guide.xml", url);
    EXPECT_EQ(server.lastHeader("If-None-Match"), "\"v1\"");
    EXPECT_EQ(test::readFile(target), validating.m_body);
    EXPECT_EQ(eTagOfState(), "\"v2\"");

    // Keeps the whole text, so that a change to any field of the state is noticed and not just one
    // to the tag.
    const std::string stateText = test::readFile(stateFile);
    // The failing answer carries the new tag "v3". Had the state taken it over, a later request
    // could be told "not modified" for a guide that was never stored.
    validating.m_eTag = "\"v3\"";
    validating.m_status = 500;
    Run("guide.xml", url);
    EXPECT_EQ(m_outcome.m_code, RunError::ServerError);
    EXPECT_EQ(test::readFile(target), validating.m_body);
    EXPECT_EQ(test::readFile(stateFile), stateText);

    validating.m_status = 200;
    // Same target, other URL: the state belongs to guide.xml, so its tag must not be sent.
    // Afterwards the state holds the tag that came with other.xml.
    Run("guide.xml", server.url("/tv/other.xml"));
    EXPECT_EQ(server.lastHeader("If-None-Match"), "");
    EXPECT_EQ(eTagOfState(), "\"v3\"");

    // The answer now has no validator, so the old state has to go; left in place, it would
    // describe a guide that has been replaced.
    validating.m_eTag.clear();
    Run("guide.xml", url);
    EXPECT_FALSE(platform::fileExists(stateFile));
}

TEST(DownloadStateTest, ServerHeaderValuesAreKeptToOneBoundedLine)
{
    // Blanks at the ends are trimmed, while a line break, NUL or DEL inside makes the whole value
    // empty. A value of kMaxHeaderValue characters is kept, and one more drops it entirely instead
    // of cutting it. The value with NUL gives its length, 5, as the literal would otherwise end at
    // the NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"\"abc\"", "\"abc\""},
        {" \t W/\"abc\" ", "W/\"abc\""},
        {"Wed, 21 Oct 2015 07:28:00 GMT", "Wed, 21 Oct 2015 07:28:00 GMT"},
        {"\"a\"\r\nSet-Cookie: x=1", ""},
        {"\"a\nb\"", ""},
        {std::string("\"a\0b\"", 5), ""},
        {"\"a\x7f\"", ""},
        {std::string(kMaxHeaderValue, 'e'), std::string(kMaxHeaderValue, 'e')},
        {std::string(kMaxHeaderValue + 1, 'e'), ""},
    };
    for (const auto& [value, cleaned] : cases)
        EXPECT_EQ(cleanHeaderValue(value), cleaned) << value;
    // The day has two digits and the names are English, so the result must not depend on the
    // user's language or time zone.
    EXPECT_EQ(httpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
}

// https with certificate and host name checks: the test authority given as DownloadCAFile is trusted, the system's
// store does not know it, and a certificate for another name is refused even from a trusted authority.
TEST_F(DownloadTest, HttpsChecksTheServersCertificateAndName)
{
    const std::string& certs = test::testCertificates();
    // Without certificates the servers below cannot be set up, so the test stops here. The path
    // must end with a slash, as the file names are appended directly.
    ASSERT_FALSE(certs.empty());
    const std::string guide = test::fixtureGuide();
    const auto routes = [&](httplib::Server& s) {
        s.Get("/guide.xml", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(guide, test::kUncompressedType);
        });
    };
    // Declared before the servers, because the handler for "/to-http" refers to it.
    const std::string plainGuide = m_server.url("/guide.xml");
    const auto secureRoutes = [&](httplib::Server& s) {
        routes(s);
        s.Get("/to-http", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(plainGuide); });
        // The target has no scheme or host, so the download stays on the same https server and has
        // to succeed.
        s.Get("/to-https", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/guide.xml"); });
    };
    test::LoopbackServer trusted(secureRoutes, certs + "localhost.crt", certs + "localhost.key");
    test::LoopbackServer otherName(routes, certs + "other.crt", certs + "other.key");
    const std::string refused = "guide.xml: ERROR: Internet file download: the server's certificate was refused (";
    struct Case {
        std::string url;
        std::string caFile;
        std::string line; // the start of the line after "Downloading: ", "" for a download that succeeds
        std::string detail;
    };
    // The first 5 characters of these URLs are "https"; replacing them with capitals checks that
    // the scheme is recognised in either case. This matters for the redirect to plain http too,
    // which has to be refused even when the URL was written in capitals.
    const Case cases[] = {
        {"HTTPS" + trusted.url("/guide.xml").substr(5), certs + "ca.crt", "", ""},
        {trusted.url("/to-https"), certs + "ca.crt", "", ""},
        // A secure download never goes on over plain http.
        {"HTTPS" + trusted.url("/to-http").substr(5), certs + "ca.crt",
         "guide.xml: ERROR: Internet file download: the server redirected the https download to " + plainGuide +
             ", which is not https",
         ""},
        {trusted.url("/guide.xml"), "", refused, "SSL certificate problem"},
        {otherName.url("/guide.xml"), certs + "ca.crt", refused, "host name '127.0.0.1'"},
        {trusted.url("/guide.xml"), certs + "missing.crt",
         "guide.xml: ERROR: Internet file download: the certificate authorities of " + certs +
             "missing.crt cannot be read (DownloadCAFile); the previous file is kept",
         ""},
    };
    // The setting is shared by the whole process, so the value found here is put back after the
    // last case.
    const std::string savedCAFile = globals().downloadCAFile;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " " + c.caFile);
        m_temp.write("Orvex/guide.xml", "previous guide");
        // Has to be in place before Run() creates the worker and connects.
        globals().downloadCAFile = c.caFile;
        const auto lines = Run("guide.xml", c.url);
        if (c.line.empty()) {
            EXPECT_EQ(m_outcome.m_code, RunError::None);
            EXPECT_EQ(test::readFile(folders().m_dataFolder + "guide.xml"), guide);
            continue;
        }
        ASSERT_EQ(lines.size(), 2u);
        // The line is checked by its start, a detail and its end, so the wording in between, such
        // as the reason given by the TLS library, may vary.
        EXPECT_THAT(lines[1], StartsWith(c.line));
        EXPECT_THAT(lines[1], HasSubstr(c.detail));
        EXPECT_THAT(lines[1], EndsWith("; the previous file is kept"));
        EXPECT_EQ(m_outcome.m_code, RunError::DownloadFailed);
        EXPECT_EQ(test::readFile(folders().m_dataFolder + "guide.xml"), "previous guide");
    }
    globals().downloadCAFile = savedCAFile;
}

TEST_F(DownloadTest, EmptyXMLTVFileIsRefusedWithoutAnyRequest)
{
    const std::string url = m_server.url("/guide.xml");
    // The two blanks after "Downloading:" are right: the empty file name stands between them. The
    // request count shows that the name is checked before a connection is made.
    EXPECT_THAT(Run("", url), ElementsAre("Downloading:  From: " + url, "ERROR: Missing XMLTV download file name"));
    EXPECT_EQ(m_outcome.m_code, RunError::MissingDownloadFileName);
    EXPECT_EQ(m_server.requests(), 0);
}

TEST_F(DownloadTest, FileThatCannotBeCreatedIsADownloadFailure)
{
    const std::string url = m_server.url("/guide.xml");
    const std::string target = folders().m_dataFolder + "no-such-folder/guide.xml";
    // The size line comes before the failure, so the target is created only once the answer has
    // begun. The last line gives the system's own reason for the missing folder.
    const std::vector<std::string> expected = {
        "Downloading: no-such-folder/guide.xml From: " + url,
        "no-such-folder/guide.xml Size: " + std::to_string(test::fixtureGuide().size()),
        "Failed download:" + url + " To: " + target,
        "EXCEPTION MESSAGE: Cannot create file \"" + target + "\". No such file or directory",
    };
    EXPECT_THAT(Run("no-such-folder/guide.xml", url), ElementsAreArray(expected));
    EXPECT_EQ(m_outcome.m_code, RunError::DownloadFailed);
}

TEST_F(DownloadTest, StopRequestDuringTheBodyEndsQuietlyAndKeepsThePreviousFile)
{
    const std::string body(256 * 1024, 'g');
    test::LoopbackServer server([&](httplib::Server& s) {
        s.Get("/long",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, test::kUncompressedType); });
    });
    m_temp.write("Orvex/guide.xml", "previous guide");
    test::ProgressCollector lines;
    DownloadFileThread worker(lines, "guide.xml", server.url("/long"));
    // The stop is requested as soon as the size is reported, when the headers are in and the body
    // is not yet stored. Tying it to that line makes the moment independent of how fast the data
    // arrives.
    lines.m_onLine = [&](const std::string& line) {
        if (line.find(" Size: ") != std::string::npos)
            worker.terminate();
    };
    m_outcome = worker.runHere();

    EXPECT_THAT(lines.lines(), ElementsAre("Downloading: guide.xml From: " + server.url("/long"),
                                           "guide.xml Size: " + std::to_string(body.size())));
    // A stop on request is no error: the code stays None. Only the missing "Finished: " line and
    // the untouched guide tell it from a success.
    EXPECT_EQ(m_outcome.m_code, RunError::None);
    EXPECT_EQ(test::readFile(folders().m_dataFolder + "guide.xml"), "previous guide");
    EXPECT_THAT(dataFolderEntries(), ElementsAre("guide.xml"));
}

TEST_F(DownloadTest, ProxyComesFromTheEnvironment)
{
    const std::string guide = test::fixtureGuide();
    std::string requested;
    test::LoopbackServer proxy([&](httplib::Server& s) {
        // The pattern matches whatever is asked for, since a proxy receives the full URL as the
        // target and not just the path.
        s.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
            requested = req.target;
            res.set_content(guide, test::kUncompressedType);
        });
    });
    setenv("http_proxy", proxy.url("").c_str(), 1);
    setenv("no_proxy", "", 1);
    // Names under .invalid never resolve, so this download can succeed only through the proxy.
    const auto lines = Run("guide.xml", "http://guide.invalid/tv/guide.xml");
    // Restores what SetUpTestSuite() set, since that runs once; the proxy variable is removed so
    // that later tests connect directly.
    setenv("no_proxy", "127.0.0.1", 1);
    unsetenv("http_proxy");

    EXPECT_EQ(requested, "http://guide.invalid/tv/guide.xml");
    EXPECT_EQ(m_outcome.m_code, RunError::None);
    EXPECT_EQ(test::readFile(folders().m_dataFolder + "guide.xml"), guide);
}

TEST_F(DownloadTest, SilentDownloadWritesItsLinesToTheLog)
{
    createLog();
    const std::string url = m_server.url("/missing");
    LogReporter reporter;
    DownloadFileThread(reporter, "guide.xml", url).runHere();
    // The log puts a time stamp before each text, so only the ends of the lines are compared.
    EXPECT_THAT(logLines(), ElementsAre(EndsWith(" Downloading: guide.xml From: " + url),
                                        EndsWith(" guide.xml: ERROR: 404: Internet file not found")));
    destroyLog();
}

// Returns the highest resident size of the process so far, in kB, or -1 if the entry is not found.
// The 6 characters cut off are "VmHWM:"; stol() skips the blanks after them and stops before the
// unit.
long peakResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

TEST_F(DownloadTest, DownloadOf200MBKeepsMemoryFlat)
{
    constexpr std::size_t kTotal = 200u * 1024 * 1024;
    test::LoopbackServer server([](httplib::Server& s) {
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kTotal, "text/xml", [](size_t offset, size_t length, httplib::DataSink& sink) {
                // Markup, so that the body passes as a guide.
                static const std::string kBlock = [] {
                    // Built once and reused: "<b/>" has 4 bytes, so 16384 copies make exactly 64
                    // KiB. The server runs in the same process, so a body of 200 MiB held in
                    // memory here would spoil the measurement.
                    std::string markup;
                    while (markup.size() < 64 * 1024)
                        markup += "<b/>";
                    return markup;
                }();
                // The smallest of the three keeps a call from writing more than was asked for,
                // more than the block holds or more than is left of the body.
                sink.write(kBlock.data(), std::min({length, kBlock.size(), kTotal - offset}));
                return true;
            });
        });
    });
    // Starts a fresh peak measurement from the current resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
    // Taken after the server is up and the reset has been written; the temporary stream is closed
    // at the end of its statement.
    const long before = peakResidentKilobytes();

    const auto lines = Run("big.xml", server.url("/big"));

    // Holding the whole body would add about 204800 KB to the peak. The limit of 16384 KB leaves
    // room for buffers and still exposes that.
    const long growth = peakResidentKilobytes() - before;
    EXPECT_EQ(m_outcome.m_code, RunError::None);
    EXPECT_THAT(lines, ElementsAre(::testing::_, "big.xml Size: " + std::to_string(kTotal), ::testing::_));
    EXPECT_EQ(std::filesystem::file_size(folders().m_dataFolder + "big.xml"), kTotal);
    EXPECT_LT(growth, 16 * 1024) << "peak resident size grew by " << growth << " KB";
    RecordProperty("PeakGrowthKB", std::to_string(growth));
}

TEST(DownloadStatusCodeTest, StatusTable)
{
    // The first argument says whether a status was obtained at all; if not, even 200 does not
    // count. A status of 0 means offline, and 204 is unhandled although HTTP counts it as a
    // success.
    EXPECT_EQ(downloadStatusCode(true, 200), RunError::None);
    EXPECT_EQ(downloadStatusCode(true, 401), RunError::NotAuthorised);
    EXPECT_EQ(downloadStatusCode(true, 404), RunError::NotFound);
    EXPECT_EQ(downloadStatusCode(true, 500), RunError::ServerError);
    EXPECT_EQ(downloadStatusCode(true, 204), RunError::UnhandledStatus);
    EXPECT_EQ(downloadStatusCode(true, 0), RunError::Offline);
    EXPECT_EQ(downloadStatusCode(false, 200), RunError::DownloadStatusUnknown);
}

} // namespace
} // namespace orvex
