#pragma once

#include "StandinRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// UTF-16 little-endian bytes (an optional byte-order mark is dropped) as UTF-8. False with error set for an odd
// byte count or an unpaired surrogate.
bool DecodeUtf16LE(std::basic_string_view<std::uint8_t> bytes, std::string& utf8, std::string& error);

// The "epg" document of an ImportEPG call.
struct TEPGDocument {
    std::string Generator;
    std::string Version;
    std::vector<TFields> Programmes; // channel start stop eventid title event description charset content icons
                                     // iconurl reviewurl
};

// Parses the UTF-8 text of an "epg" document; false with error set when it is not XML or its root is not "epg".
bool ParseEPGDocument(const std::string& utf8, TEPGDocument& document, std::string& error);

} // namespace standin
