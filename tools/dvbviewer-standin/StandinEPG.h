#pragma once

#include "StandinRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// UTF-16 little-endian bytes (an optional byte-order mark is dropped) as UTF-8. False with error set for an odd
// byte count or an unpaired surrogate.
bool decodeUtf16LE(std::basic_string_view<std::uint8_t> bytes, std::string& utf8, std::string& error);

// The "epg" document of an ImportEPG call.
struct EPGDocument {
    std::string generator;
    std::string version;
    std::vector<Fields> programmes; // channel start stop eventid title event description charset content icons
                                    // iconurl reviewurl
};

// Parses the UTF-8 text of an "epg" document; false with error set when it is not XML or its root is not "epg".
bool parseEPGDocument(const std::string& utf8, EPGDocument& document, std::string& error);

} // namespace standin
