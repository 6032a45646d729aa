#pragma once

#include <string>

namespace orvex::platform {

// A file that several threads and processes append to: each Append is one entry written whole under flock, so the
// entries of writers that share the file never mix or get lost.
class AppendFile {
public:
    // Opens or creates fileName for appending, without following a symbolic link; a file of maxBytes or more is
    // emptied first. Anything but a regular file that can be opened for writing is left alone (IsOpen false).
    AppendFile(const std::string& fileName, long long maxBytes);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Appends entry at the end of the file; errors are ignored.
    void append(const std::string& entry);

private:
    int m_fd = -1;
};

} // namespace orvex::platform
