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

void ServeGuide(httplib::Server& server, int closedPort)
{
    const std::string guide = test::FixtureGuide();
    server.Get("/guide.xml", [guide](const httplib::Request&, httplib::Response& res) {
        res.set_content(guide, test::kUncompressedType);
    });
    server.Get("/chunked", [guide](const httplib::Request&, httplib::Response& res) {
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
    server.Get("/empty-chunked", [](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider(test::kUncompressedType, [](size_t, httplib::DataSink& sink) {
            sink.done();
            return true;
        });
    });
    server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/guide.xml");
        res.set_content("moved", "text/plain");
    });
    server.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    // Answers with status 200 that are no guide.
    server.Get("/blanks", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("    ", test::kUncompressedType);
    });
    server.Get("/blanks-gzip", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(test::Gzip("    \n"), test::kUncompressedType);
    });
    server.Get("/redirect-refused", [closedPort](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("http://127.0.0.1:" + std::to_string(closedPort) + "/guide.xml");
    });
    const auto status = [&server](const std::string& path, int code, const std::string& body) {
        server.Get(path, [code, body](const httplib::Request&, httplib::Response& res) {
            res.status = code;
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
    static void SetUpTestSuite() { setenv("no_proxy", "127.0.0.1", 1); }

    void SetUp() override
    {
        Folders() = TFolders::FromCommonAppData(FTemp.Path());
        std::filesystem::create_directories(Folders().DataFolder);
    }

    std::vector<std::string> Run(const std::string& xmltvFile, const std::string& url)
    {
        test::TProgressCollector lines;
        FOutcome = TDownloadFileThread(lines, xmltvFile, url).RunHere();
        return lines.Lines();
    }

    std::vector<std::string> DataFolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Folders().DataFolder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    test::TTempDir FTemp;
    TWorkerOutcome FOutcome;
    int FClosedPort = test::ClosedLoopbackPort();
    test::TLoopbackServer FServer{[this](httplib::Server& s) { ServeGuide(s, FClosedPort); }};
};

TEST_F(DownloadTest, OutcomesOfTheRequestWithAndWithoutAPreviousFile)
{
    const std::string guide = test::FixtureGuide();
    const std::string size = std::to_string(guide.size());
    const std::string refused = "http://127.0.0.1:" + std::to_string(FClosedPort) + "/guide.xml";
    const std::string kEmpty =
        "guide.xml: ERROR: Internet file download: the answer is empty; the previous file is kept";
    const std::string kNoGuide = "guide.xml: ERROR: Internet file download: the answer is not an XMLTV guide (its "
                                 "first bytes are not XML); the previous file is kept";
    struct TCase {
        std::string Url;
        std::vector<std::string> Lines; // after the "Downloading: " line
        TRunError Code;
        std::optional<std::string> Body; // the new content, or none when the previous file must stay
    };
    const std::vector<TCase> cases = {
        {FServer.Url("/guide.xml"), {"guide.xml Size: " + size}, TRunError::None, guide},
        {FServer.Url("/chunked"), {"guide.xml Size: n/a"}, TRunError::None, guide},
        {FServer.Url("/empty"), {"guide.xml Size: 0", kEmpty}, TRunError::DownloadFailed, std::nullopt},
        {FServer.Url("/empty-chunked"), {"guide.xml Size: n/a", kEmpty}, TRunError::DownloadFailed, std::nullopt},
        {FServer.Url("/redirect"), {"guide.xml Size: " + size}, TRunError::None, guide},
        {FServer.Url("/secret"), {"guide.xml: ERROR: 401: Not authorised"}, TRunError::NotAuthorised, std::nullopt},
        {FServer.Url("/missing"),
         {"guide.xml: ERROR: 404: Internet file not found"},
         TRunError::NotFound,
         std::nullopt},
        {FServer.Url("/broken"),
         {"guide.xml: ERROR: 500: Internal server error"},
         TRunError::ServerError,
         std::nullopt},
        {FServer.Url("/teapot"),
         {"guide.xml: ERROR: A status code left unhandled"},
         TRunError::UnhandledStatus,
         std::nullopt},
        {FServer.Url("/cut"),
         {"guide.xml Size: 1000", "guide.xml: InternetReadFile ERROR: GetLastError=18"},
         TRunError::DownloadRead,
         std::nullopt},
        {refused, {"guide.xml: InternetOpenURL ERROR: GetLastError=7"}, TRunError::DownloadOpenURL, std::nullopt},
        {FServer.Url("/loop"),
         {"guide.xml: ERROR: Internet file download: the server's redirects go round in a loop (more than 30 of "
          "them); the previous file is kept"},
         TRunError::DownloadFailed,
         std::nullopt},
        {FServer.Url("/blanks"), {"guide.xml Size: 4", kNoGuide}, TRunError::DownloadFailed, std::nullopt},
        {FServer.Url("/blanks-gzip"),
         {"guide.xml Size: " + std::to_string(test::Gzip("    \n").size()), kNoGuide},
         TRunError::DownloadFailed,
         std::nullopt},
        {FServer.Url("/redirect-refused"),
         {"guide.xml: InternetOpenURL ERROR: GetLastError=7"},
         TRunError::DownloadOpenURL,
         std::nullopt},
    };
    const std::string target = Folders().DataFolder + "guide.xml";
    for (const TCase& c : cases) {
        for (const bool previous : {true, false}) {
            SCOPED_TRACE(c.Url + (previous ? " over a previous file" : " without a previous file"));
            std::filesystem::remove(target);
            if (previous)
                FTemp.Write("Orvex/guide.xml", "previous guide");
            std::vector<std::string> expected = {"Downloading: guide.xml From: " + c.Url};
            expected.insert(expected.end(), c.Lines.begin(), c.Lines.end());
            if (c.Code == TRunError::None)
                expected.push_back("Finished: guide.xml From: " + c.Url);
            EXPECT_THAT(Run("guide.xml", c.Url), ElementsAreArray(expected));
            EXPECT_EQ(FOutcome.Code, c.Code);

            const bool fileExpected = c.Body || previous;
            EXPECT_EQ(platform::FileExists(target), fileExpected);
            if (fileExpected) {
                EXPECT_EQ(test::ReadFile(target), c.Body.value_or("previous guide"));
            }
            // No temporary file is left beside the target.
            EXPECT_EQ(DataFolderEntries().size(), fileExpected ? 1u : 0u);
        }
    }
}

// A body over the size limit (announced or not) and a peer that trickles past the time limit end the download as
// failed; the previous file stays and no temporary file is left.
TEST_F(DownloadTest, SizeAndTimeLimitsFailTheDownloadAndKeepThePreviousFile)
{
    test::TLoopbackServer trickle([](httplib::Server& s) {
        s.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(test::kUncompressedType, [](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                return sink.write("<", 1);
            });
        });
    });
    const std::string size = std::to_string(test::FixtureGuide().size());
    struct TCase {
        std::string Url;
        std::uint64_t MaxBytes;
        long TimeLimitMs;
        std::vector<std::string> Lines; // after the "Downloading: " line
    };
    const std::vector<TCase> cases = {
        {FServer.Url("/guide.xml"),
         100,
         60000,
         {"guide.xml Size: " + size, "guide.xml: ERROR: Internet file download: larger than the limit of 100 bytes "
                                     "(DownloadSizeLimitMB); the previous file is kept"}},
        {FServer.Url("/chunked"),
         100,
         60000,
         {"guide.xml Size: n/a", "guide.xml: ERROR: Internet file download: larger than the limit of 100 bytes "
                                 "(DownloadSizeLimitMB); the previous file is kept"}},
        {trickle.Url("/slow"),
         1 << 20,
         300,
         {"guide.xml Size: n/a", "guide.xml: ERROR: Internet file download: not complete within the time limit of "
                                 "0.3 seconds (DownloadTimeLimit); the previous file is kept"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Url);
        FTemp.Write("Orvex/guide.xml", "previous guide");
        test::TProgressCollector lines;
        TDownloadFileThread worker(lines, "guide.xml", c.Url);
        worker.MaxBytes = c.MaxBytes;
        worker.TimeLimitMs = c.TimeLimitMs;
        FOutcome = worker.RunHere();
        std::vector<std::string> expected = {"Downloading: guide.xml From: " + c.Url};
        expected.insert(expected.end(), c.Lines.begin(), c.Lines.end());
        EXPECT_THAT(lines.Lines(), ElementsAreArray(expected));
        EXPECT_EQ(FOutcome.Code, TRunError::DownloadFailed);
        EXPECT_EQ(test::ReadFile(Folders().DataFolder + "guide.xml"), "previous guide");
        EXPECT_THAT(DataFolderEntries(), ElementsAre("guide.xml"));
    }
}

TEST_F(DownloadTest, PasswordOfTheURLIsHiddenInEveryLine)
{
    const std::string url = FServer.Url("/guide.xml");
    const std::string withPassword = "http://guest:pa55@" + url.substr(7);
    const std::string shown = "http://guest:***@" + url.substr(7);
    const auto lines = Run("guide.xml", withPassword);
    EXPECT_EQ(FOutcome.Code, TRunError::None);
    EXPECT_THAT(lines, ElementsAre("Downloading: guide.xml From: " + shown, ::testing::_,
                                   "Finished: guide.xml From: " + shown));
    const auto failed = Run("no-such-folder/guide.xml", withPassword);
    ASSERT_EQ(failed.size(), 4u);
    EXPECT_EQ(failed[2], "Failed download:" + shown + " To: " + Folders().DataFolder + "no-such-folder/guide.xml");
}

// The server gzips a text/xml answer for a client that accepts gzip; the file holds the gzip bytes as sent.
TEST_F(DownloadTest, RequestNamesOrvexAcceptsGzipAndStoresTheBodyAsSent)
{
    const std::string guide = test::FixtureGuide();
    test::TLoopbackServer server([&](httplib::Server& s) {
        s.Get("/guide.xml",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(guide, "text/xml"); });
    });
    const std::string gzipped = test::Gzip(guide);
    EXPECT_THAT(Run("guide.xml", server.Url("/guide.xml")),
                ElementsAre(::testing::_, "guide.xml Size: " + std::to_string(gzipped.size()), ::testing::_));
    EXPECT_EQ(FOutcome.Code, TRunError::None);
    EXPECT_EQ(server.LastHeader("User-Agent"), std::string("Orvex/") + OrvexVersion);
    EXPECT_EQ(server.LastHeader("Accept-Encoding"), "gzip");
    EXPECT_EQ(test::ReadFile(Folders().DataFolder + "guide.xml"), gzipped);
}

