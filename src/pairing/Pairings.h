#pragma once

#include "pairing/ChannelLists.h"

#include <string>

namespace orvex {

// The message shown when Pairings.xml could not be written.
inline constexpr const char* kSavePairingsFailedText =
    "Could not write file Pairings.xml\r\nPlease if possible rename Pairings.bak to Pairings.xml";

// The Pairings.xml document of the pairs, in list order, UTF-8 with its declaration: settings / section
// "Channels" / one entry per pair (name = XMLTV id, text = EPG channel id, tsFrom/tsTo when the pair has a window,
// tsAdjust when not 0).
std::string pairingsDocument(const ChannelPairList& pairs);

// Replaces folder + "Pairings.bak" by the current folder + "Pairings.xml" (failures of that step ignored), then
// writes the pairs to folder + "Pairings.xml". False with SavePairingsFailedText in error when writing fails; the
// pairs in memory are unchanged.
bool savePairings(const std::string& folder, const ChannelPairList& pairs, std::string* error);

} // namespace orvex
