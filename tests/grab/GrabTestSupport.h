#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace orvex::test {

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
