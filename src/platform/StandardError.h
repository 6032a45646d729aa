#pragma once

namespace orvex::platform {

// True when someone reads standard error as the program runs: a terminal, or the systemd journal
// ($JOURNAL_STREAM names the device and inode of standard error). False for a pipe, a file or /dev/null.
bool standardErrorIsWatched();

} // namespace orvex::platform
