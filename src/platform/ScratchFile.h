#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvex::platform {

// A temporary file in a given folder that no other process can open and that disappears in every outcome, a crash
// included: it has no name from the moment it exists (O_TMPFILE, or a fresh name removed right after creation).
class ScratchFile {
public:
    // Creates the file in folder; IsOpen false with Error() telling why when it cannot.
    explicit ScratchFile(const std::string& folder);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    const std::string& error() const { return m_error; }
    // Appends size bytes; false with Error() set when not all of them could be written.
    bool append(const char* data, std::size_t size);
    // Reads up to size bytes at offset; the count read, 0 at the end, -1 with Error() set on failure.
    long long readAt(std::uint64_t offset, char* buffer, std::size_t size);
    std::uint64_t size() const { return m_size; }

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
    std::string m_error;
};

} // namespace orvex::platform
