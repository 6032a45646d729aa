#include "platform/PartialFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvex::platform {

namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the chain of symbolic links starting at path ends (path itself when it is no link or does not exist);
// false with errno set when a link may not be followed (EPERM), cannot be read or the chain is too long (ELOOP).
bool resolveLinks(std::string path, std::string& resolved)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat link {};
        if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            resolved = path;
            return true;
        }
        struct stat folder {};
        const std::string folderName = folderOf(path);
        if (stat(folderName.c_str(), &folder) != 0)
            return false;
        if (link.st_uid != geteuid() && link.st_uid != 0 && link.st_uid != folder.st_uid) {
            errno = EPERM;
            return false;
        }
        std::string to(static_cast<std::size_t>(link.st_size > 0 ? link.st_size : 4096) + 1, '\0');
        const ssize_t n = readlink(path.c_str(), to.data(), to.size());
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) >= to.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        to.resize(static_cast<std::size_t>(n));
        path = to.starts_with('/') ? to : (folderName + "/").append(to);
    }
    errno = ELOOP;
    return false;
}

} // namespace

PartialFile::PartialFile(std::string target) : PartialFile(std::move(target), Options{}) {}

PartialFile::PartialFile(std::string target, Options options)
    : m_target(std::move(target)), m_written(m_target), m_options(options)
{
}

PartialFile::~PartialFile()
{
    discard();
}

bool PartialFile::fail(std::string* error, const char* what, int err)
{
    m_lastError = err;
    if (error)
        *error = std::string(what) + " \"" + m_target + "\". " + std::strerror(err);
    return false;
}

bool PartialFile::open(std::string* error)
{
    // Unique within the process by the counter and across processes by the pid; O_EXCL skips a name left behind by
    // an earlier process. Not mkstemp: its files are private (0600), and a data folder may be shared by several
    // users, so the file keeps the mode the umask gives.
    static std::atomic<unsigned> counter{0};
    discard();
    m_written = m_target;
    if (m_options.followSymlink && !resolveLinks(m_target, m_written))
        return fail(error, "Cannot create file", errno);
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_tempName = m_written + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        m_fd = ::open(m_tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            copyModeAndOwner();
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    const int err = errno;
    m_tempName.clear();
    return fail(error, "Cannot create file", err);
}

void PartialFile::copyModeAndOwner()
{
    // By default a link that is itself replaced has no mode to keep; asked to keep mode and owner, the file it
    // points to gives them.
    struct stat existing {};
    const int found =
        m_options.keepModeAndOwner ? stat(m_written.c_str(), &existing) : lstat(m_written.c_str(), &existing);
    if (found != 0 || !S_ISREG(existing.st_mode))
        return;
    // Owner first: a change of owner clears the set-id bits that the mode then restores. Only root may give a file
    // away; anyone may still give it a group of their own. What cannot be given stays as it is.
    if (m_options.keepModeAndOwner && fchown(m_fd, existing.st_uid, existing.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = fchown(m_fd, static_cast<uid_t>(-1), existing.st_gid);
    }
    // The permission bits are always kept: a private file (Config.ini at 0600) must not open up when replaced.
    const mode_t bits = m_options.keepModeAndOwner ? (existing.st_mode & 07777) : (existing.st_mode & 0777);
    [[maybe_unused]] const int mode = fchmod(m_fd, bits);
}

bool PartialFile::write(const char* data, std::size_t size, std::string* error)
{
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(error, "Cannot write file", errno);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool PartialFile::commit(std::string* error)
{
    if (m_fd < 0)
        return fail(error, "Cannot write file", EBADF);
    if (fsync(m_fd) != 0) {
        const int err = errno;
        discard();
        return fail(error, "Cannot write file", err);
    }
    const int fd = m_fd;
    m_fd = -1;
    if (close(fd) != 0) {
        const int err = errno;
        discard();
        return fail(error, "Cannot write file", err);
    }
    if (std::rename(m_tempName.c_str(), m_written.c_str()) != 0) {
        const int err = errno;
        discard();
        return fail(error, "Cannot replace file", err);
    }
    m_tempName.clear();
    // The rename itself reaches the disk only with its folder; a crash right after Commit keeps the new file.
    if (const int folder = ::open(folderOf(m_written).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

void PartialFile::discard()
{
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
    }
    if (!m_tempName.empty()) {
        std::remove(m_tempName.c_str());
        m_tempName.clear();
    }
}

} // namespace orvex::platform