// A .gz file is asked for as it is; a server that still gzips a gzip file on the way sends it packed twice, and the
// file it meant is stored. A gzip transfer of a guide stays gzip, as sent.
TEST_F(DownloadTest, GzipTransferOfACompressedFileStoresTheServersFile)
{
    const std::string guide = test::FixtureGuide();
    const std::string file = test::Gzip(guide);
    test::TLoopbackServer server([&](httplib::Server& s) {
        // cpp-httplib gzips a text/xml answer for any client that accepts gzip.
        s.Get("/tv/guide.xml.gz",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(file, "text/xml"); });
        const auto encoded = [&s](const std::string& path, const std::string& body) {
            s.Get(path, [body](const httplib::Request&, httplib::Response& res) {
                res.set_header("Content-Encoding", "gzip");
                res.set_content(body, test::kUncompressedType);
            });
        };
        encoded("/tv/twice", test::Gzip(file));
        encoded("/tv/once", file);
    });
    const std::pair<std::string, std::string> cases[] = {
        {"/tv/guide.xml.gz", "identity"}, {"/tv/twice", "gzip"}, {"/tv/once", "gzip"}};
    for (const auto& [path, accepted] : cases) {
        SCOPED_TRACE(path);
        std::filesystem::remove(Folders().DataFolder + "guide.xml");
        Run("guide.xml", server.Url(path));
        EXPECT_EQ(FOutcome.Code, TRunError::None);
        EXPECT_EQ(server.LastHeader("Accept-Encoding"), accepted);
        EXPECT_TRUE(test::ReadFile(Folders().DataFolder + "guide.xml") == file);
    }
}

