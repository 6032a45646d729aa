#include "automation/BestMatchRun.h"

#include "core/Folders.h"
#include "pairing/ChannelAliases.h"
#include "pairing/ChannelMap.h"
#include "platform/Installation.h"

namespace orvex {

std::vector<MatchProposal> runBestMatch(const TXMLTVChannelList& xmltvChannels, const TDVBVChannelList& dvbvChannels,
                                        const BestMatchOptions& options,
                                        const std::function<void(const std::string&)>& warn)
{
    std::vector<std::string> messages;
    const ChannelAliases aliases = loadChannelAliases(platform::ShippedFilesFolder(), Folders().DataFolder, &messages);
    const ChannelMap map;
    if (warn)
        for (const std::string& message : messages)
            warn(message);
    return proposeBestMatches(xmltvChannels, dvbvChannels, aliases, map, options);
}

} // namespace orvex
