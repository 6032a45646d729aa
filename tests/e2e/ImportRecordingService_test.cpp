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

// Serves both as the login and as the text searched for in logs and records, so it must be a
// string that ordinary output would not contain by chance.
const std::string kPassword = "s3cr#t-pw";

// The expected results rest on the guides' contents: guide-a.xml yields three stored programmes
// and guide-b.xml two. Changing either fixture shifts the chunk counts, title lists and refusal
// percentages below.
class ImportIntoRecordingService : public E2ETest {
protected:
    void SetUp() override
    {
        pairTheTestChannels();
        m_orvex.copyFixture("guide-a.xml", "guide-a.xml");
        m_orvex.copyFixture("guide-b.xml", "guide-b.xml");
    }

    // Config.ini for the service at port; the password in the protected form a saved Config.ini holds, or as the
    // clear text of an old file.
    void configureService(const RecordingServiceStandin& service, const std::string& password, bool protect,
                          const std::string& more)
    {
        std::string stored = password;
        if (protect) {
            // The key file lives in the run's configuration folder, where orvex will look for it.
            const char* previous = std::getenv("XDG_CONFIG_HOME");
            // Copied before setenv, which may invalidate the pointer getenv returned. The pointer
            // itself is later only tested for null, so a variable that was unset is unset again
            // rather than left empty.
            const std::string saved = previous ? previous : "";
            setenv("XDG_CONFIG_HOME", (m_orvex.root() + "config").c_str(), 1);
            stored = platform::protectPassword(password).value_or("");
            if (previous)
                setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
            else
                unsetenv("XDG_CONFIG_HOME");
            // Checked only after the environment is restored, because a failing ASSERT returns at
            // once and would otherwise leave the changed variable to later tests. ASSERT also
            // requires this helper to return void.
            ASSERT_TRUE(platform::isProtectedPassword(stored));
        }
        // The extra lines come last and may repeat a key. The automatic-target test adds
        // ImportInto=0 after the ImportInto=2 written here and relies on the later value taking
        // effect.
        configure("ImportInto=2\nIP=127.0.0.1\nPort=" + service.port() + "\nUserName=admin\nPassword=" + stored +
                      "\nXMLShunkSize=1\n" + more,
                  {"XMLTVData=guide-a.xml\n", "XMLTVData=guide-b.xml\n"});
    }

    static void expectNoCredentials(const OrvexResult& result, const RecordingServiceStandin& service)
    {
        for (const auto& entry : result.m_log) {
            EXPECT_EQ(entry.find(kPassword), std::string::npos) << entry;
            EXPECT_EQ(entry.find("admin:"), std::string::npos) << entry;
            EXPECT_EQ(entry.find("admin@"), std::string::npos) << entry;
        }
        EXPECT_EQ(result.m_output.find(kPassword), std::string::npos);
        EXPECT_EQ(service.wholeRecord().find(kPassword), std::string::npos);
    }

