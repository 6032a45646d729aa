/*
 * Works out a programme's missing stop time as the next start on the same channel. Starts arrive
 * as 14-digit texts, are kept as numbers in one list per channel, and move to a shared temporary
 * file once all lists together pass the memory limit. Sorting leaves a channel with either one
 * list in memory or one sorted run on file, and a lookup searches whichever it has. All starts
 * must be added and then sorted before the first lookup, because the searches are binary.
 */
#include "import/StartTimes.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

constexpr std::size_t kTimeDigits = 14;

// The number a canonical time text spells; false for any other text.
bool timeKey(const std::string& text, std::uint64_t& key)
{
    // Fourteen digits stay below 10^14, so key cannot overflow 64 bits, and the fixed width lets
    // timeText restore leading zeros.
    if (text.size() != kTimeDigits)
        return false;
    key = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        key = key * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

std::string timeText(std::uint64_t key)
{
    std::string text(kTimeDigits, '0');
    for (std::size_t i = kTimeDigits; i-- > 0; key /= 10)
        text[i] = static_cast<char>('0' + key % 10);
    return text;
}

} // namespace

bool ChannelStartTimes::addTime(const std::string& strStart)
{
    std::uint64_t key = 0;
    if (!timeKey(strStart, key))
        return false;
    m_startTimes.push_back(key);
    return true;
}

std::size_t ChannelStartTimes::spill()
{
    const std::size_t count = m_startTimes.size();
    return count > 0 && m_spill.spill(m_startTimes, m_segments) ? count : 0;
}

void ChannelStartTimes::sortTimes()
{
    std::sort(m_startTimes.begin(), m_startTimes.end());
    if (m_segments.empty()) {
        m_startTimes.shrink_to_fit();
        return;
    }
    // One sorted run of every start, written a block at a time right behind each other.
    std::vector<std::uint64_t> pending;
    pending.reserve(kBlock);
    bool written = true;
    std::uint64_t count = 0;
    const auto write = [&] {
        std::uint64_t offset = 0;
        written = written && m_spill.file().append(pending.data(), pending.size() * sizeof(std::uint64_t), offset);
        // m_blockFirst holds one entry only while the first block is written, so this keeps where
        // the run begins; block() computes the other offsets from it.
        if (written && m_blockFirst.size() == 1)
            m_run.offset = offset;
        pending.clear();
    };
    m_spill.merge(m_segments, m_startTimes, [&](const std::uint64_t& key) {
        if (count++ % kBlock == 0)
            m_blockFirst.push_back(key);
        pending.push_back(key);
        if (pending.size() == kBlock)
            write();
    });
    if (!pending.empty())
        write();
    m_run.count = count;
    if (!written) {
        // The file failed: every start comes back into memory instead.
        m_blockFirst.clear();
        std::vector<std::uint64_t> all;
        all.reserve(static_cast<std::size_t>(count));
        m_spill.merge(m_segments, m_startTimes, [&all](const std::uint64_t& key) { all.push_back(key); });
        m_startTimes = std::move(all);
        // A count of 0 sends getStopTime back to the list in memory.
        m_run = {};
    } else {
        std::vector<std::uint64_t>().swap(m_startTimes);
    }
    // Cleared last, because the fallback merges the same segments a second time.
    m_segments.clear();
}

// Keeps the last block read, so repeated lookups among the same 512 starts read the file once. The
// reference holds only until another block is asked for. The cache changes in a const method, so
// lookups on one channel must not overlap.
const std::vector<std::uint64_t>& ChannelStartTimes::block(std::uint64_t index) const
{
    if (!m_blockRead || m_blockIndex != index) {
        // The last block may be shorter: with 1300 starts, blocks 0 and 1 hold 512 and block 2
        // holds 276.
        m_block.resize(static_cast<std::size_t>(std::min(kBlock, m_run.count - index * kBlock)));
        m_spill.file().read(m_run.offset + index * kBlock * sizeof(std::uint64_t), m_block.data(),
                            m_block.size() * sizeof(std::uint64_t));
        m_blockIndex = index;
        m_blockRead = true;
    }
    return m_block;
}

bool ChannelStartTimes::findInRun(std::uint64_t key, std::uint64_t& position) const
{
    // Every block before the first one that starts at key or later holds smaller starts only, but the block just
    // before it may end with key.
    const auto next = static_cast<std::uint64_t>(std::lower_bound(m_blockFirst.begin(), m_blockFirst.end(), key) -
                                                 m_blockFirst.begin());
    // Looking here first finds the first of several equal starts: with key at positions 511 and
    // 512, next is 1 and block 0 gives 511.
    if (next > 0) {
        const std::vector<std::uint64_t>& starts = block(next - 1);
        const auto it = std::lower_bound(starts.begin(), starts.end(), key);
        if (it != starts.end() && *it == key) {
            position = (next - 1) * kBlock + static_cast<std::uint64_t>(it - starts.begin());
            return true;
        }
    }
    if (next < m_blockFirst.size() && m_blockFirst[static_cast<std::size_t>(next)] == key) {
        position = next * kBlock;
        return true;
    }
    return false;
}

