#include "automation/BestMatchRun.h"

#include "pairing/ChannelAliases.h"
#include "pairing/ChannelMap.h"

namespace orvex {

std::vector<MatchProposal> runBestMatch(const TXMLTVChannelList& xmltvChannels, const TDVBVChannelList& dvbvChannels,
                                        const BestMatchOptions& options,
                                        const std::function<void(const std::string&)>& /*warn*/)
{
    const ChannelAliases aliases;
    const ChannelMap map;
    return proposeBestMatches(xmltvChannels, dvbvChannels, aliases, map, options);
}

} // namespace orvex