// A guide server with validators that answers 304 when the request's condition holds, as servers do.
struct TValidatingServer {
    std::string ETag;
    std::string LastModified;
    int Status = 200; // of an answer that is not "not modified"
    std::string Body = "<tv>guide</tv>";

    void Serve(httplib::Server& s)
    {
        s.Get("/tv/.*", [this](const httplib::Request& req, httplib::Response& res) {
            const bool unchanged =
                (!ETag.empty() && req.get_header_value("If-None-Match") == ETag) ||
                (ETag.empty() && !LastModified.empty() && req.get_header_value("If-Modified-Since") == LastModified);
            res.status = unchanged ? 304 : Status;
            if (!ETag.empty())
                res.set_header("ETag", ETag);
            if (!LastModified.empty())
                res.set_header("Last-Modified", LastModified);
            if (!unchanged && Status == 200)
                res.set_content(Body, test::kUncompressedType);
        });
    }
};

TEST_F(DownloadTest, ANotModifiedAnswerKeepsTheStoredGuide)
{
    constexpr const char* kDate = "Wed, 21 Oct 2015 07:28:00 GMT";
    struct TCase {
        std::string ETag;
        std::string LastModified;
        bool Conditional; // the second request asks conditionally and is answered 304
    };
    const TCase cases[] = {
        {"\"v1\"", kDate, true},
        {"W/\"v1\"", "", true},
        {"", kDate, true},
        {"", "", false},
    };
    TValidatingServer validating;
    test::TLoopbackServer server([&](httplib::Server& s) { validating.Serve(s); });
    const std::string url = server.Url("/tv/guide.xml");
    const std::string target = Folders().DataFolder + "guide.xml";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.ETag + "|" + c.LastModified);
        std::filesystem::remove(target);
        validating.ETag = c.ETag;
        validating.LastModified = c.LastModified;
        Run("guide.xml", url);
        ASSERT_EQ(FOutcome.Code, TRunError::None);
        EXPECT_EQ(platform::FileExists(TDownloadState::FileName(target)), c.Conditional);
        const TDownloadState state = TDownloadState::Load(target);
        FTemp.Write("Orvex/guide.xml", "guide as stored");

        const auto lines = Run("guide.xml", url);
        EXPECT_EQ(FOutcome.Code, TRunError::None);
        EXPECT_EQ(server.LastHeader("If-None-Match"), c.ETag);
        EXPECT_EQ(server.LastHeader("If-Modified-Since"), c.LastModified);
        if (!c.Conditional) {
            EXPECT_EQ(test::ReadFile(target), validating.Body);
            continue;
        }
        const std::string since = c.LastModified.empty() ? state.Stored : c.LastModified;
        EXPECT_THAT(lines, ElementsAre("Downloading: guide.xml From: " + url,
                                       "Not modified since " + since + ": " + target + " kept"));
        EXPECT_EQ(test::ReadFile(target), "guide as stored");
    }
}

