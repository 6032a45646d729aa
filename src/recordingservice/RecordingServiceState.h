#pragma once

#include <future>
#include <string>

namespace orvex {

// Whether the Recording Service answers on machine at port: a GET of api/version.html without credentials, straight
// to the machine (no proxy), ending after 0.5 s for a loopback machine and 1.5 s for others. Any HTTP answer (401
// included) means running; no answer or any failure means not running. An empty port asks the service's default
// port 8089.
bool isRecordingServiceRunning(const std::string& machine, const std::string& port);
// The same at the Port setting (Globals(), read on the calling thread).
bool isRecordingServiceRunning(const std::string& machine);
// The same on a thread of its own, for callers that must not wait (the options window's timer). Keep the future
// until it is ready: destroying an unfinished one waits for the answer.
std::future<bool> isRecordingServiceRunningAsync(const std::string& machine, const std::string& port);
std::future<bool> isRecordingServiceRunningAsync(const std::string& machine);

// Whether an import now goes to the Recording Service, by the ImportInto setting: DVBViewer, the Recording
// Service, or (Auto) whether the Recording Service runs at the IP setting. The caller hands the answer to the
// import it starts.
bool resolveImportTarget();

} // namespace orvex
