#pragma once

#include "pairing/BestMatch.h"
#include "pairing/ChannelLists.h"

#include <ostream>
#include <string>
#include <vector>

namespace orvex {

// The header line of the proposal table, without its line break.
inline constexpr const char* kProposalTableHeader =
    "xmltv_id\txmltv_name\tchannel_name\tepg_channel_id\tconfidence\tsure\treason";

// Writes the proposals as tab-separated text, the header first. Each proposal gives one line per service it pairs
// (proposedServices), all with the proposal's sure flag, so every line is one pair; a proposal without candidates
// gives one line with empty channel_name and epg_channel_id, confidence 0 and sure "no". Tabs and line breaks
// inside names become blanks. Proposals whose indexes are outside the lists are skipped.
void writeProposalTable(std::ostream& out, const std::vector<MatchProposal>& proposals,
                        const XMLTVChannelList& xmltvChannels, const DVBVChannelList& dvbvChannels);

// One field of the table: tabs, carriage returns and line feeds become blanks.
std::string proposalTableField(const std::string& text);

} // namespace orvex
