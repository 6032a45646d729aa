#include "platform/ScratchFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace orvex::platform {

TScratchFile::TScratchFile(const std::string& folder)
{
    const std::string dir = folder.empty() ? std::string(".") : folder;
#ifdef O_TMPFILE
    FFd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#endif
    if (FFd < 0) {
        // File systems without unnamed files: a fresh name, removed at once.
        std::string pattern = dir + (dir.back() == '/' ? "" : "/") + ".orvex-staging-XXXXXX";
        FFd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (FFd >= 0)
            ::unlink(pattern.c_str());
    }
    if (FFd < 0)
        FError = "cannot create a temporary file in " + dir + ": " + std::strerror(errno);
}

TScratchFile::~TScratchFile()
{
    if (FFd >= 0)
        ::close(FFd);
}

bool TScratchFile::Append(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(FFd, data, size, static_cast<off_t>(FSize));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            FError = std::string("cannot write the temporary file: ") + std::strerror(written < 0 ? errno : ENOSPC);
            return false;
        }
        const auto count = static_cast<std::size_t>(written);
        data += count;
        size -= count;
        FSize += count;
    }
    return true;
}

long long TScratchFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::pread(FFd, buffer, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            FError = std::string("cannot read the temporary file: ") + std::strerror(errno);
        return got;
    }
}

} // namespace orvex::platform
