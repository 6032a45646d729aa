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
class NamedWorker final : public TVisualThread {
public:
    NamedWorker(IProgressReporter& reporter, bool fails) : TVisualThread(reporter, 3), m_fails(fails) {}

protected:
    void Execute() override
    {
        if (m_fails)
            RunError().Set(TRunError::GrabberFailed);
    }

private:
    bool m_fails;
};

TJob Job(const std::string& grabber, const std::string& parameters = "")
{
    TJob job;
    job.Row.Grabber = grabber;
    job.Row.Parameters = parameters;
    job.Row.XMLTVData = "guide.xml";
    return job;
}

class GrabRunTest : public ::testing::Test {
protected:
    TGrabRun::TWorkerFactory Factory()
    {
        return [this](IProgressReporter& reporter, const TJob& job) -> std::unique_ptr<TVisualThread> {
            Made.push_back(job.Row.Grabber);
            if (job.Row.Parameters == "unmakeable")
                throw std::runtime_error("cannot start " + job.Row.Grabber);
            return std::make_unique<NamedWorker>(reporter, job.Row.Parameters == "fail");
        };
    }

    TManualEventLoop Loop;
    test::TProgressCollector Reporter;
    std::vector<std::string> Made;
    std::vector<int> RunningAtEnds;
    int Failures = 0;
};

TEST_F(GrabRunTest, EveryJobWithAGrabberRunsAndEachEndArrivesThroughTheLoop)
{
    TJobList jobs;
    jobs.Jobs = {Job("a"), Job(""), Job("b", "fail"), Job("c")};
    TGrabRun run(Loop, Reporter, Factory());
    run.Start(jobs, [&](const TWorkerOutcome& outcome) {
        RunningAtEnds.push_back(run.Running());
        Failures += outcome.Failed() ? 1 : 0;
        if (run.Running() == 0)
            Loop.Quit();
    });
    EXPECT_EQ(Made, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(run.Running(), 3);
    EXPECT_TRUE(RunningAtEnds.empty());
    Loop.Run();
    EXPECT_EQ(RunningAtEnds, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(Failures, 1);
    run.Clear();
}

TEST_F(GrabRunTest, AWorkerThatCannotBeMadeStopsTheStartAndTheEarlierOnesRunOn)
{
    TJobList jobs;
    jobs.Jobs = {Job("a"), Job("b", "unmakeable"), Job("c")};
    TGrabRun run(Loop, Reporter, Factory());
    int ends = 0;
    EXPECT_THROW(run.Start(jobs, [&](const TWorkerOutcome&) { ++ends, Loop.Quit(); }), std::runtime_error);
    EXPECT_EQ(Made, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(run.Running(), 1);
    Loop.Run();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(run.Running(), 0);
}

TEST_F(GrabRunTest, EndsPostedBeforeAClearAreNotDelivered)
{
    TJobList jobs;
    jobs.Jobs = {Job("a")};
    int ends = 0;
    {
        TGrabRun run(Loop, Reporter, Factory());
        run.Start(jobs, [&](const TWorkerOutcome&) { ++ends; });
        run.Clear();
        EXPECT_EQ(run.Running(), 0);
    }
    Loop.Advance(std::chrono::milliseconds(0));
    EXPECT_EQ(ends, 0);
}

TEST(GrabRunDefaultWorker, AURLDownloadsAndAnythingElseRunsAsAProgram)
{
    test::TProgressCollector reporter;
    EXPECT_NE(dynamic_cast<TDownloadFileThread*>(TGrabRun::DefaultWorker(reporter, Job("https://host/g.xml")).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TGrabThread*>(TGrabRun::DefaultWorker(reporter, Job("tv_grab_x")).get()), nullptr);
}

} // namespace
} // namespace orvex
