#pragma once

#include <string>
#include <sys/types.h>

namespace orvex::platform {

// File name (without folder) of the running executable, e.g. "orvex"; empty when it cannot be read.
std::string executableFileName();
// Niceness of the calling thread (Linux keeps one per thread; a started process inherits it).
int currentThreadNiceness();
// Collects the exit status of a started process that nobody waits for any more, once it ends, so it leaves no
// zombie behind. The process itself is left alone.
void reapInBackground(pid_t pid);

} // namespace orvex::platform
