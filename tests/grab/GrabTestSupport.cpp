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

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& routes)
    : m_server(std::make_unique<httplib::Server>())
{
    start(routes);
}

LoopbackServer::LoopbackServer(const std::function<void(httplib::Server&)>& routes, const std::string& certFile,
                               const std::string& keyFile)
    : m_server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), m_scheme("https")
{
    if (!m_server->is_valid())
        throw std::runtime_error("cannot load " + certFile);
    start(routes);
}

void LoopbackServer::start(const std::function<void(httplib::Server&)>& routes)
{
    m_server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
        ++m_requests;
        std::lock_guard lock(m_mutex);
        m_lastHeaders = request.headers;
        return httplib::Server::HandlerResponse::Unhandled;
    });
    routes(*m_server);
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("no loopback port");
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    for (int i = 0; i < 500 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LoopbackServer::~LoopbackServer()
{
    m_server->stop();
    m_thread.join();
}

std::string LoopbackServer::url(const std::string& path) const
{
    return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
}

std::string LoopbackServer::lastHeader(const std::string& name)
{
    std::lock_guard lock(m_mutex);
    const auto it = m_lastHeaders.find(name);
    return it == m_lastHeaders.end() ? std::string() : it->second;
}

std::string serverGzip(const std::string& text)
{
    std::string compressed;
    httplib::detail::gzip_compressor().compress(text.data(), text.size(), true, [&](const char* data, size_t size) {
        compressed.append(data, size);
        return true;
    });
    return compressed;
}

int closedLoopbackPort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

std::string writeScript(const std::string& fileName, const std::string& body)
{
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path());
    {
        std::ofstream out(fileName, std::ios::trunc);
        out << "#!/bin/sh\n" << body << "\n";
    }
    std::filesystem::permissions(fileName, std::filesystem::perms::owner_all);
    return fileName;
}

std::string readFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

std::string fixtureGuide()
{
    return readFile(ORVEX_TEST_DATA "/grab/guide.xml");
}

} // namespace orvex::test
