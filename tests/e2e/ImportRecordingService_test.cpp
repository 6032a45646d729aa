#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include "e2e/E2ETest.h"
#include "platform/PasswordProtection.h"
#include "recordingservice/RecordingServiceStandin.h"

namespace orvex::test {
namespace {

const std::string kPassword = "s3cr#t-pw";

class ImportIntoRecordingService : public TE2ETest {
protected:
    void SetUp() override
    {
        PairTheTestChannels();
        Orvex.CopyFixture("guide-a.xml", "guide-a.xml");
        Orvex.CopyFixture("guide-b.xml", "guide-b.xml");
    }

    // Config.ini for the service at port; the password in the protected form a saved Config.ini holds, or as the
    // clear text of an old file.
    void ConfigureService(const TRecordingServiceStandin& service, const std::string& password, bool protect,
                          const std::string& more)
    {
        std::string stored = password;
        if (protect) {
            // The key file lives in the run's configuration folder, where orvex will look for it.
            const char* previous = std::getenv("XDG_CONFIG_HOME");
            const std::string saved = previous ? previous : "";
            setenv("XDG_CONFIG_HOME", (Orvex.Root() + "config").c_str(), 1);
            stored = platform::ProtectPassword(password).value_or("");
            if (previous)
                setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
            else
                unsetenv("XDG_CONFIG_HOME");
            ASSERT_TRUE(platform::IsProtectedPassword(stored));
        }
        Configure("ImportInto=2\nIP=127.0.0.1\nPort=" + service.Port() + "\nUserName=admin\nPassword=" + stored +
                      "\nXMLShunkSize=1\n" + more,
                  {"XMLTVData=guide-a.xml\n", "XMLTVData=guide-b.xml\n"});
    }

    static void ExpectNoCredentials(const TOrvexResult& result, const TRecordingServiceStandin& service)
    {
        for (const auto& entry : result.Log) {
            EXPECT_EQ(entry.find(kPassword), std::string::npos) << entry;
            EXPECT_EQ(entry.find("admin:"), std::string::npos) << entry;
            EXPECT_EQ(entry.find("admin@"), std::string::npos) << entry;
        }
        EXPECT_EQ(result.Output.find(kPassword), std::string::npos);
        EXPECT_EQ(service.WholeRecord().find(kPassword), std::string::npos);
    }

