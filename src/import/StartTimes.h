#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/SortedSpill.h"
#include "xmltv/XMLTVTime.h"

namespace orvex {

enum class CalcStopTimeResult { Normal, Truncated, Ignored, Unknown };

// Bytes of start times kept in memory before they move to a temporary file.
inline constexpr std::size_t kStartTimeMemory = 1024 * 1024;

using StartSpill = SortedSpill<std::uint64_t, std::less<>>;

// The sorted programme starts (canonical time texts, 14 digits) of one XMLTV channel; duplicates stay. Each start is
// kept as the number its digits spell, which sorts and compares as the text does in a quarter of the memory. A
// channel whose starts went to the file keeps them there as one sorted run, with the first start of every block in
// memory to find the block to read.
class ChannelStartTimes {
public:
    explicit ChannelStartTimes(StartSpill& spill) : m_spill(spill) {}
    // A text that is not 14 digits is not kept (false): the reader hands over canonical texts only.
    bool addTime(const std::string& strStart);
    // Moves the starts in memory to the file; how many moved, 0 when the file cannot be used.
    std::size_t spill();
    void sortTimes();
    // Stop = the start that follows strStart's first occurrence, capped at maxDuration minutes when doTruncate.
    // strStop and stop change only for crNormal and crTruncated. Raises std::runtime_error when the file cannot be
    // read.
    CalcStopTimeResult getStopTime(const std::string& strStart, std::string& strStop, DateTime& stop, int maxDuration,
                                   bool doTruncate) const;

private:
    static constexpr std::uint64_t kBlock = 512;

    // The position of key's first occurrence in the run on file; false when key is not there.
    bool findInRun(std::uint64_t key, std::uint64_t& position) const;
    const std::vector<std::uint64_t>& block(std::uint64_t index) const;

    StartSpill& m_spill;
    std::vector<std::uint64_t> m_startTimes;
    std::vector<SpillSegment> m_segments;
    SpillSegment m_run;
    std::vector<std::uint64_t> m_blockFirst;
    mutable std::vector<std::uint64_t> m_block;
    mutable std::uint64_t m_blockIndex = 0;
    mutable bool m_blockRead = false;
};

// Start times of every paired channel of one file, for calculating missing stop times. Channel ids compare exactly.
class AllStartTimes {
public:
    // Past memoryLimit bytes, the starts go to a temporary file in folder (the data folder), so a guide of any size
    // needs the same memory; without a folder they all stay in memory.
    explicit AllStartTimes(std::string folder = {}, std::size_t memoryLimit = kStartTimeMemory);
    void addTime(const std::string& channel, const std::string& strStart);
    void sortTimes();
    // Cuts strStart to 14 characters, then asks the channel's list; crUnknown for a channel not in the store.
    CalcStopTimeResult getStopTime(const std::string& channel, std::string& strStart, std::string& strStop,
                                   DateTime& stop, int maxDuration, bool doTruncate) const;

private:
    std::unique_ptr<StartSpill> m_spill;
    std::size_t m_limit;
    std::size_t m_inMemory = 0;
    std::vector<std::unique_ptr<ChannelStartTimes>> m_channels;
    std::unordered_map<std::string, ChannelStartTimes*> m_byChannel;
};

} // namespace orvex
