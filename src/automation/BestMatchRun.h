#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pairing/BestMatch.h"

namespace orvex {

// Best match of the XMLTV channels against the DVBViewer channels with the alias table and the channel maps that
// the data folder and the settings name. A table or map that cannot be read is a warning passed to warn, never a
// failure: best match then runs without it.
std::vector<MatchProposal> runBestMatch(const XMLTVChannelList& xmltvChannels, const DVBVChannelList& dvbvChannels,
                                        const BestMatchOptions& options,
                                        const std::function<void(const std::string&)>& warn);

} // namespace orvex