// The state beside the guide belongs to the guide last stored from its URL: a new guide replaces it, a failure
// leaves it, and no condition is sent for a guide that is gone or came from another URL.
TEST_F(DownloadTest, TheDownloadStateFollowsTheStoredGuide)
{
    TValidatingServer validating;
    validating.ETag = "\"v1\"";
    test::TLoopbackServer server([&](httplib::Server& s) { validating.Serve(s); });
    const std::string url = server.Url("/tv/guide.xml");
    const std::string target = Folders().DataFolder + "guide.xml";
    const std::string stateFile = TDownloadState::FileName(target);
    const auto ETagOfState = [&] { return TDownloadState::Load(target).ETag; };

    Run("guide.xml", url);
    EXPECT_EQ(ETagOfState(), "\"v1\"");
    EXPECT_EQ(TDownloadState::Load(target).URL, url);

    std::filesystem::remove(target);
    Run("guide.xml", url);
    EXPECT_EQ(server.LastHeader("If-None-Match"), "");
    EXPECT_EQ(test::ReadFile(target), validating.Body);

    validating.ETag = "\"v2\"";
    validating.Body = "<tv>new guide</tv>";
    Run("guide.xml", url);
    EXPECT_EQ(server.LastHeader("If-None-Match"), "\"v1\"");
    EXPECT_EQ(test::ReadFile(target), validating.Body);
    EXPECT_EQ(ETagOfState(), "\"v2\"");

    const std::string stateText = test::ReadFile(stateFile);
    validating.ETag = "\"v3\"";
    validating.Status = 500;
    Run("guide.xml", url);
    EXPECT_EQ(FOutcome.Code, TRunError::ServerError);
    EXPECT_EQ(test::ReadFile(target), validating.Body);
    EXPECT_EQ(test::ReadFile(stateFile), stateText);

    validating.Status = 200;
    Run("guide.xml", server.Url("/tv/other.xml"));
    EXPECT_EQ(server.LastHeader("If-None-Match"), "");
    EXPECT_EQ(ETagOfState(), "\"v3\"");

    validating.ETag.clear();
    Run("guide.xml", url);
    EXPECT_FALSE(platform::FileExists(stateFile));
}

