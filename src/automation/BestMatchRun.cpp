/*
 * Loads the alias table and the channel maps on each call and hands both to proposeBestMatches.
 * Alias messages are collected first and get their warning prefix here. The map loader instead
 * reports through note, which sends a line to the LOG and, if it has the prefix, to the caller
 * too.
 */
#include "automation/BestMatchRun.h"

#include "core/Folders.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "pairing/ChannelAliases.h"
#include "pairing/ChannelMap.h"
#include "pairing/ChannelMapSources.h"
#include "platform/Installation.h"

namespace orvex {

std::vector<MatchProposal> runBestMatch(const XMLTVChannelList& xmltvChannels, const DVBVChannelList& dvbvChannels,
                                        const BestMatchOptions& options,
                                        const std::function<void(const std::string&)>& warn)
{
    // Every line goes to the LOG; the warnings (without their "WARNING: ") also to warn.
    static constexpr std::string_view kWarning = "WARNING: ";
    const auto note = [&](const std::string& line) {
        if (logExists())
            addToLog(line);
        // An empty warn is skipped. The search is tied to position 0, so "WARNING: x" reaches warn
        // as "x", while a line with the word further in goes to the LOG alone.
        if (warn && line.rfind(kWarning, 0) == 0)
            warn(line.substr(kWarning.size()));
    };
    std::vector<std::string> messages;
    const ChannelAliases aliases =
        loadChannelAliases(platform::shippedFilesFolder(), folders().m_dataFolder, &messages);
    for (const std::string& message : messages)
        note(std::string(kWarning) + message);
    const ChannelMap map = loadChannelMaps(globals().channelMaps, folders().m_dataFolder, note);
    return proposeBestMatches(xmltvChannels, dvbvChannels, aliases, map, options);
}

} // namespace orvex
