#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/PartialFile.h"

namespace orvex::platform {

// $ORVEX_COMMON_APPDATA when set, else $XDG_DATA_HOME, else ~/.local/share; ends with "/".
std::string commonAppDataFolder();
// A path is absolute when it starts with "/".
bool isAbsolutePath(const std::string& path);
// The folder with a "/" at its end, so that a file name can be appended; an empty folder stays empty.
std::string withTrailingSlash(std::string folder);
// `gethostname`, first label, at most 15 characters.
std::string computerName();
// True when DISPLAY or WAYLAND_DISPLAY is set.
bool hasDisplay();
// The complete command line as the process was started, arguments joined by blanks.
std::string processCommandLine(int argc, char** argv);
// Folder of the running executable, ending with "/".
std::string executableFolder();
// The full path of the running program; empty when it cannot be read.
std::string executablePath();
// Sets the calling thread's scheduling niceness from the priority scale 0 idle .. 6 time-critical.
// Raising above normal needs privileges and is skipped silently.
void setCurrentThreadPriority(int priority);

// Writes data to a temporary file of its own beside fileName, flushes it to disk and renames it over fileName
// (PartialFile); false with the system's error text when any step fails, fileName then unchanged.
bool writeFileAtomically(const std::string& fileName, const std::string& data, std::string* error = nullptr);
// The same with the replacement options of PartialFile (write through a symbolic link, keep mode and owner).
bool writeFileAtomically(const std::string& fileName, const std::string& data, PartialFile::Options options,
                         std::string* error = nullptr);
// Reads a whole file; nullopt when it cannot be read (error tells why).
std::optional<std::string> readWholeFile(const std::string& fileName, std::string* error = nullptr);
bool fileExists(const std::string& fileName);
bool folderExists(const std::string& folder);

// Opens a document, folder or URL with the desktop's handler (xdg-open); false when it cannot be started.
bool openDocument(const std::string& target);

} // namespace orvex::platform
