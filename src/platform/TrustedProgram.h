#pragma once

#include <string>

namespace orvex::platform {

// Whether a program may be started with administrator rights: it must be a regular file, not a symbolic link,
// owned by root or the user running this process and writable by neither its group nor others. Every folder above
// it must be owned by root or the user too and not writable by others unless it is sticky (as /tmp is), so that no
// other user can replace the file between this check and its start.
struct TrustedProgram {
    std::string path;  // the program with every folder resolved, to be started by exactly this name
    std::string error; // not empty: why it must not be started, naming the file or folder
};
TrustedProgram checkProgramForAdministrator(const std::string& program);

} // namespace orvex::platform
