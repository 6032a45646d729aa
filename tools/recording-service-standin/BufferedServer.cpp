/*
 * Serves one accepted connection from its first request to its close, receiving through a 256 KiB
 * buffer. BufferedServer builds one BufferedStream per connection and hands it to the library's
 * process_request for each request in turn. The stream receives only when its buffer has run dry,
 * so bytes of a following request can already be waiting there; the wait for the next request
 * therefore looks at the buffer before the socket. Writes are not buffered.
 */
#include "BufferedServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace standin {

namespace {

// Whole milliseconds for poll: 5 s and 300000 µs give 5300; a rest below 1000 µs is dropped.
int milliseconds(time_t seconds, time_t microseconds)
{
    return static_cast<int>(seconds * 1000 + microseconds / 1000);
}

// Whether the socket becomes ready for events within timeout milliseconds.
bool waitFor(socket_t sock, short events, int timeout)
{
    pollfd entry{sock, events, 0};
    int result = 0;
    // A signal can interrupt poll before anything happened; that case waits again instead of
    // counting as a time-out.
    do {
        result = poll(&entry, 1, timeout);
    } while (result < 0 && errno == EINTR);
    // A hang-up or socket error also counts as ready; the receive or send that follows then meets
    // it.
    return result > 0;
}

// For a family other than IPv4 and IPv6, ip becomes empty and port keeps its value.
void addressOf(const sockaddr_storage& address, std::string& ip, int& port)
{
    char text[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

// One connection's socket with a read buffer that lives as long as the connection.
class BufferedStream : public httplib::Stream {
public:
    BufferedStream(socket_t sock, int readTimeout, int writeTimeout)
        : m_sock(sock),
          m_readTimeout(readTimeout),
          m_writeTimeout(writeTimeout),
          m_buffer(std::make_unique_for_overwrite<char[]>(kBufferSize))
    {
    }

    // Whether a request starts within timeout milliseconds.
    bool awaitRequest(int timeout) const { return m_begin < m_end || waitFor(m_sock, POLLIN, timeout); }

    bool is_readable() const override { return awaitRequest(m_readTimeout); }
    bool is_writable() const override { return waitFor(m_sock, POLLOUT, m_writeTimeout); }

    ssize_t read(char* ptr, size_t size) override
    {
        // With 10000 bytes received and reads of 4096, three calls return 4096, 4096 and 1808; the
        // fourth goes to the socket again.
        if (m_begin == m_end) {
            if (!waitFor(m_sock, POLLIN, m_readTimeout))
                return -1;
            const ssize_t got = httplib::detail::read_socket(m_sock, m_buffer.get(), kBufferSize, 0);
            // Zero means the peer closed its side, negative an error; both pass through with the
            // buffer still empty.
            if (got <= 0)
                return got;
            m_begin = 0;
            m_end = static_cast<std::size_t>(got);
        }
        const std::size_t taken = std::min(size, m_end - m_begin);
        std::memcpy(ptr, m_buffer.get() + m_begin, taken);
        m_begin += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!is_writable())
            return -1;
        return httplib::detail::send_socket(m_sock, ptr, size, 0);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getpeername(m_sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            addressOf(address, ip, port);
    }

    void get_local_ip_and_port(std::string& ip, int& port) const override
    {
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (getsockname(m_sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            addressOf(address, ip, port);
    }

    socket_t socket() const override { return m_sock; }

private:
    // Borrowed: process_and_close_socket closes it, not this class.
    socket_t m_sock;
    int m_readTimeout;
    int m_writeTimeout;
    static constexpr std::size_t kBufferSize = 256 << 10;
    std::unique_ptr<char[]> m_buffer;
    // The unread bytes are m_buffer[m_begin, m_end); equal indexes mean an empty buffer.
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
};

} // namespace

bool BufferedServer::process_and_close_socket(socket_t sock)
{
    // Must outlive the whole loop: a stream per request would lose bytes already received for the
    // next one.
    BufferedStream stream(sock, milliseconds(read_timeout_sec_, read_timeout_usec_),
                          milliseconds(write_timeout_sec_, write_timeout_usec_));
    bool served = false;
    // As the library does: up to the keep-alive count of requests, each within the keep-alive time-out.
    for (std::size_t left = keep_alive_max_count_;
         svr_sock_ != INVALID_SOCKET && left > 0 &&
         stream.awaitRequest(static_cast<int>(keep_alive_timeout_sec_ * 1000));
         --left) {
        bool closed = false;
        // left == 1 tells the library that this is the last request it may answer on the
        // connection.
        served = process_request(stream, left == 1, closed, nullptr);
        if (!served || closed)
            break;
    }
    shutdown(sock, SHUT_RDWR);
    httplib::detail::close_socket(sock);
    return served;
}

} // namespace standin
