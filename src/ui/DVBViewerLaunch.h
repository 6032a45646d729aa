#pragma once

#include <QObject>

#include <functional>
#include <optional>

#include "dvbviewer/DVBViewerSession.h"

class QTimer;

namespace orvex::ui {

// Starts DVBViewer for a window and waits for it on a main-loop timer, so that the window keeps painting and
// the loop keeps running; the window decides what input it takes meanwhile.
class DVBViewerLaunch final : public QObject {
    Q_OBJECT
public:
    explicit DVBViewerLaunch(QObject* parent = nullptr);

    // Starts DVBViewer unless it runs, then checks every LaunchCheckInterval, up to LaunchChecks times. done(true)
    // once it runs, done(false) when it cannot be started or never comes up. When DVBViewer already runs or cannot
    // be started, done runs before Start returns; otherwise from the main loop. A second Start while waiting
    // replaces the first, whose done never runs.
    void start(const DVBViewerSession& session, bool withParameters, std::function<void(bool launched)> done);
    // Only the checks, for a program the caller has started itself.
    void waitUntilRunning(const DVBViewerSession& session, std::function<void(bool launched)> done);
    bool waiting() const;
    // Stops waiting; done never runs.
    void cancel();

private:
    void check();
    void finish(bool launched);

    QTimer* m_poll = nullptr;
    std::optional<DVBViewerSession> m_session;
    std::function<void(bool)> m_done;
    int m_checks = 0;
};

} // namespace orvex::ui
