#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace orvex::test {

// cpp-httplib gzips a text/* answer for a client that accepts gzip; routes whose body must arrive as it is use
// this type.
inline constexpr const char* kUncompressedType = "application/octet-stream";

// An HTTP server on a free loopback port, serving the routes set up by the caller, for the life of the object.
class TLoopbackServer {
public:
    explicit TLoopbackServer(const std::function<void(httplib::Server&)>& routes);
    // The same over TLS with the given PEM certificate and key.
    TLoopbackServer(const std::function<void(httplib::Server&)>& routes, const std::string& certFile,
                    const std::string& keyFile);
    ~TLoopbackServer();
    TLoopbackServer(const TLoopbackServer&) = delete;
    TLoopbackServer& operator=(const TLoopbackServer&) = delete;

    // "http://127.0.0.1:<port>" + path ("https://" over TLS)
    std::string Url(const std::string& path) const;
    int Requests() const { return FRequests; }
    // A header of the last request; empty when it had none.
    std::string LastHeader(const std::string& name);

private:
    void Start(const std::function<void(httplib::Server&)>& routes);

    std::unique_ptr<httplib::Server> FServer;
    std::string FScheme = "http";
    int FPort = 0;
    std::thread FThread;
    std::atomic<int> FRequests{0};
    std::mutex FMutex;
    httplib::Headers FLastHeaders;
};

// text compressed as cpp-httplib's server compresses an answer, so equal to the body it sends gzipped.
std::string Gzip(const std::string& text);

// A loopback port that nothing listens on.
int ClosedLoopbackPort();
// Writes an executable shell script with the given body (after "#!/bin/sh") and returns its full name.
std::string WriteScript(const std::string& fileName, const std::string& body);
std::string ReadFile(const std::string& fileName);
std::string FixtureGuide();

} // namespace orvex::test