CalcStopTimeResult ChannelStartTimes::getStopTime(const std::string& strStart, std::string& strStop, DateTime& stop,
                                                  int maxDuration, bool doTruncate) const
{
    // The list is sorted, so the first equal entry is found by binary search.
    std::uint64_t key = 0;
    if (!timeKey(strStart, key))
        return CalcStopTimeResult::Unknown;
    std::uint64_t nextStart = 0;
    if (m_run.count == 0) {
        const auto it = std::lower_bound(m_startTimes.begin(), m_startTimes.end(), key);
        if (it == m_startTimes.end() || *it != key)
            return CalcStopTimeResult::Unknown;
        if (it + 1 == m_startTimes.end())
            return CalcStopTimeResult::Ignored;
        // An equal start counts as the follower too, so a start kept twice gives a stop equal to
        // itself.
        nextStart = *(it + 1);
    } else {
        std::uint64_t position = 0;
        if (!findInRun(key, position))
            return CalcStopTimeResult::Unknown;
        if (++position == m_run.count)
            return CalcStopTimeResult::Ignored;
        // A follower that opens a block needs no read: after position 511 comes 512, which is
        // entry 1 of m_blockFirst.
        nextStart = position % kBlock == 0 ? m_blockFirst[static_cast<std::size_t>(position / kBlock)]
                                           : block(position / kBlock)[static_cast<std::size_t>(position % kBlock)];
    }

    CalcStopTimeResult result = CalcStopTimeResult::Normal;
    strStop = timeText(nextStart);
    parseXMLTVTime(strStop, stop, false);
    if (doTruncate) {
        std::string startCopy = strStart;
        DateTime start = 0;
        parseXMLTVTime(startCopy, start, false);
        const DateTime maxDays = maxDuration / (24.0 * 60.0);
        // Compare whole minutes so that floating-point noise cannot decide the exact-limit case.
        const long long gapMinutes = std::llround((stop - start) * 24.0 * 60.0);
        // A gap equal to the limit counts as truncated too: with maxDuration 120, starts 120
        // minutes apart give Truncated and a stop of start plus 120/1440 day.
        if (gapMinutes >= maxDuration) {
            stop = start + maxDays;
            strStop = formatXMLTVTime(stop);
            result = CalcStopTimeResult::Truncated;
        }
    }
    return result;
}

// The limit is counted in starts of 8 bytes, so the default of 1 MiB allows 131072; a limit under
// 8 bytes still allows one.
AllStartTimes::AllStartTimes(std::string folder, std::size_t memoryLimit)
    : m_spill(std::make_unique<StartSpill>(std::move(folder))),
      m_limit(std::max<std::size_t>(1, memoryLimit / sizeof(std::uint64_t)))
{
}

void AllStartTimes::addTime(const std::string& channel, const std::string& strStart)
{
    auto it = m_byChannel.find(channel);
    if (it == m_byChannel.end()) {
        auto entry = std::make_unique<ChannelStartTimes>(*m_spill);
        it = m_byChannel.emplace(channel, entry.get()).first;
        m_channels.push_back(std::move(entry));
    }
    if (!it->second->addTime(strStart) || ++m_inMemory <= m_limit || !m_spill->usable())
        return;
    // Every channel is spilled, not just this one, since the limit is on their sum. One that moved
    // nothing returns 0, and its starts stay counted.
    for (auto& entry : m_channels)
        m_inMemory -= entry->spill();
}

void AllStartTimes::sortTimes()
{
    for (auto& channel : m_channels)
        channel->sortTimes();
}

CalcStopTimeResult AllStartTimes::getStopTime(const std::string& channel, std::string& strStart, std::string& strStop,
                                              DateTime& stop, int maxDuration, bool doTruncate) const
{
    // timeKey takes exactly 14 characters, so a zone suffix has to go: 20240101200000 +0100 is
    // looked up as 20240101200000.
    if (strStart.size() > 14)
        strStart.resize(14);
    const auto it = m_byChannel.find(channel);
    if (it == m_byChannel.end())
        return CalcStopTimeResult::Unknown;
    return it->second->getStopTime(strStart, strStop, stop, maxDuration, doTruncate);
}

} // namespace orvex
