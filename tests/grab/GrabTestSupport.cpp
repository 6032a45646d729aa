/*
 * Gives grab tests a real HTTP or HTTPS server inside the test process, a port that refuses
 * connections, executable scripts and whole-file reading. The server listens on its own thread
 * while tests call in from theirs, so the request count is atomic and the last headers are kept
 * under a mutex. Both constructors finish in Start; the destructor stops the server, then joins
 * its thread.
 */
#include "grab/GrabTestSupport.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace orvex::test {

TLoopbackServer::TLoopbackServer(const std::function<void(httplib::Server&)>& routes)
    : FServer(std::make_unique<httplib::Server>())
{
    Start(routes);
}

TLoopbackServer::TLoopbackServer(const std::function<void(httplib::Server&)>& routes, const std::string& certFile,
                                 const std::string& keyFile)
    : FServer(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), FScheme("https")
{
    if (!FServer->is_valid())
        throw std::runtime_error("cannot load " + certFile);
    Start(routes);
}

void TLoopbackServer::Start(const std::function<void(httplib::Server&)>& routes)
{
    // Runs ahead of routing, so a request that matches no route is counted too; Unhandled lets the
    // routes answer it.
    FServer->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        ++FRequests;
        std::lock_guard lock(FMutex);
        FLastHeaders = request.headers;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    routes(*FServer);
    FPort = FServer->bind_to_any_port("127.0.0.1");
    if (FPort <= 0)
        throw std::runtime_error("no loopback port");
    FThread = std::thread([this] { FServer->listen_after_bind(); });
    // Waits at most 500 x 2 ms, about one second: stop() acts only on a running server, so a
    // destructor that came too early would hang in join().
    for (int i = 0; i < 500 && !FServer->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

TLoopbackServer::~TLoopbackServer()
{
    FServer->stop();
    FThread.join();
}

std::string TLoopbackServer::Url(const std::string& path) const
{
    return FScheme + "://127.0.0.1:" + std::to_string(FPort) + path;
}

std::string TLoopbackServer::LastHeader(const std::string& name)
{
    std::lock_guard lock(FMutex);
    const auto it = FLastHeaders.find(name);
    return it == FLastHeaders.end() ? std::string() : it->second;
}

std::string Gzip(const std::string& text)
{
    std::string compressed;
    httplib::detail::gzip_compressor().compress(text.data(), text.size(), true, [&](const char* data, size_t size) {
        compressed.append(data, size);
        return true;
    });
    return compressed;
}

int ClosedLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Port 0 makes the kernel choose a free port, which getsockname then reads back.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

std::string WriteScript(const std::string& fileName, const std::string& body)
{
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path());
    {
        // The inner block closes the stream before the script can be run; Linux refuses to execute
        // a file still open for writing.
        std::ofstream out(fileName, std::ios::trunc);
        out << "#!/bin/sh\n" << body << "\n";
    }
    std::filesystem::permissions(fileName, std::filesystem::perms::owner_all);
    return fileName;
}

std::string ReadFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream content;
    // A missing file gives an empty string, just as an empty one does.
    content << in.rdbuf();
    return content.str();
}

std::string FixtureGuide()
{
    return ReadFile(ORVEX_TEST_DATA "/grab/guide.xml");
}

} // namespace orvex::test
