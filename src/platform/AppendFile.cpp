/*
 * Appends entries to a file that several writers share, with flock keeping them apart. The
 * constructor opens the file and empties it if it is too large, and append takes the lock anew for
 * each entry. When opening fails m_fd stays -1, which turns append and the destructor into no-ops.
 */
#include "platform/AppendFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace orvex::platform {

AppendFile::AppendFile(const std::string& fileName, long long maxBytes)
{
    // O_NONBLOCK only keeps the open from waiting on a FIFO, which is then refused as no regular file.
    const int fd = open(fileName.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0)
        return;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flock(fd, LOCK_EX) != 0) {
        close(fd);
        return;
    }
    if (st.st_size >= maxBytes) {
        [[maybe_unused]] const int emptied = ftruncate(fd, 0);
    }
    flock(fd, LOCK_UN);
    m_fd = fd;
}

AppendFile::~AppendFile()
{
    if (m_fd >= 0)
        close(m_fd);
}

void AppendFile::append(const std::string& entry)
{
    if (m_fd < 0 || flock(m_fd, LOCK_EX) != 0)
        return;
    std::string_view rest(entry);
    // write may take only part of the entry; the lock spans all the pieces, so a writer with its
    // own descriptor cannot get in between.
    while (!rest.empty()) {
        const ssize_t n = write(m_fd, rest.data(), rest.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    flock(m_fd, LOCK_UN);
}

} // namespace orvex::platform
