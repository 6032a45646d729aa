#include "platform/PartialFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace orvex::platform {

namespace {

bool Fail(std::string* error, const std::string& what, const std::string& target, int err)
{
    if (error)
        *error = what + " \"" + target + "\". " + std::strerror(err);
    return false;
}

} // namespace

TPartialFile::TPartialFile(std::string target) : FTarget(std::move(target)) {}

TPartialFile::~TPartialFile()
{
    Discard();
}

bool TPartialFile::Open(std::string* error)
{
    // Unique within the process (several workers may write the same target) and across processes by the pid.
    static std::atomic<unsigned> counter{0};
    Discard();
    for (int attempt = 0; attempt < 100; ++attempt) {
        FTempName = FTarget + ".part-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        FFd = open(FTempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (FFd >= 0)
            return true;
        if (errno != EEXIST)
            break;
    }
    const int err = errno;
    FTempName.clear();
    return Fail(error, "Cannot create file", FTarget, err);
}

bool TPartialFile::Write(const char* data, std::size_t size, std::string* error)
{
    while (size > 0) {
        const ssize_t n = write(FFd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(error, "Cannot write file", FTarget, errno);
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool TPartialFile::Commit(std::string* error)
{
    if (FFd < 0)
        return Fail(error, "Cannot write file", FTarget, EBADF);
    if (fsync(FFd) != 0) {
        const int err = errno;
        Discard();
        return Fail(error, "Cannot write file", FTarget, err);
    }
    const int fd = FFd;
    FFd = -1;
    if (close(fd) != 0) {
        const int err = errno;
        Discard();
        return Fail(error, "Cannot write file", FTarget, err);
    }
    if (std::rename(FTempName.c_str(), FTarget.c_str()) != 0) {
        const int err = errno;
        Discard();
        return Fail(error, "Cannot replace file", FTarget, err);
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
