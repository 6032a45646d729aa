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

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Where the chain of symbolic links starting at path ends (path itself when it is no link or does not exist);
// false with errno set when a link may not be followed (EPERM), cannot be read or the chain is too long (ELOOP).
bool ResolveLinks(std::string path, std::string& resolved)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat link {};
        if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            resolved = path;
            return true;
        }
        struct stat folder {};
        const std::string folderName = FolderOf(path);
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

TPartialFile::TPartialFile(std::string target) : TPartialFile(std::move(target), TOptions{}) {}

TPartialFile::TPartialFile(std::string target, TOptions options)
    : FTarget(std::move(target)), FWritten(FTarget), FOptions(options)
{
}

TPartialFile::~TPartialFile()
{
    Discard();
}

bool TPartialFile::Fail(std::string* error, const char* what, int err)
{
    FLastError = err;
    if (error)
        *error = std::string(what) + " \"" + FTarget + "\". " + std::strerror(err);
    return false;
}

bool TPartialFile::Open(std::string* error)
{
    // Unique within the process by the counter and across processes by the pid; O_EXCL skips a name left behind by
    // an earlier process. Not mkstemp: its files are private (0600), and a data folder may be shared by several
    // users, so the file keeps the mode the umask gives.
    static std::atomic<unsigned> counter{0};
    Discard();
    FWritten = FTarget;
    if (FOptions.FollowSymlink && !ResolveLinks(FTarget, FWritten))
        return Fail(error, "Cannot create file", errno);
    for (int attempt = 0; attempt < 100; ++attempt) {
        FTempName = FWritten + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        FFd = open(FTempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (FFd >= 0) {
            CopyModeAndOwner();
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    const int err = errno;
    FTempName.clear();
    return Fail(error, "Cannot create file", err);
}

void TPartialFile::CopyModeAndOwner()
{
    // By default a link that is itself replaced has no mode to keep; asked to keep mode and owner, the file it
    // points to gives them.
    struct stat existing {};
    const int found =
        FOptions.KeepModeAndOwner ? stat(FWritten.c_str(), &existing) : lstat(FWritten.c_str(), &existing);
    if (found != 0 || !S_ISREG(existing.st_mode))
        return;
    // Owner first: a change of owner clears the set-id bits that the mode then restores. Only root may give a file
    // away; anyone may still give it a group of their own. What cannot be given stays as it is.
    if (FOptions.KeepModeAndOwner && fchown(FFd, existing.st_uid, existing.st_gid) != 0) {
        [[maybe_unused]] const int groupOnly = fchown(FFd, static_cast<uid_t>(-1), existing.st_gid);
    }
    // The permission bits are always kept: a private file (Config.ini at 0600) must not open up when replaced.
    const mode_t bits = FOptions.KeepModeAndOwner ? (existing.st_mode & 07777) : (existing.st_mode & 0777);
    [[maybe_unused]] const int mode = fchmod(FFd, bits);
}

bool TPartialFile::Write(const char* data, std::size_t size, std::string* error)
{
    while (size > 0) {
        const ssize_t n = write(FFd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(error, "Cannot write file", errno);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool TPartialFile::Commit(std::string* error)
{
    if (FFd < 0)
        return Fail(error, "Cannot write file", EBADF);
    if (fsync(FFd) != 0) {
        const int err = errno;
        Discard();
        return Fail(error, "Cannot write file", err);
    }
    const int fd = FFd;
    FFd = -1;
    if (close(fd) != 0) {
        const int err = errno;
        Discard();
        return Fail(error, "Cannot write file", err);
    }
    if (std::rename(FTempName.c_str(), FWritten.c_str()) != 0) {
        const int err = errno;
        Discard();
        return Fail(error, "Cannot replace file", err);
    }
    FTempName.clear();
    // The rename itself reaches the disk only with its folder; a crash right after Commit keeps the new file.
    if (const int folder = open(FolderOf(FWritten).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

void TPartialFile::Discard()
{
    if (FFd >= 0) {
        close(FFd);
        FFd = -1;
    }
    if (!FTempName.empty()) {
        std::remove(FTempName.c_str());
        FTempName.clear();
    }
}

} // namespace orvex::platform
