#include "recordingservice/RecordingServiceState.h"

#include "core/Globals.h"
#include "recordingservice/RecordingServiceHttp.h"

namespace orvex {

namespace {

bool IsLoopback(const std::string& machine)
{
    return machine == "localhost" || machine.rfind("127.", 0) == 0 || machine == "::1" || machine == "[::1]";
}

} // namespace

bool IsRecordingServiceRunning(const std::string& machine, const std::string& port)
{
    THttpSession::TOptions options;
    options.Direct = true;
    options.Timeouts.TotalMs = IsLoopback(machine) ? 500 : 1500;
    options.Timeouts.ConnectMs = options.Timeouts.TotalMs;
    THttpSession session(std::move(options));
    if (!session.IsOpen())
        return false;
    const std::string url = "http://" + machine + ":" + (port.empty() ? "8089" : port) + "/api/version.html";
    const THttpAnswer answer = session.Get(url, [](long) { return false; });
    return answer.Status > 0;
}

bool IsRecordingServiceRunning(const std::string& machine)
{
    return IsRecordingServiceRunning(machine, Globals().Port);
}

std::future<bool> IsRecordingServiceRunningAsync(const std::string& machine, const std::string& port)
{
    return std::async(std::launch::async, [machine, port] { return IsRecordingServiceRunning(machine, port); });
}

std::future<bool> IsRecordingServiceRunningAsync(const std::string& machine)
{
    return IsRecordingServiceRunningAsync(machine, Globals().Port);
}

bool ResolveImportTarget()
{
    switch (Globals().ImportInto) {
    case TImportInto::DVBViewer: return false;
    case TImportInto::RecordingService: return true;
    case TImportInto::Auto: break;
    }
    return IsRecordingServiceRunning(Globals().IP);
}

} // namespace orvex
