#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "xmltv/XMLTVTime.h"

namespace orvex {

enum class TCalcStopTimeResult { crNormal, crTruncated, crIgnored, crUnknown };

// The sorted programme starts (canonical time texts) of one XMLTV channel; duplicates stay.
class TChannelStartTimes {
public:
    void AddTime(const std::string& strStart) { FStartTimes.push_back(strStart); }
    void SortTimes();
    // Stop = the start that follows strStart's first occurrence, capped at maxDuration minutes when doTruncate.
    // strStop and stop change only for crNormal and crTruncated.
    TCalcStopTimeResult GetStopTime(const std::string& strStart, std::string& strStop, TDateTime& stop, int maxDuration,
                                    bool doTruncate) const;

private:
    std::vector<std::string> FStartTimes;
};

// Start times of every paired channel of one file, for calculating missing stop times. Channel ids compare exactly.
class TAllStartTimes {
public:
    void AddTime(const std::string& channel, const std::string& strStart);
    void SortTimes();
    // Cuts strStart to 14 characters, then asks the channel's list; crUnknown for a channel not in the store.
    TCalcStopTimeResult GetStopTime(const std::string& channel, std::string& strStart, std::string& strStop,
                                    TDateTime& stop, int maxDuration, bool doTruncate) const;

private:
    std::vector<std::unique_ptr<TChannelStartTimes>> FChannels;
    std::unordered_map<std::string, TChannelStartTimes*> FByChannel;
};

} // namespace orvex
