/*
 * Runs ten grabber scripts and ten downloads side by side with one shared LOG, and checks that
 * their messages arrive whole, once and in each worker's own order. The workers start on a single
 * ManualEventLoop, and the end callback of the last one makes it quit. The log has to exist before
 * the first start and is read after the workers have been waited for.
 */
#include "core/EventLoop.h"
#include "core/Folders.h"
#include "core/Log.h"
#include "core/RunError.h"
#include "grab/DownloadFileThread.h"
#include "grab/GrabTestSupport.h"
#include "grab/GrabThread.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>

namespace orvex {
namespace {

using namespace std::chrono_literals;

TEST(ConcurrentWorkersTest, TenGrabbersAndTenDownloadsAtOnceLoseNoLogLine)
{
    setenv("no_proxy", "127.0.0.1", 1);
    test::TempDir temp;
    folders() = Folders::fromCommonAppData(temp.path());
    std::filesystem::create_directories(folders().m_dataFolder);
    const std::string guide = test::fixtureGuide();
    test::LoopbackServer server([&](httplib::Server& s) {
        s.Get("/guide.xml", [&](const httplib::Request&, httplib::Response& res) {
            // The guide is captured by reference; it is declared before the server and so outlives
            // it.
            res.set_content(guide, test::kUncompressedType);
        });
    });
    // Every grabber also floods its standard output while the others run.
    const std::string script =
        test::writeScript(folders().m_dataFolder + "grabber.sh",
                          "head -c 1048576 /dev/zero\ncp '" ORVEX_TEST_DATA "/grab/guide.xml' \"$1\"");

    constexpr int kEach = 10;
    LogReporter reporter;
    std::vector<std::unique_ptr<VisualThread>> workers;
    std::vector<std::vector<std::string>> expected; // per worker, in its order
    for (int i = 0; i < kEach; ++i) {
        const std::string out = "grabbed" + std::to_string(i) + ".xml";
        auto grabber = std::make_unique<GrabThread>(reporter, "grabber.sh", out, folders().m_dataFolder);
        grabber->setPollInterval(20ms);
        workers.push_back(std::move(grabber));
        expected.push_back({"Running: " + script + " " + out, "Finished: " + script + " " + out,
                            "Grabber exit code 0: " + script + " " + out});

        const std::string file = "downloaded" + std::to_string(i) + ".xml";
        const std::string url = server.url("/guide.xml");
        workers.push_back(std::make_unique<DownloadFileThread>(reporter, file, url));
        expected.push_back({"Downloading: " + file + " From: " + url, file + " Size: " + std::to_string(guide.size()),
                            "Finished: " + file + " From: " + url});
    }

    createLog();
    ManualEventLoop loop;
    int ended = 0;
    int failed = 0;
    // The counters are plain ints, so the callbacks must not overlap. A failure is counted before
    // the check for the last worker, which keeps it from being missed.
    for (auto& worker : workers)
        worker->start(loop, [&](const WorkerOutcome& outcome) {
            failed += outcome.failed() ? 1 : 0;
            if (++ended == static_cast<int>(workers.size()))
                loop.quit();
        });
    loop.run();
    for (auto& worker : workers)
        worker->waitFor();
    const std::vector<std::string> log = logLines();
    destroyLog();

    EXPECT_EQ(failed, 0);
    // Each line whole, once, with time stamps in the order the lock let the lines in.
    const std::regex stamped(R"((\d{4})-(\d{1,2})-(\d{1,2}) (\d{2}):(\d{2}):(\d{2}) (.*))");
    std::map<std::string, size_t> position; // text -> index in the LOG
    std::vector<int> lastStamp;
    for (size_t i = 0; i < log.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(log[i], m, stamped)) << log[i];
        EXPECT_TRUE(position.emplace(m[7], i).second) << "twice: " << log[i];
        // The parts are compared as numbers, because month and day may have one digit: as text,
        // month 10 would sort before month 9.
        std::vector<int> stamp;
        for (int k = 1; k <= 6; ++k)
            stamp.push_back(std::stoi(m[k]));
        // Equal stamps are fine, since they count whole seconds. The first line is compared with
        // an empty list, which is smaller than its six numbers.
        EXPECT_GE(stamp, lastStamp) << log[i];
        lastStamp = stamp;
    }
    size_t total = 0;
    for (const auto& lines : expected) {
        total += lines.size();
        for (size_t k = 0; k < lines.size(); ++k) {
            // Must stop here, because operator[] below would insert a missing text with position
            // 0.
            ASSERT_TRUE(position.count(lines[k])) << "missing: " << lines[k];
            if (k > 0) {
                EXPECT_LT(position[lines[k - 1]], position[lines[k]]) << lines[k];
            }
        }
    }
    // 20 workers with 3 lines make 60. With repeated and missing lines ruled out above, an equal
    // count leaves no room for a stray one.
    EXPECT_EQ(log.size(), total);
    for (int i = 0; i < kEach; ++i) {
        EXPECT_EQ(test::readFile(folders().m_dataFolder + "grabbed" + std::to_string(i) + ".xml"), guide);
        EXPECT_EQ(test::readFile(folders().m_dataFolder + "downloaded" + std::to_string(i) + ".xml"), guide);
    }
}

} // namespace
} // namespace orvex
