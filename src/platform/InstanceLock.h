#pragma once

#include <string>

namespace orvex::platform {

// A single-instance lock: a file named name + ".lock", held with flock for the life of this object. The file is
// opened without following a symbolic link, and must be a regular file.
class TInstanceLock {
public:
    // The lock file in folder (ending with "/"): every process that uses that folder, whatever its environment,
    // sees the same file.
    TInstanceLock(const std::string& folder, const std::string& name);
    // The lock file in $XDG_RUNTIME_DIR (else /tmp with the user id in the name): one lock per user session.
    explicit TInstanceLock(const std::string& name);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // False when another process holds the lock, or the lock file cannot be opened.
    bool Acquired() const { return FFd >= 0; }

private:
    int FFd = -1;
};

} // namespace orvex::platform
