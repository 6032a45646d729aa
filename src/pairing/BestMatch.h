#pragma once

#include "pairing/ChannelLists.h"

#include <string>
#include <vector>

namespace orvex {

class ChannelAliases;
class ChannelMap;

// One DVBViewer channel proposed for an XMLTV channel.
struct MatchCandidate {
    int dvbvIndex = -1;    // position in the DVBViewer channel list that was matched
    int confidence = 0;    // 0-100
    std::string reason;    // "same name", "same name without HD", "map", ...
    bool proposed = false; // one of the services the proposal pairs (SD, HD and regional versions of one channel)
};

// The proposal for one XMLTV channel.
struct MatchProposal {
    int xmltvIndex = -1;                    // position in the XMLTV channel list that was matched
    std::vector<MatchCandidate> candidates; // best first; the proposed ones lead; empty when nothing fits
    bool sure = false;                      // clearly better than every other candidate: paired without a question
};

struct BestMatchOptions {
    std::string guideLanguage; // the guide's language ("de"); empty: the one most ids' domains name, if any
    bool timeSharing = false;  // a DVBViewer channel may be proposed for more than one XMLTV channel
    int maxCandidates = 5;     // candidates kept per proposal, proposed ones included (every proposed one is kept)
};

// Scores every DVBViewer channel against every XMLTV channel and returns one proposal per XMLTV channel, in the
// XMLTV list's order. aliases and map may be empty. Never throws on odd names; an empty list gives no candidates.
// A channel the map gives for the XMLTV id is proposed and sure whatever the names say. Radio services are
// proposed only when no TV service fits. Without time sharing a DVBViewer channel is proposed for one XMLTV channel
// only: the one it fits best.
std::vector<MatchProposal> proposeBestMatches(const XMLTVChannelList& xmltvChannels,
                                              const DVBVChannelList& dvbvChannels, const ChannelAliases& aliases,
                                              const ChannelMap& map, const BestMatchOptions& options);

// How well two channel names fit, on their own: confidence 0-100 and the reason; 0 with an empty reason when they
// do not fit at all. Names that are the same channel (letter case, accents, punctuation, picture quality, country
// words, number words and aliases aside) give at least kSameChannelConfidence.
struct NameFit {
    int confidence = 0;
    std::string reason;
};
inline constexpr int kSameChannelConfidence = 80;
NameFit fitChannelNames(const std::string& xmltvName, const std::string& dvbvName, const ChannelAliases& aliases);

} // namespace orvex
