#pragma once

#include <string>

namespace orvex::platform {

// A file that several threads and processes append to: each Append is one entry written whole under flock, so the
// entries of writers that share the file never mix or get lost.
class TAppendFile {
public:
    // Opens or creates fileName for appending, without following a symbolic link; a file of maxBytes or more is
    // emptied first. Anything but a regular file that can be opened for writing is left alone (IsOpen false).
    TAppendFile(const std::string& fileName, long long maxBytes);
    ~TAppendFile();
    TAppendFile(const TAppendFile&) = delete;
    TAppendFile& operator=(const TAppendFile&) = delete;

    bool IsOpen() const { return FFd >= 0; }
    // Appends entry at the end of the file; errors are ignored.
    void Append(const std::string& entry);

private:
    int FFd = -1;
};

} // namespace orvex::platform
