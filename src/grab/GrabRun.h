#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/EventLoop.h"
#include "core/Jobs.h"
#include "core/Worker.h"

namespace orvex {

// The grabbers of a job list, each on a worker of its own (a download for a URL, else the grabber program), for
// the main window and the silent run alike. Each worker's end reaches the caller through the event loop.
class GrabRun {
public:
    using WorkerFactory = std::function<std::unique_ptr<VisualThread>(IProgressReporter&, const Job&)>;

    // factory: how a job's worker is made; empty for DefaultWorker.
    GrabRun(IEventLoop& loop, IProgressReporter& reporter, WorkerFactory factory = {});
    // Asks every worker still running to stop and waits for it.
    ~GrabRun();
    GrabRun(const GrabRun&) = delete;
    GrabRun& operator=(const GrabRun&) = delete;

    // Starts a worker for every job with a grabber, in list order; ended gets each outcome once Running() counts
    // the worker no more. An exception from making or starting a worker passes on, the workers started before it
    // running on.
    void start(const JobList& jobs, VisualThread::EndHandler ended);
    // The workers started and not yet ended.
    int running() const { return m_running; }
    // Asks every worker to stop, without waiting.
    void stop();
    // The same as the user's cancel: every worker's result becomes Cancelled, with reason for its text when given.
    void cancel(const std::string& reason = {});
    // Waits for every worker's thread and drops them; the ends still on their way are not delivered.
    void clear();

    static std::unique_ptr<VisualThread> defaultWorker(IProgressReporter& reporter, const Job& job);

private:
    IEventLoop& m_loop;
    IProgressReporter& m_reporter;
    WorkerFactory m_factory;
    std::vector<std::unique_ptr<VisualThread>> m_workers;
    int m_running = 0;
    // Ends posted for workers that clear() has dropped find this gone.
    std::shared_ptr<int> m_generation = std::make_shared<int>(0);
};

} // namespace orvex
