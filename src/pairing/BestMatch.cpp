#include "pairing/BestMatch.h"

#include "pairing/ChannelAliases.h"
#include "pairing/ChannelMap.h"

namespace orvex {

std::vector<MatchProposal> proposeBestMatches(const TXMLTVChannelList& xmltvChannels, const TDVBVChannelList&,
                                              const ChannelAliases&, const ChannelMap&, const BestMatchOptions&)
{
    std::vector<MatchProposal> proposals(static_cast<std::size_t>(xmltvChannels.Count()));
    for (std::size_t i = 0; i < proposals.size(); ++i)
        proposals[i].xmltvIndex = static_cast<int>(i);
    return proposals;
}

} // namespace orvex
