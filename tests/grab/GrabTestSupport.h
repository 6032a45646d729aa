#pragma once

#include "core/Worker.h"

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvex::test {

// Collects a worker's lines; onLine runs after each line is stored (on the worker's thread).
class TLineCollector final : public IProgressReporter {
public:
    void OutputLine(const std::string& text) override;
    void OutputCount(std::uint64_t) override {}
    std::vector<std::string> Lines();

    std::function<void(const std::string&)> onLine;

private:
    std::mutex FMutex;
    std::vector<std::string> FLines;
};

// An HTTP server on a free loopback port, serving the routes set up by the caller, for the life of the object.
class TLoopbackServer {
public:
    explicit TLoopbackServer(const std::function<void(httplib::Server&)>& routes);
    ~TLoopbackServer();
    TLoopbackServer(const TLoopbackServer&) = delete;
    TLoopbackServer& operator=(const TLoopbackServer&) = delete;

    // "http://127.0.0.1:<port>" + path
    std::string Url(const std::string& path) const;
    int Requests() const { return FRequests; }
    std::string LastUserAgent();

private:
    httplib::Server FServer;
    int FPort = 0;
    std::thread FThread;
    std::atomic<int> FRequests{0};
    std::mutex FMutex;
    std::string FLastUserAgent;
};

// A loopback port that nothing listens on.
int ClosedLoopbackPort();
// Writes an executable shell script with the given body (after "#!/bin/sh") and returns its full name.
std::string WriteScript(const std::string& fileName, const std::string& body);
std::string ReadFile(const std::string& fileName);
std::string FixtureGuide();

} // namespace orvex::test
