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
class TGrabRun {
public:
    using TWorkerFactory = std::function<std::unique_ptr<TVisualThread>(IProgressReporter&, const TJob&)>;

    // factory: how a job's worker is made; empty for DefaultWorker.
    TGrabRun(IEventLoop& loop, IProgressReporter& reporter, TWorkerFactory factory = {});
    // Asks every worker still running to stop and waits for it.
    ~TGrabRun();
    TGrabRun(const TGrabRun&) = delete;
    TGrabRun& operator=(const TGrabRun&) = delete;

    // Starts a worker for every job with a grabber, in list order; ended gets each outcome once Running() counts
    // the worker no more. An exception from making or starting a worker passes on, the workers started before it
    // running on.
    void Start(const TJobList& jobs, TVisualThread::TEndHandler ended);
    // The workers started and not yet ended.
    int Running() const { return m_running; }
    // Asks every worker to stop, without waiting.
    void Stop();
    // The same as the user's cancel: every worker's result becomes Cancelled, with reason for its text when given.
    void Cancel(const std::string& reason = {});
    // Waits for every worker's thread and drops them; the ends still on their way are not delivered.
    void Clear();

    static std::unique_ptr<TVisualThread> DefaultWorker(IProgressReporter& reporter, const TJob& job);

private:
    IEventLoop& m_loop;
    IProgressReporter& m_reporter;
    TWorkerFactory m_factory;
    std::vector<std::unique_ptr<TVisualThread>> m_workers;
    int m_running = 0;
    // Ends posted for workers that Clear() has dropped find this gone.
    std::shared_ptr<int> m_generation = std::make_shared<int>(0);
};

} // namespace orvex
