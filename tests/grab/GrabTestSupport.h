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
class LoopbackServer {
public:
    explicit LoopbackServer(const std::function<void(httplib::Server&)>& routes);
    // The same over TLS with the given PEM certificate and key.
    LoopbackServer(const std::function<void(httplib::Server&)>& routes, const std::string& certFile,
                   const std::string& keyFile);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // "http://127.0.0.1:<port>" + path ("https://" over TLS)
    std::string url(const std::string& path) const;
    int requests() const { return m_requests; }
    // A header of the last request; empty when it had none.
    std::string lastHeader(const std::string& name);

private:
    void start(const std::function<void(httplib::Server&)>& routes);

    std::unique_ptr<httplib::Server> m_server;
    std::string m_scheme = "http";
    int m_port = 0;
    std::thread m_thread;
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    httplib::Headers m_lastHeaders;
};

// text compressed as cpp-httplib's server compresses an answer, so equal to the body it sends gzipped.
std::string serverGzip(const std::string& text);

// A loopback port that nothing listens on.
int closedLoopbackPort();
// Writes an executable shell script with the given body (after "#!/bin/sh") and returns its full name.
std::string writeScript(const std::string& fileName, const std::string& body);
std::string readFile(const std::string& fileName);
std::string fixtureGuide();

} // namespace orvex::test
