#include "grab/GrabRun.h"

#include "grab/DownloadFileThread.h"
#include "grab/GrabThread.h"

namespace orvex {

GrabRun::GrabRun(IEventLoop& loop, IProgressReporter& reporter, WorkerFactory factory)
    : m_loop(loop), m_reporter(reporter), m_factory(factory ? std::move(factory) : WorkerFactory(&defaultWorker))
{
}

GrabRun::~GrabRun()
{
    stop();
    clear();
}

void GrabRun::stop()
{
    for (auto& worker : m_workers)
        worker->terminate();
}

void GrabRun::cancel(const std::string& reason)
{
    for (auto& worker : m_workers)
        worker->cancel(reason);
}

void GrabRun::start(const JobList& jobs, VisualThread::EndHandler ended)
{
    for (const Job& job : jobs.m_jobs) {
        if (job.row.grabber.empty())
            continue;
        std::unique_ptr<VisualThread> worker = m_factory(m_reporter, job);
        worker->start(m_loop, [this, ended, alive = std::weak_ptr<int>(m_generation)](const WorkerOutcome& outcome) {
            if (alive.expired())
                return;
            --m_running;
            ended(outcome);
        });
        ++m_running;
        m_workers.push_back(std::move(worker));
    }
}

void GrabRun::clear()
{
    for (auto& worker : m_workers)
        worker->waitFor();
    m_workers.clear();
    m_running = 0;
    m_generation = std::make_shared<int>(0);
}

std::unique_ptr<VisualThread> GrabRun::defaultWorker(IProgressReporter& reporter, const Job& job)
{
    if (isDownloadURL(job.row.grabber))
        return std::make_unique<DownloadFileThread>(reporter, job.row.xmltvData, job.row.grabber);
    return std::make_unique<GrabThread>(reporter, job.row.grabber, job.row.parameters, job.row.workingDirectory);
}

} // namespace orvex
