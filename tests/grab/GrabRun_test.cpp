#include "core/EventLoop.h"
#include "core/Jobs.h"
#include "core/RunError.h"
#include "grab/DownloadFileThread.h"
#include "grab/GrabRun.h"
#include "grab/GrabThread.h"
#include "support/ProgressCollector.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace orvex {
namespace {

// A worker that ends at once, with a grabber failure when asked to.
class NamedWorker final : public VisualThread {
public:
    NamedWorker(IProgressReporter& reporter, bool fails) : VisualThread(reporter, 3), m_fails(fails) {}

protected:
    void execute() override
    {
        if (m_fails)
            runError().set(RunError::GrabberFailed);
    }

private:
    bool m_fails;
};

Job job(const std::string& grabber, const std::string& parameters = "")
{
    Job job;
    job.row.grabber = grabber;
    job.row.parameters = parameters;
    job.row.xmltvData = "guide.xml";
    return job;
}

class GrabRunTest : public ::testing::Test {
protected:
    GrabRun::WorkerFactory factory()
    {
        return [this](IProgressReporter& reporter, const Job& job) -> std::unique_ptr<VisualThread> {
            m_made.push_back(job.row.grabber);
            if (job.row.parameters == "unmakeable")
                throw std::runtime_error("cannot start " + job.row.grabber);
            return std::make_unique<NamedWorker>(reporter, job.row.parameters == "fail");
        };
    }

    ManualEventLoop m_loop;
    test::ProgressCollector m_reporter;
    std::vector<std::string> m_made;
    std::vector<int> m_runningAtEnds;
    int m_failures = 0;
};

TEST_F(GrabRunTest, EveryJobWithAGrabberRunsAndEachEndArrivesThroughTheLoop)
{
    JobList jobs;
    jobs.m_jobs = {job("a"), job(""), job("b", "fail"), job("c")};
    GrabRun run(m_loop, m_reporter, factory());
    run.start(jobs, [&](const WorkerOutcome& outcome) {
        m_runningAtEnds.push_back(run.running());
        m_failures += outcome.failed() ? 1 : 0;
        if (run.running() == 0)
            m_loop.quit();
    });
    EXPECT_EQ(m_made, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(run.running(), 3);
    EXPECT_TRUE(m_runningAtEnds.empty());
    m_loop.run();
    EXPECT_EQ(m_runningAtEnds, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(m_failures, 1);
    run.clear();
}

TEST_F(GrabRunTest, AWorkerThatCannotBeMadeStopsTheStartAndTheEarlierOnesRunOn)
{
    JobList jobs;
    jobs.m_jobs = {job("a"), job("b", "unmakeable"), job("c")};
    GrabRun run(m_loop, m_reporter, factory());
    int ends = 0;
    EXPECT_THROW(run.start(jobs, [&](const WorkerOutcome&) { ++ends, m_loop.quit(); }), std::runtime_error);
    EXPECT_EQ(m_made, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(run.running(), 1);
    m_loop.run();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(run.running(), 0);
}

TEST_F(GrabRunTest, EndsPostedBeforeAClearAreNotDelivered)
{
    JobList jobs;
    jobs.m_jobs = {job("a")};
    int ends = 0;
    {
        GrabRun run(m_loop, m_reporter, factory());
        run.start(jobs, [&](const WorkerOutcome&) { ++ends; });
        run.clear();
        EXPECT_EQ(run.running(), 0);
    }
    m_loop.advance(std::chrono::milliseconds(0));
    EXPECT_EQ(ends, 0);
}

TEST(GrabRunDefaultWorker, AURLDownloadsAndAnythingElseRunsAsAProgram)
{
    test::ProgressCollector reporter;
    EXPECT_NE(dynamic_cast<DownloadFileThread*>(GrabRun::defaultWorker(reporter, job("https://host/g.xml")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<GrabThread*>(GrabRun::defaultWorker(reporter, job("tv_grab_x")).get()), nullptr);
}

} // namespace
} // namespace orvex
