#include "automation/BestMatchRun.h"

#include "core/Folders.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "pairing/ChannelAliases.h"
#include "pairing/ChannelMap.h"
#include "pairing/ChannelMapSources.h"
#include "platform/Installation.h"

namespace orvex {

std::vector<MatchProposal> runBestMatch(const TXMLTVChannelList& xmltvChannels, const TDVBVChannelList& dvbvChannels,
                                        const BestMatchOptions& options,
                                        const std::function<void(const std::string&)>& warn)
{
    const auto note = [&](const std::string& line) {
        if (LogExists())
            AddToLog(line);
        if (warn && line.rfind("WARNING: ", 0) == 0)
            warn(line);
    };
    std::vector<std::string> aliasProblems;
    const ChannelAliases aliases =
        loadChannelAliases(platform::ShippedFilesFolder(), Folders().DataFolder, &aliasProblems);
    for (const std::string& problem : aliasProblems)
        note("WARNING: " + problem);
    const ChannelMap map = loadChannelMaps(Globals().ChannelMaps, Folders().DataFolder, note);
    return proposeBestMatches(xmltvChannels, dvbvChannels, aliases, map, options);
}

} // namespace orvex