    static std::vector<std::string> StoredTitles(const TRecordingServiceStandin& service)
    {
        std::vector<std::string> titles;
        std::istringstream lines(service.Data().Read("programmes.tsv"));
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::vector<std::string> cells;
            std::istringstream in(line);
            std::string cell;
            while (std::getline(in, cell, '\t'))
                cells.push_back(cell);
            if (cells.size() > 5)
                titles.push_back(cells[5]);
        }
        return titles;
    }
};

struct TServiceCase {
    bool DeleteOldEPG;
    bool ProtectedPassword;
};

void PrintTo(const TServiceCase& c, std::ostream* os)
{
    *os << "DeleteOldEPG=" << c.DeleteOldEPG << " protected password=" << c.ProtectedPassword;
}

class ServiceRun : public ImportIntoRecordingService, public ::testing::WithParamInterface<TServiceCase> {};

TEST_P(ServiceRun, RequestsInOrderChunksStoredClientsUpdatedAutoTimerCalled)
{
    TRecordingServiceStandin service({"--user", "admin", "--password", kPassword, "--keep-posts"});
    ConfigureService(service, kPassword, GetParam().ProtectedPassword,
                     "DeleteOldEPG=" + std::to_string(GetParam().DeleteOldEPG) + "\nClientsToUpdate=Living Room,PC2\n");

    const TOrvexResult result = RunOrvex({"-xImport"});

    std::vector<std::string> expected = {"/", "/api/version.html", "/api/status2.html"};
    if (GetParam().DeleteOldEPG)
        expected.push_back("/?epg_clear=");
    // XMLShunkSize 1: a chunk is handed over after two programmes, the rest at the end of each file.
    expected.insert(expected.end(), 3, "/cgi-bin/EPGimport");
    expected.push_back("/api/dvbcommand.html?target=Living%20Room&cmd=-x8276");
    expected.push_back("/api/dvbcommand.html?target=PC2&cmd=-x8276");
    expected.push_back("/tasks.html?task=AutoTimer&aktion=tasks");
    EXPECT_EQ(service.Targets(), expected) << Dump(result);
    for (const auto& request : service.Requests()) {
        EXPECT_EQ(request.Status, 200) << request.Target;
        EXPECT_EQ(request.Auth, "ok") << request.Target;
    }
    EXPECT_EQ(StoredTitles(service),
              (std::vector<std::string>{"Tom & Jerry's Show", "News", "Film", "Morning", "Early Show"}));

    EXPECT_TRUE(result.Has("DESTINATION: Recording Service")) << Dump(result);
    EXPECT_TRUE(result.Has("RS integer Version=18744064")) << Dump(result);
    EXPECT_TRUE(result.Has("RS Version=1.30.3.0")) << Dump(result);
    EXPECT_TRUE(result.HasPrefix("GET STATUS2: ")) << Dump(result);
    EXPECT_TRUE(result.Has("DVBViewer Client EPG Update: Living Room")) << Dump(result);
    EXPECT_TRUE(result.Has("Recording Service Auto Timer called")) << Dump(result);
    EXPECT_TRUE(result.Has("Chunks Sent: 3")) << Dump(result);
    EXPECT_TRUE(result.Has("OSD Message: Import EPG Finished")) << Dump(result);
    EXPECT_EQ(result.Log.back(), "ExecuteEndAction called") << "success, and DVBViewer does not run";
    EXPECT_FALSE(result.HasPrefix("Sleeping for")) << "no pause without an end action";
    ExpectNoCredentials(result, service);
}

INSTANTIATE_TEST_SUITE_P(E2E, ServiceRun, ::testing::Values(TServiceCase{false, true}, TServiceCase{true, false}),
                         [](const auto& testInfo) {
                             return std::string(testInfo.param.DeleteOldEPG ? "DeletingOldEPG" : "KeepingOldEPG") +
                                    (testInfo.param.ProtectedPassword ? "ProtectedPassword" : "ClearTextPassword");
                         });

TEST_F(ImportIntoRecordingService, RefusedLoginEndsWithAFailedGetBeforeAnythingIsClearedOrPosted)
{
    TRecordingServiceStandin service({"--user", "admin", "--password", "other"});
    ConfigureService(service, kPassword, false, "DeleteOldEPG=1\nClientsToUpdate=PC1\n");

    const TOrvexResult result = RunOrvex({"-xImport"});

    ASSERT_EQ(service.Requests().size(), 1u) << Dump(result);
    EXPECT_EQ(service.Requests()[0].Target, "/");
    EXPECT_EQ(service.Requests()[0].Status, 401);
    EXPECT_EQ(service.Requests()[0].Auth, "refused");
    EXPECT_TRUE(result.Has("\r\n\r\nERROR TYPE: Recording Service http GET\r\n\r\n")) << Dump(result);
    bool messageFound = false;
    for (const auto& entry : result.Log)
        messageFound = messageFound || std::regex_match(entry, std::regex("EXCEPTION MESSAGE---OrvexException:Get "
                                                                          "Error: 401 failed\\. GetLastError = \\d+"));
    EXPECT_TRUE(messageFound) << Dump(result);
    EXPECT_TRUE(result.Has("OSD ErrorMessage: Import EPG Error")) << Dump(result);
    const int end = result.IndexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    EXPECT_EQ(result.Log[static_cast<std::size_t>(end) + 1], "ERROR: Recording Service http GET");
    ExpectNoCredentials(result, service);
}

TEST_F(ImportIntoRecordingService, FailedClientUpdateDoesNotFailTheRun)
{
    TRecordingServiceStandin service(
        {"--user", "admin", "--password", kPassword, "--status", "/api/dvbcommand.html#1=500"});
    ConfigureService(service, kPassword, false, "ClientsToUpdate=PC1,PC2\n");

    const TOrvexResult result = RunOrvex({"-xImport"});

    const std::vector<std::string> updates = {"DVBViewer Client EPG Update: PC1", "PC1FAILED",
                                              "DVBViewer Client EPG Update: PC2",
                                              "Recording Service Auto Timer called"};
    const int first = result.IndexOf(updates[0]);
    ASSERT_GE(first, 0) << Dump(result);
    EXPECT_EQ(std::vector<std::string>(result.Log.begin() + first, result.Log.begin() + first + 4), updates);
    EXPECT_EQ(service.Targets().back(), "/tasks.html?task=AutoTimer&aktion=tasks");
    EXPECT_TRUE(result.Has("OSD Message: Import EPG Finished")) << Dump(result);
    EXPECT_FALSE(result.HasPrefix("ERROR")) << Dump(result);
    EXPECT_EQ(result.Log.back(), "ExecuteEndAction called") << Dump(result);
}

TEST_F(ImportIntoRecordingService, MissingSecondFileSendsNeitherClientUpdatesNorTheAutoTimer)
{
    TRecordingServiceStandin service({"--user", "admin", "--password", kPassword});
    ConfigureService(service, kPassword, false, "ClientsToUpdate=PC1\n");
    std::filesystem::remove(Orvex.DataFolder() + "guide-b.xml");

    const TOrvexResult result = RunOrvex({"-xImport"});

    EXPECT_EQ(service.Targets(), (std::vector<std::string>{"/", "/api/version.html", "/api/status2.html",
                                                           "/cgi-bin/EPGimport", "/cgi-bin/EPGimport"}))
        << Dump(result);
    EXPECT_EQ(StoredTitles(service), (std::vector<std::string>{"Tom & Jerry's Show", "News", "Film"}));
    const int end = result.IndexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    EXPECT_EQ(result.Log[static_cast<std::size_t>(end) + 1], "ERROR: File not Found") << Dump(result);
}

// The staged chunks go out back to back; every upload gets a connection of its own, so none meets one that the
// service is just closing.
TEST_F(ImportIntoRecordingService, ChunksPostedBackToBackAllArrive)
{
    std::string guide = "<tv><channel id=\"one.example\"/>";
    for (int i = 0; i < 600; ++i) {
        const std::string day = std::to_string(10 + i / 48);
        const auto stamp = [&](int half) {
            char text[16];
            std::snprintf(text, sizeof text, "%02d%02d", half / 2, half % 2 * 30);
            return "203003" + day + text + "00 +0000";
        };
        guide += "<programme start=\"" + stamp(i % 48) + "\" stop=\"" + stamp(i % 48) +
                 "\" channel=\"one.example\">"
                 "<title>P" +
                 std::to_string(i) + "</title><desc>" + std::string(2000, 'd') + "</desc></programme>";
    }
    std::ofstream(Orvex.DataFolder() + "many.xml") << guide + "</tv>";
    TRecordingServiceStandin service({"--user", "admin", "--password", kPassword});
    Configure("ImportInto=2\nIP=127.0.0.1\nPort=" + service.Port() + "\nUserName=admin\nPassword=" + kPassword +
                  "\nXMLShunkSize=1\n",
              {"XMLTVData=many.xml\n"});

    const TOrvexResult result = RunOrvex({"-xImport"});

    EXPECT_TRUE(result.Has("Chunks Sent: 300")) << Dump(result);
    EXPECT_EQ(StoredTitles(service).size(), 600u) << Dump(result);
    EXPECT_FALSE(result.HasPrefix("ERROR")) << Dump(result);
}

// The clear request empties the whole service, so it is kept back only when no guide is left to import.
TEST_F(ImportIntoRecordingService, ClearRequestIsSentUnlessEveryGuideIsRefused)
{
    const std::string guideA = Orvex.DataFolder() + "guide-a.xml";
    const std::string guideB = Orvex.DataFolder() + "guide-b.xml";
    for (const bool bothRefused : {false, true}) {
        SCOPED_TRACE(bothRefused ? "both refused" : "guide-a refused");
        std::filesystem::remove(Orvex.DataFolder() + "Orvex.LOG");
        TRecordingServiceStandin service({"--user", "admin", "--password", kPassword});
        ConfigureService(service, kPassword, false, "DeleteOldEPG=1\n");
        std::ofstream(Orvex.DataFolder() + "ImportHistory.txt")
            << "10\t" + guideA + "\n" + (bothRefused ? "10\t" + guideB + "\n" : "");

        const TOrvexResult result = RunOrvex({"-xImport"});

        const std::vector<std::string> expected =
            bothRefused ? std::vector<std::string>{}
                        : std::vector<std::string>{"/",
                                                   "/api/version.html",
                                                   "/api/status2.html",
                                                   "/?epg_clear=",
                                                   "/cgi-bin/EPGimport",
                                                   "/tasks.html?task=AutoTimer&aktion=tasks"};
        EXPECT_EQ(service.Targets(), expected) << Dump(result);
        const std::vector<std::string> titles =
            bothRefused ? std::vector<std::string>{} : std::vector<std::string>{"Morning", "Early Show"};
        EXPECT_EQ(StoredTitles(service), titles);
        EXPECT_TRUE(result.Has("Guide refused: " + guideA +
                               " (3 paired programmes, fewer than 50% of the 10 the last import delivered)"))
            << Dump(result);
        EXPECT_EQ(result.Has("Old EPG kept: every guide was refused"), bothRefused) << Dump(result);
        EXPECT_TRUE(result.HasPrefix("ERROR: Guide refused, old EPG kept: " + guideA)) << Dump(result);
    }
}

// ImportInto 0 asks the service itself whether it runs; any answer, even a refusal, counts as running.
TEST_F(ImportIntoRecordingService, AutomaticTargetFollowsWhetherTheServiceAnswers)
{
    {
        TRecordingServiceStandin service({"--user", "admin", "--password", kPassword});
        ConfigureService(service, kPassword, false, "ImportInto=0\n");
        const TOrvexResult result = RunOrvex({"-xImport"});
        EXPECT_TRUE(result.Has("DESTINATION: Recording Service")) << Dump(result);
        EXPECT_EQ(StoredTitles(service).size(), 5u);
        EXPECT_EQ(service.Requests().front().Target, "/api/version.html");
    }
    std::filesystem::remove(Orvex.DataFolder() + "Orvex.LOG");
    Configure("ImportInto=0\nIP=127.0.0.1\nPort=1\n", {"XMLTVData=guide-a.xml\n"});
    auto viewer =
        std::make_unique<TDVBViewerStandin>(Orvex.DVBViewerFolder(), std::vector<std::string>{"--osd-answer", "now"});
    const TOrvexResult result = RunOrvex({"-xImport"});
    EXPECT_TRUE(result.Has("DESTINATION: DVBViewer")) << Dump(result);
    EXPECT_EQ(Titles().size(), 3u);
}

} // namespace
} // namespace orvex::test
