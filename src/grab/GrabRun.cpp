#include "grab/GrabRun.h"

#include "grab/DownloadFileThread.h"
#include "grab/GrabThread.h"

namespace orvex {

TGrabRun::TGrabRun(IEventLoop& loop, IProgressReporter& reporter, TWorkerFactory factory)
    : m_loop(loop), m_reporter(reporter), m_factory(factory ? std::move(factory) : TWorkerFactory(&DefaultWorker))
{
}

TGrabRun::~TGrabRun()
{
    Stop();
    Clear();
}

void TGrabRun::Stop()
{
    for (auto& worker : m_workers)
        worker->Terminate();
}

void TGrabRun::Cancel(const std::string& reason)
{
    for (auto& worker : m_workers)
        worker->Cancel(reason);
}

void TGrabRun::Start(const TJobList& jobs, TVisualThread::TEndHandler ended)
{
    for (const TJob& job : jobs.Jobs) {
        if (job.Row.Grabber.empty())
            continue;
        std::unique_ptr<TVisualThread> worker = m_factory(m_reporter, job);
        worker->Start(m_loop, [this, ended, alive = std::weak_ptr<int>(m_generation)](const TWorkerOutcome& outcome) {
            if (alive.expired())
                return;
            --m_running;
            ended(outcome);
        });
        ++m_running;
        m_workers.push_back(std::move(worker));
    }
}

void TGrabRun::Clear()
{
    for (auto& worker : m_workers)
        worker->WaitFor();
    m_workers.clear();
    m_running = 0;
    m_generation = std::make_shared<int>(0);
}

std::unique_ptr<TVisualThread> TGrabRun::DefaultWorker(IProgressReporter& reporter, const TJob& job)
{
    if (IsDownloadURL(job.Row.Grabber))
        return std::make_unique<TDownloadFileThread>(reporter, job.Row.XMLTVData, job.Row.Grabber);
    return std::make_unique<TGrabThread>(reporter, job.Row.Grabber, job.Row.Parameters, job.Row.WorkingDirectory);
}

} // namespace orvex
