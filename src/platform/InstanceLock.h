#pragma once

#include <string>

namespace orvex::platform {

// A single-instance lock: a file named name + ".lock" in $XDG_RUNTIME_DIR (else /tmp with the user id in the
// name), held with flock for the life of this object (and so of the process).
class TInstanceLock {
public:
    explicit TInstanceLock(const std::string& name);
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // False when another process holds the lock.
    bool Acquired() const { return FFd >= 0; }

private:
    int FFd = -1;
};

} // namespace orvex::platform
