#pragma once

#include "pairing/ChannelMap.h"

#include <functional>
#include <string>
#include <vector>

namespace orvex {

// The entries of the ChannelMaps setting: map files and http/https URLs separated by commas, blanks around each
// entry ignored, empty entries left out.
std::vector<std::string> splitChannelMapSetting(const std::string& setting);

// Where the download of a map URL is kept: "ChannelMaps/<name>-<hash>" in dataFolder (one file per URL).
std::string channelMapCacheFile(const std::string& url, const std::string& dataFolder);

// Builds the channel map of the setting. A path is made absolute against the data folder and read; an http or https
// URL is downloaded like a guide (the same size and time limits, a conditional request once a copy is kept) into
// its cache file and read from there, and when the download fails the copy kept from before is used. A map may be
// gzip or xz compressed. Every line goes to log: the download's lines, the ids each map gave, the malformed lines
// it skipped, and a warning for a map that is missing or cannot be read (which is then left out; never a failure).
ChannelMap loadChannelMaps(const std::string& setting, const std::string& dataFolder,
                           const std::function<void(const std::string&)>& log);

// The text of one map file, unpacked; false with *error when it cannot be read.
bool readChannelMapFile(const std::string& path, std::string& text, std::string* error);

} // namespace orvex
