#include "ui/DVBViewerLaunch.h"

#include <QTimer>

namespace orvex::ui {

DVBViewerLaunch::DVBViewerLaunch(QObject* parent) : QObject(parent), m_poll(new QTimer(this))
{
    m_poll->setInterval(TDVBViewerSession::LaunchCheckInterval);
    connect(m_poll, &QTimer::timeout, this, &DVBViewerLaunch::Check);
}

void DVBViewerLaunch::Start(const TDVBViewerSession& session, bool withParameters,
                            std::function<void(bool launched)> done)
{
    Cancel();
    TDVBViewerSession starter = session;
    switch (starter.StartDVBViewer(withParameters)) {
    case TLaunchStart::AlreadyRunning: done(true); return;
    case TLaunchStart::Failed: done(false); return;
    case TLaunchStart::Started: WaitUntilRunning(session, std::move(done)); return;
    }
}

void DVBViewerLaunch::WaitUntilRunning(const TDVBViewerSession& session, std::function<void(bool launched)> done)
{
    Cancel();
    m_session.emplace(session);
    m_done = std::move(done);
    m_checks = 0;
    m_poll->start();
}

bool DVBViewerLaunch::Waiting() const
{
    return m_poll->isActive();
}

void DVBViewerLaunch::Cancel()
{
    m_poll->stop();
    m_done = nullptr;
    m_session.reset();
}

void DVBViewerLaunch::Check()
{
    if (m_session->IsDVBViewerRunning())
        Finish(true);
    else if (++m_checks >= TDVBViewerSession::LaunchChecks)
        Finish(false);
}

void DVBViewerLaunch::Finish(bool launched)
{
    std::function<void(bool)> done = std::move(m_done);
    Cancel();
    done(launched);
}

} // namespace orvex::ui
