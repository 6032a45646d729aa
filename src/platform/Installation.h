#pragma once

#include <string>

namespace orvex::platform {

// The folder of the files shipped with the programs (Tandrel.rtf, EPGFormats/, Language/), ending with "/":
// <exe dir>/../share/orvex/ when that folder exists (an installed program), else the source tree's data/ (a
// program run from the build tree). Never the working directory.
std::string shippedFilesFolder();
// The folder of the running executable relative to which the installed share folder is looked up; tests only.
std::string shippedFilesFolderFor(const std::string& executableFolder);

// Copies every file below source into target, creating folders as needed and keeping files that already exist
// (a user's edits are never overwritten). False, with error set, when a folder or file cannot be made.
bool copyMissingFiles(const std::string& source, const std::string& target, std::string* error = nullptr);

} // namespace orvex::platform