TEST(DownloadStateTest, ServerHeaderValuesAreKeptToOneBoundedLine)
{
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
        EXPECT_EQ(CleanHeaderValue(value), cleaned) << value;
    EXPECT_EQ(HttpDate(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
}

// https with certificate and host name checks: the test authority given as DownloadCAFile is trusted, the system's
// store does not know it, and a certificate for another name is refused even from a trusted authority.
TEST_F(DownloadTest, HttpsChecksTheServersCertificateAndName)
{
    const std::string certs = test::TestCertificates();
    ASSERT_FALSE(certs.empty());
    const std::string guide = test::FixtureGuide();
    const auto routes = [&](httplib::Server& s) {
        s.Get("/guide.xml", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(guide, test::kUncompressedType);
        });
    };
    const std::string plainGuide = FServer.Url("/guide.xml");
    const auto secureRoutes = [&](httplib::Server& s) {
        routes(s);
        s.Get("/to-http", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(plainGuide); });
        s.Get("/to-https", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect("/guide.xml"); });
    };
    test::TLoopbackServer trusted(secureRoutes, certs + "localhost.crt", certs + "localhost.key");
    test::TLoopbackServer otherName(routes, certs + "other.crt", certs + "other.key");
    const std::string refused = "guide.xml: ERROR: Internet file download: the server's certificate was refused (";
    struct TCase {
        std::string Url;
        std::string CAFile;
        std::string Line; // the start of the line after "Downloading: ", "" for a download that succeeds
        std::string Detail;
    };
    const TCase cases[] = {
        {"HTTPS" + trusted.Url("/guide.xml").substr(5), certs + "ca.crt", "", ""},
        {trusted.Url("/to-https"), certs + "ca.crt", "", ""},
        // A secure download never goes on over plain http.
        {"HTTPS" + trusted.Url("/to-http").substr(5), certs + "ca.crt",
         "guide.xml: ERROR: Internet file download: the server redirected the https download to " + plainGuide +
             ", which is not https",
         ""},
        {trusted.Url("/guide.xml"), "", refused, "SSL certificate problem"},
        {otherName.Url("/guide.xml"), certs + "ca.crt", refused, "host name '127.0.0.1'"},
        {trusted.Url("/guide.xml"), certs + "missing.crt",
         "guide.xml: ERROR: Internet file download: the certificate authorities of " + certs +
             "missing.crt cannot be read (DownloadCAFile); the previous file is kept",
         ""},
    };
    const std::string savedCAFile = Globals().DownloadCAFile;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Url + " " + c.CAFile);
        FTemp.Write("Orvex/guide.xml", "previous guide");
        Globals().DownloadCAFile = c.CAFile;
        const auto lines = Run("guide.xml", c.Url);
        if (c.Line.empty()) {
            EXPECT_EQ(FOutcome.Code, TRunError::None);
            EXPECT_EQ(test::ReadFile(Folders().DataFolder + "guide.xml"), guide);
            continue;
        }
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_THAT(lines[1], StartsWith(c.Line));
        EXPECT_THAT(lines[1], HasSubstr(c.Detail));
        EXPECT_THAT(lines[1], EndsWith("; the previous file is kept"));
        EXPECT_EQ(FOutcome.Code, TRunError::DownloadFailed);
        EXPECT_EQ(test::ReadFile(Folders().DataFolder + "guide.xml"), "previous guide");
    }
    Globals().DownloadCAFile = savedCAFile;
}

TEST_F(DownloadTest, EmptyXMLTVFileIsRefusedWithoutAnyRequest)
{
    const std::string url = FServer.Url("/guide.xml");
    EXPECT_THAT(Run("", url), ElementsAre("Downloading:  From: " + url, "ERROR: Missing XMLTV download file name"));
    EXPECT_EQ(FOutcome.Code, TRunError::MissingDownloadFileName);
    EXPECT_EQ(FServer.Requests(), 0);
}

TEST_F(DownloadTest, FileThatCannotBeCreatedIsADownloadFailure)
{
    const std::string url = FServer.Url("/guide.xml");
    const std::string target = Folders().DataFolder + "no-such-folder/guide.xml";
    const std::vector<std::string> expected = {
        "Downloading: no-such-folder/guide.xml From: " + url,
        "no-such-folder/guide.xml Size: " + std::to_string(test::FixtureGuide().size()),
        "Failed download:" + url + " To: " + target,
        "EXCEPTION MESSAGE: Cannot create file \"" + target + "\". No such file or directory",
    };
    EXPECT_THAT(Run("no-such-folder/guide.xml", url), ElementsAreArray(expected));
    EXPECT_EQ(FOutcome.Code, TRunError::DownloadFailed);
}

