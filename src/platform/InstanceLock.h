#pragma once

#include <string>

namespace orvex::platform {

// A single-instance lock: a file named name + ".lock", held with flock for the life of this object. The file is
// opened without following a symbolic link, and must be a regular file.
class InstanceLock {
public:
    // The lock file in folder (ending with "/"): every process that uses that folder, whatever its environment,
    // sees the same file.
    InstanceLock(const std::string& folder, const std::string& name);
    // The lock file in $XDG_RUNTIME_DIR (else /tmp with the user id in the name): one lock per user session.
    explicit InstanceLock(const std::string& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // False when another process holds the lock, or the lock file cannot be opened.
    bool acquired() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

} // namespace orvex::platform
