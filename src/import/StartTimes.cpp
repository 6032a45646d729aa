/*
 * Derives missing stop times from the next start on the same channel. AddTime gathers the starts
 * per channel; SortTimes must run after the last of them and before GetStopTime, whose binary
 * search needs sorted lists.
 */
#include "import/StartTimes.h"

#include <algorithm>
#include <cmath>

namespace orvex {

void TChannelStartTimes::SortTimes()
{
    std::sort(FStartTimes.begin(), FStartTimes.end());
}

TCalcStopTimeResult TChannelStartTimes::GetStopTime(const std::string& strStart, std::string& strStop, TDateTime& stop,
                                                    int maxDuration, bool doTruncate) const
{
    // The list is sorted, so the first equal entry is found by binary search.
    const auto it = std::lower_bound(FStartTimes.begin(), FStartTimes.end(), strStart);
    if (it == FStartTimes.end() || *it != strStart)
        return TCalcStopTimeResult::crUnknown;
    // The channel's last start has no successor, so strStop and stop stay as the caller passed
    // them.
    if (it + 1 == FStartTimes.end())
        return TCalcStopTimeResult::crIgnored;

    TCalcStopTimeResult result = TCalcStopTimeResult::crNormal;
    strStop = *(it + 1);
    ParseXMLTVTime(strStop, stop, false);
    // With a limit of 240, a start at 20:00 and the next at 01:00 are 300 minutes apart, so the
    // stop becomes 20:00 plus 240 / 1440 days, which is midnight.
    if (doTruncate) {
        std::string startCopy = strStart;
        TDateTime start = 0;
        ParseXMLTVTime(startCopy, start, false);
        const TDateTime maxDays = maxDuration / (24.0 * 60.0);
        // Compare whole minutes so that floating-point noise cannot decide the exact-limit case.
        const long long gapMinutes = std::llround((stop - start) * 24.0 * 60.0);
        if (gapMinutes >= maxDuration) {
            stop = start + maxDays;
            strStop = FormatXMLTVTime(stop);
            result = TCalcStopTimeResult::crTruncated;
        }
    }
    return result;
}

void TAllStartTimes::AddTime(const std::string& channel, const std::string& strStart)
{
    auto it = FByChannel.find(channel);
    if (it == FByChannel.end()) {
        auto entry = std::make_unique<TChannelStartTimes>();
        // FChannels owns the entry and the map holds a plain pointer. Moving the unique_ptr leaves
        // the object where it is, so the pointer stays valid.
        it = FByChannel.emplace(channel, entry.get()).first;
        FChannels.push_back(std::move(entry));
    }
    it->second->AddTime(strStart);
}

void TAllStartTimes::SortTimes()
{
    for (auto& channel : FChannels)
        channel->SortTimes();
}

TCalcStopTimeResult TAllStartTimes::GetStopTime(const std::string& channel, std::string& strStart, std::string& strStop,
                                                TDateTime& stop, int maxDuration, bool doTruncate) const
{
    // Cuts a zone suffix off: "20240101200000 +0100" becomes "20240101200000". The caller's string
    // itself is changed, even when the channel is unknown.
    if (strStart.size() > 14)
        strStart.resize(14);
    const auto it = FByChannel.find(channel);
    if (it == FByChannel.end())
        return TCalcStopTimeResult::crUnknown;
    return it->second->GetStopTime(strStart, strStop, stop, maxDuration, doTruncate);
}

} // namespace orvex
