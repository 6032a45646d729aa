#pragma once

#include <cstdint>
#include <string>

namespace orvex::tandrel {

// Tandrel's three settings, kept in section "DVBViewer" of Tandrel.ini.
struct TandrelSettings {
    std::uint8_t dvbViewerDefaultEpgFlags = 0;  // EPG flags of channels that are not paired
    std::uint8_t dvbViewerExternalEpgFlags = 3; // EPG flags of paired channels: external EPG only
    int channelLogMode = 1;                     // names in the LOG: 0 Name, 1 SmallName, 2 FullName
};

// Reads folder + "Tandrel.ini" when it exists and returns true; otherwise returns false and changes nothing.
// A missing key or a value that is not a number leaves its setting unchanged; flag values keep their low eight
// bits. Throws EIniFileError when the file exists but cannot be read. An empty folder means the working directory.
bool readSettings(const std::string& folder, TandrelSettings& settings);

// Writes the three keys into folder + "Tandrel.ini", keeping every other section and key of the file.
// Throws EIniFileError with the platform's message when the file cannot be read or written.
void writeSettings(const std::string& folder, const TandrelSettings& settings);

} // namespace orvex::tandrel