TEST_F(DownloadTest, StopRequestDuringTheBodyEndsQuietlyAndKeepsThePreviousFile)
{
    const std::string body(256 * 1024, 'g');
    test::TLoopbackServer server([&](httplib::Server& s) {
        s.Get("/long",
              [&](const httplib::Request&, httplib::Response& res) { res.set_content(body, test::kUncompressedType); });
    });
    FTemp.Write("Orvex/guide.xml", "previous guide");
    test::TProgressCollector lines;
    TDownloadFileThread worker(lines, "guide.xml", server.Url("/long"));
    lines.OnLine = [&](const std::string& line) {
        if (line.find(" Size: ") != std::string::npos)
            worker.Terminate();
    };
    FOutcome = worker.RunHere();

    EXPECT_THAT(lines.Lines(), ElementsAre("Downloading: guide.xml From: " + server.Url("/long"),
                                           "guide.xml Size: " + std::to_string(body.size())));
    EXPECT_EQ(FOutcome.Code, TRunError::None);
    EXPECT_EQ(test::ReadFile(Folders().DataFolder + "guide.xml"), "previous guide");
    EXPECT_THAT(DataFolderEntries(), ElementsAre("guide.xml"));
}

TEST_F(DownloadTest, ProxyComesFromTheEnvironment)
{
    const std::string guide = test::FixtureGuide();
    std::string requested;
    test::TLoopbackServer proxy([&](httplib::Server& s) {
        s.Get(".*", [&](const httplib::Request& req, httplib::Response& res) {
            requested = req.target;
            res.set_content(guide, test::kUncompressedType);
        });
    });
    setenv("http_proxy", proxy.Url("").c_str(), 1);
    setenv("no_proxy", "", 1);
    const auto lines = Run("guide.xml", "http://guide.invalid/tv/guide.xml");
    setenv("no_proxy", "127.0.0.1", 1);
    unsetenv("http_proxy");

    EXPECT_EQ(requested, "http://guide.invalid/tv/guide.xml");
    EXPECT_EQ(FOutcome.Code, TRunError::None);
    EXPECT_EQ(test::ReadFile(Folders().DataFolder + "guide.xml"), guide);
}

TEST_F(DownloadTest, SilentDownloadWritesItsLinesToTheLog)
{
    CreateLog();
    const std::string url = FServer.Url("/missing");
    TLogReporter reporter;
    TDownloadFileThread(reporter, "guide.xml", url).RunHere();
    EXPECT_THAT(LogLines(), ElementsAre(EndsWith(" Downloading: guide.xml From: " + url),
                                        EndsWith(" guide.xml: ERROR: 404: Internet file not found")));
    DestroyLog();
}

long PeakResidentKilobytes()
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
    test::TLoopbackServer server([](httplib::Server& s) {
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(kTotal, "text/xml", [](size_t offset, size_t length, httplib::DataSink& sink) {
                // Markup, so that the body passes as a guide.
                static const std::string block = [] {
                    std::string markup;
                    while (markup.size() < 64 * 1024)
                        markup += "<b/>";
                    return markup;
                }();
                sink.write(block.data(), std::min({length, block.size(), kTotal - offset}));
                return true;
            });
        });
    });
    // Starts a fresh peak measurement from the current resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = PeakResidentKilobytes();

    const auto lines = Run("big.xml", server.Url("/big"));

    const long growth = PeakResidentKilobytes() - before;
    EXPECT_EQ(FOutcome.Code, TRunError::None);
    EXPECT_THAT(lines, ElementsAre(::testing::_, "big.xml Size: " + std::to_string(kTotal), ::testing::_));
    EXPECT_EQ(std::filesystem::file_size(Folders().DataFolder + "big.xml"), kTotal);
    EXPECT_LT(growth, 16 * 1024) << "peak resident size grew by " << growth << " KB";
    RecordProperty("PeakGrowthKB", std::to_string(growth));
}

TEST(DownloadStatusCodeTest, StatusTable)
{
    EXPECT_EQ(DownloadStatusCode(true, 200), TRunError::None);
    EXPECT_EQ(DownloadStatusCode(true, 401), TRunError::NotAuthorised);
    EXPECT_EQ(DownloadStatusCode(true, 404), TRunError::NotFound);
    EXPECT_EQ(DownloadStatusCode(true, 500), TRunError::ServerError);
    EXPECT_EQ(DownloadStatusCode(true, 204), TRunError::UnhandledStatus);
    EXPECT_EQ(DownloadStatusCode(true, 0), TRunError::Offline);
    EXPECT_EQ(DownloadStatusCode(false, 200), TRunError::DownloadStatusUnknown);
}

} // namespace
} // namespace orvex
