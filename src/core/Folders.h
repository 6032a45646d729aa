#pragma once

#include <string>

namespace orvex {

// The data folders of Orvex; every folder text ends with "/".
struct TFolders {
    std::string DataFolder;       // the common application data folder + "Orvex/"
    std::string EPGFormatsFolder; // DataFolder + "EPGFormats/"
    std::string LanguageFolder;   // DataFolder + "Language/"

    static TFolders FromCommonAppData(std::string commonAppDataFolder);
};

// The folders of this process, set at start-up.
TFolders& Folders();

// path without the leading data folder (compared ignoring case); otherwise unchanged.
std::string MakeDataRelative(const std::string& path, const std::string& dataFolder);
// DataFolder + path unless path is absolute.
std::string ExpandDataRelative(const std::string& path, const std::string& dataFolder);
std::string MakeDataRelative(const std::string& path);
std::string ExpandDataRelative(const std::string& path);

} // namespace orvex