    // Returns the sixth tab-separated cell of each stored row, in file order. A row with fewer
    // than six cells is skipped, so a size check on the result counts only rows that reach the
    // title column.
    static std::vector<std::string> storedTitles(const RecordingServiceStandin& service)
    {
        std::vector<std::string> titles;
        std::istringstream lines(service.data().read("programmes.tsv"));
        std::string line;
        // Drops the first line, which is not treated as a programme. With empty text this read and
        // the loop's first read both fail, and the list stays empty.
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

struct ServiceCase {
    bool deleteOldEPG;
    bool protectedPassword;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ServiceCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ServiceCase& c, std::ostream* os)
{
    *os << "DeleteOldEPG=" << c.deleteOldEPG << " protected password=" << c.protectedPassword;
}

class ServiceRun : public ImportIntoRecordingService, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(ServiceRun, RequestsInOrderChunksStoredClientsUpdatedAutoTimerCalled)
{
    RecordingServiceStandin service({"--user", "admin", "--password", kPassword, "--keep-posts"});
    // std::to_string promotes the bool to int, so the setting is written as 0 or 1.
    configureService(service, kPassword, GetParam().protectedPassword,
                     "DeleteOldEPG=" + std::to_string(GetParam().deleteOldEPG) + "\nClientsToUpdate=Living Room,PC2\n");

    const OrvexResult result = runOrvex({"-xImport"});

    std::vector<std::string> expected = {"/", "/api/version.html", "/api/status2.html"};
    if (GetParam().deleteOldEPG)
        expected.emplace_back("/?epg_clear=");
    // XMLShunkSize 1: a chunk is handed over after two programmes, the rest at the end of each file.
    expected.insert(expected.end(), 3, "/cgi-bin/EPGimport");
    // Of the three uploads, guide-a gives two (two programmes, then the one left over) and guide-b
    // one, its two programmes filling a single chunk. Client updates follow in the order of
    // ClientsToUpdate, with the space in a name sent as %20.
    expected.emplace_back("/api/dvbcommand.html?target=Living%20Room&cmd=-x8276");
    expected.emplace_back("/api/dvbcommand.html?target=PC2&cmd=-x8276");
    expected.emplace_back("/tasks.html?task=AutoTimer&aktion=tasks");
    // Comparing the whole list makes an extra, missing or reordered request fail, not just an
    // absent one.
    EXPECT_EQ(service.targets(), expected) << dump(result);
    for (const auto& request : service.requests()) {
        EXPECT_EQ(request.status, 200) << request.target;
        EXPECT_EQ(request.auth, "ok") << request.target;
    }
    EXPECT_EQ(storedTitles(service),
              (std::vector<std::string>{"Tom & Jerry's Show", "News", "Film", "Morning", "Early Show"}));

    EXPECT_TRUE(result.has("DESTINATION: Recording Service")) << dump(result);
    // This integer and the dotted version in the next check are the same value, one byte per part:
    // 1*16777216 + 30*65536 + 3*256 + 0 = 18744064. Change them together.
    EXPECT_TRUE(result.has("RS integer Version=18744064")) << dump(result);
    EXPECT_TRUE(result.has("RS Version=1.30.3.0")) << dump(result);
    EXPECT_TRUE(result.hasPrefix("GET STATUS2: ")) << dump(result);
    EXPECT_TRUE(result.has("DVBViewer Client EPG Update: Living Room")) << dump(result);
    EXPECT_TRUE(result.has("Recording Service Auto Timer called")) << dump(result);
    EXPECT_TRUE(result.has("Chunks Sent: 3")) << dump(result);
    EXPECT_TRUE(result.has("OSD Message: Import EPG Finished")) << dump(result);
    // A failed run logs an ERROR entry after this one, as the refused-login test shows, so being
    // last is what marks success.
    EXPECT_EQ(result.m_log.back(), "ExecuteEndAction called") << "success, and DVBViewer does not run";
    EXPECT_FALSE(result.hasPrefix("Sleeping for")) << "no pause without an end action";
    expectNoCredentials(result, service);
}

// Two cases instead of all four combinations: each flag still takes both values once. The
// generated suffixes must be unique and alphanumeric; the first case becomes
// KeepingOldEPGProtectedPassword.
INSTANTIATE_TEST_SUITE_P(E2E, ServiceRun, ::testing::Values(ServiceCase{false, true}, ServiceCase{true, false}),
                         [](const auto& testInfo) {
                             return std::string(testInfo.param.deleteOldEPG ? "DeletingOldEPG" : "KeepingOldEPG") +
                                    (testInfo.param.protectedPassword ? "ProtectedPassword" : "ClearTextPassword");
                         });

TEST_F(ImportIntoRecordingService, RefusedLoginEndsWithAFailedGetBeforeAnythingIsClearedOrPosted)
{
    RecordingServiceStandin service({"--user", "admin", "--password", "other"});
    configureService(service, kPassword, false, "DeleteOldEPG=1\nClientsToUpdate=PC1\n");

    const OrvexResult result = runOrvex({"-xImport"});

    // ASSERT rather than EXPECT, since the next checks index the first request.
    ASSERT_EQ(service.requests().size(), 1u) << dump(result);
    EXPECT_EQ(service.requests()[0].target, "/");
    EXPECT_EQ(service.requests()[0].status, 401);
    EXPECT_EQ(service.requests()[0].auth, "refused");
    EXPECT_TRUE(result.has("\r\n\r\nERROR TYPE: Recording Service http GET\r\n\r\n")) << dump(result);
    // regex_match must cover the whole entry; only the error number at its end is left open, as
    // any run of digits.
    bool messageFound = false;
    for (const auto& entry : result.m_log)
        messageFound = messageFound || std::regex_match(entry, std::regex("EXCEPTION MESSAGE---OrvexException:Get "
                                                                          "Error: 401 failed\\. GetLastError = \\d+"));
    EXPECT_TRUE(messageFound) << dump(result);
    EXPECT_TRUE(result.has("OSD ErrorMessage: Import EPG Error")) << dump(result);
    const int end = result.indexOf("ExecuteEndAction called");
    // Guards the cast below: a negative index for a missing entry would turn into a huge
    // std::size_t.
    ASSERT_GE(end, 0);
    EXPECT_EQ(result.m_log[static_cast<std::size_t>(end) + 1], "ERROR: Recording Service http GET");
    expectNoCredentials(result, service);
}

TEST_F(ImportIntoRecordingService, FailedClientUpdateDoesNotFailTheRun)
{
    RecordingServiceStandin service(
        {"--user", "admin", "--password", kPassword, "--status", "/api/dvbcommand.html#1=500"});
    configureService(service, kPassword, false, "ClientsToUpdate=PC1,PC2\n");

    const OrvexResult result = runOrvex({"-xImport"});

    const std::vector<std::string> updates = {"DVBViewer Client EPG Update: PC1", "PC1FAILED",
                                              "DVBViewer Client EPG Update: PC2",
                                              "Recording Service Auto Timer called"};
    // The four entries are compared as one block, so the failure must be logged directly after
    // PC1's update, and nothing, such as a failure for PC2, may stand between PC2 and the Auto
    // Timer entry.
    const int first = result.indexOf(updates[0]);
    ASSERT_GE(first, 0) << dump(result);
    EXPECT_EQ(std::vector<std::string>(result.m_log.begin() + first, result.m_log.begin() + first + 4), updates);
    EXPECT_EQ(service.targets().back(), "/tasks.html?task=AutoTimer&aktion=tasks");
    EXPECT_TRUE(result.has("OSD Message: Import EPG Finished")) << dump(result);
    EXPECT_FALSE(result.hasPrefix("ERROR")) << dump(result);
    EXPECT_EQ(result.m_log.back(), "ExecuteEndAction called") << dump(result);
}

TEST_F(ImportIntoRecordingService, MissingSecondFileSendsNeitherClientUpdatesNorTheAutoTimer)
{
    RecordingServiceStandin service({"--user", "admin", "--password", kPassword});
    configureService(service, kPassword, false, "ClientsToUpdate=PC1\n");
    // Removed after configuring, so the configuration still names the file. The three programmes
    // of guide-a are already sent in two chunks and stay stored; what is missing afterwards is
    // everything that follows a complete import.
    std::filesystem::remove(m_orvex.dataFolder() + "guide-b.xml");

    const OrvexResult result = runOrvex({"-xImport"});

    EXPECT_EQ(service.targets(), (std::vector<std::string>{"/", "/api/version.html", "/api/status2.html",
                                                           "/cgi-bin/EPGimport", "/cgi-bin/EPGimport"}))
        << dump(result);
    EXPECT_EQ(storedTitles(service), (std::vector<std::string>{"Tom & Jerry's Show", "News", "Film"}));
    const int end = result.indexOf("ExecuteEndAction called");
    ASSERT_GE(end, 0);
    EXPECT_EQ(result.m_log[static_cast<std::size_t>(end) + 1], "ERROR: File not Found") << dump(result);
}

// The staged chunks go out back to back; every upload gets a connection of its own, so none meets one that the
// service is just closing.
TEST_F(ImportIntoRecordingService, ChunksPostedBackToBackAllArrive)
{
    std::string guide = "<tv><channel id=\"one.example\"/>";
    for (int i = 0; i < 600; ++i) {
        // One programme per half hour, 48 to a day, so the days run from 10 to 22 and keep two
        // digits. For i = 49 the day is 11 and the half hour 1, which gives the start
        // 20300311003000 +0000.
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
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before orvex reads it.
    std::ofstream(m_orvex.dataFolder() + "many.xml") << guide + "</tv>";
    RecordingServiceStandin service({"--user", "admin", "--password", kPassword});
    // Calls configure directly because configureService would list the two small guides instead of
    // this one.
    configure("ImportInto=2\nIP=127.0.0.1\nPort=" + service.port() + "\nUserName=admin\nPassword=" + kPassword +
                  "\nXMLShunkSize=1\n",
              {"XMLTVData=many.xml\n"});

    const OrvexResult result = runOrvex({"-xImport"});

    // 600 programmes at two per chunk make 300 uploads. The stored count then shows that none of
    // them was lost on the way.
    EXPECT_TRUE(result.has("Chunks Sent: 300")) << dump(result);
    EXPECT_EQ(storedTitles(service).size(), 600u) << dump(result);
    EXPECT_FALSE(result.hasPrefix("ERROR")) << dump(result);
}

// The clear request empties the whole service, so it is kept back only when no guide is left to import.
TEST_F(ImportIntoRecordingService, ClearRequestIsSentUnlessEveryGuideIsRefused)
{
    const std::string guideA = m_orvex.dataFolder() + "guide-a.xml";
    const std::string guideB = m_orvex.dataFolder() + "guide-b.xml";
    for (const bool bothRefused : {false, true}) {
        SCOPED_TRACE(bothRefused ? "both refused" : "guide-a refused");
        // Both rounds share one data folder. Without removing the log, entries of the first round
        // could satisfy or break the checks of the second.
        std::filesystem::remove(m_orvex.dataFolder() + "Orvex.LOG");
        RecordingServiceStandin service({"--user", "admin", "--password", kPassword});
        configureService(service, kPassword, false, "DeleteOldEPG=1\n");
        // Each line holds a programme count, a tab and the guide's full path. Opening the stream
        // truncates the file, so nothing the first round recorded carries over. Against 10,
        // guide-a's 3 programmes are 30% and guide-b's 2 are 20%, both under the 50% limit.
        std::ofstream(m_orvex.dataFolder() + "ImportHistory.txt")
            << "10\t" + guideA + "\n" + (bothRefused ? "10\t" + guideB + "\n" : "");

        const OrvexResult result = runOrvex({"-xImport"});

        // With both guides refused not even the opening request for "/" is expected. With only
        // guide-a refused, the single upload carries guide-b's two programmes.
        const std::vector<std::string> expected =
            bothRefused ? std::vector<std::string>{}
                        : std::vector<std::string>{"/",
                                                   "/api/version.html",
                                                   "/api/status2.html",
                                                   "/?epg_clear=",
                                                   "/cgi-bin/EPGimport",
                                                   "/tasks.html?task=AutoTimer&aktion=tasks"};
        EXPECT_EQ(service.targets(), expected) << dump(result);
        const std::vector<std::string> titles =
            bothRefused ? std::vector<std::string>{} : std::vector<std::string>{"Morning", "Early Show"};
        EXPECT_EQ(storedTitles(service), titles);
        EXPECT_TRUE(result.has("Guide refused: " + guideA +
                               " (3 paired programmes, fewer than 50% of the 10 the last import delivered)"))
            << dump(result);
        EXPECT_EQ(result.has("Old EPG kept: every guide was refused"), bothRefused) << dump(result);
        EXPECT_TRUE(result.hasPrefix("ERROR: Guide refused, old EPG kept: " + guideA)) << dump(result);
    }
}

// ImportInto 0 asks the service itself whether it runs; any answer, even a refusal, counts as running.
TEST_F(ImportIntoRecordingService, AutomaticTargetFollowsWhetherTheServiceAnswers)
{
    {
        RecordingServiceStandin service({"--user", "admin", "--password", kPassword});
        configureService(service, kPassword, false, "ImportInto=0\n");
        const OrvexResult result = runOrvex({"-xImport"});
        EXPECT_TRUE(result.has("DESTINATION: Recording Service")) << dump(result);
        EXPECT_EQ(storedTitles(service).size(), 5u);
        // With ImportInto=2 the first request is "/"; here the version query comes first, which
        // shows the probe for a running service took place.
        EXPECT_EQ(service.requests().front().target, "/api/version.html");
    }
    std::filesystem::remove(m_orvex.dataFolder() + "Orvex.LOG");
    // Port 1 stands for an address where nothing answers, so the import has to fall back to
    // DVBViewer.
    configure("ImportInto=0\nIP=127.0.0.1\nPort=1\n", {"XMLTVData=guide-a.xml\n"});
    auto viewer =
        std::make_unique<DVBViewerStandin>(m_orvex.dvbViewerFolder(), std::vector<std::string>{"--osd-answer", "now"});
    const OrvexResult result = runOrvex({"-xImport"});
    EXPECT_TRUE(result.has("DESTINATION: DVBViewer")) << dump(result);
    EXPECT_EQ(titles().size(), 3u);
}

} // namespace
} // namespace orvex::test
