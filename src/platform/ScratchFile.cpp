#include "platform/ScratchFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvex::platform {

ScratchFile::ScratchFile(const std::string& folder)
{
    const std::string dir = folder.empty() ? std::string(".") : folder;
#ifdef O_TMPFILE
    m_fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
    if (m_fd < 0) {
        // File systems without unnamed files: a fresh name, removed at once.
        std::string pattern = dir + (dir.back() == '/' ? "" : "/") + ".orvex-staging-XXXXXX";
        m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (m_fd >= 0)
            ::unlink(pattern.c_str());
    }
    if (m_fd < 0)
        m_error = "cannot create a temporary file in " + dir + ": " + std::strerror(errno);
}

ScratchFile::~ScratchFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool ScratchFile::append(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(m_fd, data, size, static_cast<off_t>(m_size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_error = std::string("cannot write the temporary file: ") + std::strerror(written < 0 ? errno : ENOSPC);
            return false;
        }
        const auto count = static_cast<std::size_t>(written);
        data += count;
        size -= count;
        m_size += count;
    }
    return true;
}

long long ScratchFile::readAt(std::uint64_t offset, char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::pread(m_fd, buffer, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            m_error = std::string("cannot read the temporary file: ") + std::strerror(errno);
        return got;
    }
}

} // namespace orvex::platform
