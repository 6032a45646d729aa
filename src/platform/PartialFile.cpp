#include "platform/PartialFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvex::platform {

TPartialFile::TPartialFile(std::string target) : FTarget(std::move(target)) {}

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
    for (int attempt = 0; attempt < 100; ++attempt) {
        FTempName = FTarget + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        FFd = open(FTempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (FFd >= 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    const int err = errno;
    FTempName.clear();
    return Fail(error, "Cannot create file", err);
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
    if (std::rename(FTempName.c_str(), FTarget.c_str()) != 0) {
        const int err = errno;
        Discard();
        return Fail(error, "Cannot replace file", err);
    }
    FTempName.clear();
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
