#pragma once

#include <string>

namespace orvex {

// The data folders of Orvex; every folder text ends with "/".
struct Folders {
    std::string m_commonAppDataFolder;
    std::string m_dataFolder;       // CommonAppDataFolder + "Orvex/"
    std::string m_epgFormatsFolder; // DataFolder + "EPGFormats/"
    std::string m_languageFolder;   // DataFolder + "Language/"
    std::string m_helpFolder;       // DataFolder + "Language/English/"

    static Folders fromCommonAppData(std::string commonAppDataFolder);
};

// The folders of this process, set at start-up.
Folders& folders();

// path without the leading data folder (compared ignoring case); otherwise unchanged.
std::string makeDataRelative(const std::string& path, const std::string& dataFolder);
// DataFolder + path unless path is absolute.
std::string expandDataRelative(const std::string& path, const std::string& dataFolder);
std::string makeDataRelative(const std::string& path);
std::string expandDataRelative(const std::string& path);

} // namespace orvex
