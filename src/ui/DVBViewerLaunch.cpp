/*
 * Starts DVBViewer and polls with a timer until it runs or the checks are used up, then reports
 * once through the callback. The session and callback are held only while waiting.
 */
#include "ui/DVBViewerLaunch.h"

#include <QTimer>

namespace orvex::ui {

DVBViewerLaunch::DVBViewerLaunch(QObject* parent) : QObject(parent), m_poll(new QTimer(this))
{
    m_poll->setInterval(DVBViewerSession::kLaunchCheckInterval);
    connect(m_poll, &QTimer::timeout, this, &DVBViewerLaunch::check);
}

void DVBViewerLaunch::start(const DVBViewerSession& session, bool withParameters,
                            std::function<void(bool launched)> done)
{
    cancel();
    DVBViewerSession starter = session;
    switch (starter.startDVBViewer(withParameters)) {
    case LaunchStart::AlreadyRunning: done(true); return;
    case LaunchStart::Failed: done(false); return;
    case LaunchStart::Started: waitUntilRunning(session, std::move(done)); return;
    }
}

void DVBViewerLaunch::waitUntilRunning(const DVBViewerSession& session, std::function<void(bool launched)> done)
{
    cancel();
    m_session.emplace(session);
    m_done = std::move(done);
    m_checks = 0;
    m_poll->start();
}

bool DVBViewerLaunch::waiting() const
{
    return m_poll->isActive();
}

void DVBViewerLaunch::cancel()
{
    m_poll->stop();
    m_done = nullptr;
    m_session.reset();
}

void DVBViewerLaunch::check()
{
    // The program is looked for before the count is raised, so coming up at the last check still
    // counts as success.
    if (m_session->isDVBViewerRunning())
        finish(true);
    else if (++m_checks >= DVBViewerSession::kLaunchChecks)
        finish(false);
}

void DVBViewerLaunch::finish(bool launched)
{
    // The callback is moved out first because cancel clears it. Calling it last leaves the object
    // idle, so it may start another wait.
    std::function<void(bool)> done = std::move(m_done);
    cancel();
    done(launched);
}

} // namespace orvex::ui
