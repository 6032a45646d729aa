#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

// The fuzz input as a file for loaders that take a file name: one memory file per process, rewritten each run.
inline std::string memoryFileWith(const std::uint8_t* data, std::size_t size)
{
    static const int kFd = memfd_create("orvex-fuzz", 0);
    if (kFd < 0 || ftruncate(kFd, 0) != 0 || pwrite(kFd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    return "/proc/self/fd/" + std::to_string(kFd);
}
