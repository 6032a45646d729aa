#include "platform/StandardError.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace orvex::platform {

namespace {

// systemd passes "<device>:<inode>" in decimal; a stream that was redirected since no longer matches.
bool standardErrorIsTheJournal()
{
    const char* stream = std::getenv("JOURNAL_STREAM");
    if (!stream)
        return false;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    char rest = 0;
    if (std::sscanf(stream, "%llu:%llu%c", &device, &inode, &rest) != 2)
        return false;
    struct stat st {};
    return fstat(STDERR_FILENO, &st) == 0 && static_cast<unsigned long long>(st.st_dev) == device &&
           static_cast<unsigned long long>(st.st_ino) == inode;
}

} // namespace

bool standardErrorIsWatched()
{
    return isatty(STDERR_FILENO) == 1 || standardErrorIsTheJournal();
}

} // namespace orvex::platform
