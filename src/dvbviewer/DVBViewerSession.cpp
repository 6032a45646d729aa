/*
 * Runs short operations against DVBViewer: each asks the connector whether an instance runs, then
 * opens a connection through withConnection, uses it and drops it. Failures come back as results
 * or log lines. The session holds only references to a connector and a host, and the host does the
 * starting, waiting and asking. The free functions at the end build a fresh session per call from
 * the process-wide pair, so they follow whichever connector is installed at that moment.
 */
#include "dvbviewer/DVBViewerSession.h"

#include "core/Globals.h"
#include "core/Log.h"
#include "core/OSDStrings.h"
#include "platform/Process.h"
#include "text/Ascii.h"

#include <thread>

namespace orvex {

bool DVBViewerSessionHost::startProgram(const std::string& fileName, const std::string& parameters)
{
    const auto args = platform::splitShellWords(parameters);
    // A parameter text that cannot be split gives no argument list, and then nothing is started.
    return args && platform::startProcessDetached(fileName, *args);
}

void DVBViewerSessionHost::wait(std::chrono::milliseconds time)
{
    std::this_thread::sleep_for(time);
}

bool DVBViewerSessionHost::askOkCancel(const std::string& text)
{
    // An empty box function counts as Cancel, which also ends the loop in askCloseDVBViewer.
    return m_box && m_box(text);
}

std::string extractFilePath(const std::string& fileName)
{
    const auto slash = fileName.rfind('/');
    // "/opt/tv/viewer" gives "/opt/tv/"; the slash is kept because programFolder() also ends with
    // one and the two are compared as text.
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

bool sameFileName(const std::string& a, const std::string& b)
{
    return text::sameText(a, b);
}

bool DVBViewerSession::isDVBViewerRunning()
{
    return m_connector.isRunning();
}

LaunchStart DVBViewerSession::startDVBViewer(bool withParameters)
{
    if (isDVBViewerRunning())
        return LaunchStart::AlreadyRunning;
    const Globals& g = globals();
    if (!m_host.startProgram(g.dvbViewerFileName, withParameters ? g.dvbViewerParameters : std::string()))
        return LaunchStart::Failed;
    return LaunchStart::Started;
}

bool DVBViewerSession::launchDVBViewer(bool withParameters)
{
    const LaunchStart start = startDVBViewer(withParameters);
    // Only a fresh start is worth waiting for: a running instance is success at once, a failed
    // start is failure at once.
    if (start != LaunchStart::Started)
        return start == LaunchStart::AlreadyRunning;
    // 300 checks 200 ms apart give the program about 60 seconds to register on the bus.
    for (int check = 0; check < kLaunchChecks; ++check) {
        m_host.wait(kLaunchCheckInterval);
        if (isDVBViewerRunning())
            return true;
    }
    return false;
}

bool DVBViewerSession::isWrongDVBViewerRunning(std::string& folder)
{
    // Cleared first so that a false result never leaves a folder from an earlier call.
    folder.clear();
    if (!isDVBViewerRunning() ||
        !withConnection([&folder](IDVBViewer& viewer) { folder = viewer.osd().programFolder(); }))
        return false;
    return !sameFileName(folder, extractFilePath(globals().dvbViewerFileName));
}

bool DVBViewerSession::sendDVBViewerCommand(int number)
{
    return isDVBViewerRunning() && withConnection([number](IDVBViewer& viewer) { viewer.sendCommand(number); });
}

bool DVBViewerSession::withConnection(const std::function<void(IDVBViewer&)>& use)
{
    try {
        auto viewer = m_connector.createDVBViewer();
        viewer->connect();
        use(*viewer);
        viewer->disconnect();
        // True means that use ran to its end without throwing. A standard exception from creating,
        // connecting, using or disconnecting becomes false, and the unique_ptr destroys the object
        // either way.
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void DVBViewerSession::showOSD(const std::string& logPrefix, const std::string& section, int timeout, bool error,
                               const std::string& message, const std::string& detail, bool literalDetail)
{
    // Logged before any check, so the message is on record even when no box can be shown.
    addToLog(logPrefix + message);
    if (!detail.empty())
        addToLog(logPrefix + detail);
    // A timeout of 0 turns the box off; this and a DVBViewer that is not running are not logged as
    // failures.
    if (timeout == 0 || !isDVBViewerRunning())
        return;
    const bool shown = withConnection([&](IDVBViewer& viewer) {
        // The English text is the key; a text the language file lacks shows as empty.
        const auto translate = [&](const std::string& text) {
            return text.empty() ? std::string() : osdStrings().getStrValue(section, text);
        };
        const std::string caption = error ? "Orvex: " + translate("ERROR!") : std::string("Orvex");
        // The call waits until the box goes away, so the calling thread can be held for the whole
        // timeout. Its result is ignored: a box nobody confirmed still counts as shown.
        viewer.osd().messageBox(caption, translate(message), literalDetail ? detail : translate(detail), timeout, "OK");
    });
    if (!shown)
        addToLog("Failed!");
}

void DVBViewerSession::showOSDMessage(const std::string& message, const std::string& detail)
{
    showOSD("OSD Message: ", "OSD", globals().progressMessagesTimeout, false, message, detail);
}

void DVBViewerSession::showOSDError(const std::string& message, const std::string& detail)
{
    showOSD("OSD ErrorMessage: ", "OSDError", globals().errorMessagesTimeout, true, message, detail);
}

void DVBViewerSession::showOSDErrorWithText(const std::string& message, const std::string& text)
{
    showOSD("OSD ErrorMessage: ", "OSDError", globals().errorMessagesTimeout, true, message, text, true);
}

bool DVBViewerSession::askCloseDVBViewer()
{
    // OK does not end the loop by itself; the running state is checked again, and the question
    // returns until DVBViewer is gone or the user cancels.
    while (isDVBViewerRunning()) {
        if (!m_host.askOkCancel("Please close running DVBViewer."))
            return false;
    }
    return true;
}

DVBViewerSessionHost& dvbViewerSessionHost()
{
    // One object for the whole process, so a box installed once is seen by every later session.
    static DVBViewerSessionHost host;
    return host;
}

namespace {
DVBViewerSession processSession()
{
    return DVBViewerSession(dvbViewerConnector(), dvbViewerSessionHost());
}
} // namespace

bool isDVBViewerRunning()
{
    return processSession().isDVBViewerRunning();
}
bool launchDVBViewer(bool withParameters)
{
    return processSession().launchDVBViewer(withParameters);
}
bool isWrongDVBViewerRunning(std::string& folder)
{
    return processSession().isWrongDVBViewerRunning(folder);
}
bool sendDVBViewerCommand(int number)
{
    return processSession().sendDVBViewerCommand(number);
}
void showOSDMessage(const std::string& message, const std::string& detail)
{
    processSession().showOSDMessage(message, detail);
}
void showOSDError(const std::string& message, const std::string& detail)
{
    processSession().showOSDError(message, detail);
}
bool askCloseDVBViewer()
{
    return processSession().askCloseDVBViewer();
}

} // namespace orvex
