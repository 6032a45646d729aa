#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace orvex::platform {

// A temporary file in a given folder that no other process can open and that disappears in every outcome, a crash
// included: it has no name from the moment it exists (O_TMPFILE, or a fresh name removed right after creation).
class TScratchFile {
public:
    // Creates the file in folder; IsOpen false with Error() telling why when it cannot.
    explicit TScratchFile(const std::string& folder);
    ~TScratchFile();
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;

    bool IsOpen() const { return FFd >= 0; }
    const std::string& Error() const { return FError; }
    // Appends size bytes; false with Error() set when not all of them could be written.
    bool Append(const char* data, std::size_t size);
    // Reads up to size bytes at offset; the count read, 0 at the end, -1 with Error() set on failure.
    long long ReadAt(std::uint64_t offset, char* buffer, std::size_t size);
    std::uint64_t Size() const { return FSize; }

private:
    int FFd = -1;
    std::uint64_t FSize = 0;
    std::string FError;
};

} // namespace orvex::platform
