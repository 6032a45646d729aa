/*
 * Asks a machine whether a Recording Service answers there, and uses that answer to choose where
 * an import goes. The overloads without a port take it from the settings, and all forms end in the
 * same blocking probe, which opens its own session per call.
 */
#include "recordingservice/RecordingServiceState.h"

#include "core/Globals.h"
#include "recordingservice/RecordingServiceHttp.h"

namespace orvex {

namespace {

bool isLoopback(const std::string& machine)
{
    return machine == "localhost" || machine.rfind("127.", 0) == 0 || machine == "::1" || machine == "[::1]";
}

} // namespace

bool isRecordingServiceRunning(const std::string& machine, const std::string& port)
{
    HttpSession::Options options;
    options.direct = true;
    options.timeouts.totalMs = isLoopback(machine) ? 500 : 1500;
    options.timeouts.connectMs = options.timeouts.totalMs;
    HttpSession session(std::move(options));
    if (!session.isOpen())
        return false;
    const std::string url = "http://" + machine + ":" + (port.empty() ? "8089" : port) + "/api/version.html";
    const HttpAnswer answer = session.get(url, [](long) { return false; });
    return answer.status > 0;
}

bool isRecordingServiceRunning(const std::string& machine)
{
    return isRecordingServiceRunning(machine, globals().port);
}

std::future<bool> isRecordingServiceRunningAsync(const std::string& machine, const std::string& port)
{
    // Both strings are captured by value because the task can outlive the caller's arguments.
    return std::async(std::launch::async, [machine, port] { return isRecordingServiceRunning(machine, port); });
}

std::future<bool> isRecordingServiceRunningAsync(const std::string& machine)
{
    return isRecordingServiceRunningAsync(machine, globals().port);
}

bool resolveImportTarget()
{
    switch (globals().importInto) {
    case ImportInto::DVBViewer: return false;
    case ImportInto::RecordingService: return true;
    case ImportInto::Auto: break;
    }
    // Auto blocks the caller until the probe has its answer or runs out of time.
    return isRecordingServiceRunning(globals().ip);
}

} // namespace orvex
