#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "xmltv/XMLTVTime.h"

namespace orvex {

enum class CalcStopTimeResult { Normal, Truncated, Ignored, Unknown };

// The sorted programme starts (canonical time texts, 14 digits) of one XMLTV channel; duplicates stay. Each start is
// kept as the number its digits spell, which sorts and compares as the text does in a quarter of the memory.
class ChannelStartTimes {
public:
    // A text that is not 14 digits is not kept: the reader hands over canonical texts only.
    void addTime(const std::string& strStart);
    void sortTimes();
    // Stop = the start that follows strStart's first occurrence, capped at maxDuration minutes when doTruncate.
    // strStop and stop change only for crNormal and crTruncated.
    CalcStopTimeResult getStopTime(const std::string& strStart, std::string& strStop, DateTime& stop, int maxDuration,
                                   bool doTruncate) const;

private:
    std::vector<std::uint64_t> m_startTimes;
};

// Start times of every paired channel of one file, for calculating missing stop times. Channel ids compare exactly.
class AllStartTimes {
public:
    void addTime(const std::string& channel, const std::string& strStart);
    void sortTimes();
    // Cuts strStart to 14 characters, then asks the channel's list; crUnknown for a channel not in the store.
    CalcStopTimeResult getStopTime(const std::string& channel, std::string& strStart, std::string& strStop,
                                   DateTime& stop, int maxDuration, bool doTruncate) const;

private:
    std::vector<std::unique_ptr<ChannelStartTimes>> m_channels;
    std::unordered_map<std::string, ChannelStartTimes*> m_byChannel;
};

} // namespace orvex
