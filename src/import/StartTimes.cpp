#include "import/StartTimes.h"

#include <algorithm>
#include <cmath>

namespace orvex {

namespace {

constexpr std::size_t kTimeDigits = 14;

// The number a canonical time text spells; false for any other text.
bool timeKey(const std::string& text, std::uint64_t& key)
{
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

void ChannelStartTimes::addTime(const std::string& strStart)
{
    std::uint64_t key = 0;
    if (timeKey(strStart, key))
        m_startTimes.push_back(key);
}

void ChannelStartTimes::sortTimes()
{
    std::sort(m_startTimes.begin(), m_startTimes.end());
    m_startTimes.shrink_to_fit();
}

CalcStopTimeResult ChannelStartTimes::getStopTime(const std::string& strStart, std::string& strStop, DateTime& stop,
                                                  int maxDuration, bool doTruncate) const
{
    // The list is sorted, so the first equal entry is found by binary search.
    std::uint64_t key = 0;
    if (!timeKey(strStart, key))
        return CalcStopTimeResult::Unknown;
    const auto it = std::lower_bound(m_startTimes.begin(), m_startTimes.end(), key);
    if (it == m_startTimes.end() || *it != key)
        return CalcStopTimeResult::Unknown;
    if (it + 1 == m_startTimes.end())
        return CalcStopTimeResult::Ignored;

    CalcStopTimeResult result = CalcStopTimeResult::Normal;
    strStop = timeText(*(it + 1));
    parseXMLTVTime(strStop, stop, false);
    if (doTruncate) {
        std::string startCopy = strStart;
        DateTime start = 0;
        parseXMLTVTime(startCopy, start, false);
        const DateTime maxDays = maxDuration / (24.0 * 60.0);
        // Compare whole minutes so that floating-point noise cannot decide the exact-limit case.
        const long long gapMinutes = std::llround((stop - start) * 24.0 * 60.0);
        if (gapMinutes >= maxDuration) {
            stop = start + maxDays;
            strStop = formatXMLTVTime(stop);
            result = CalcStopTimeResult::Truncated;
        }
    }
    return result;
}

void AllStartTimes::addTime(const std::string& channel, const std::string& strStart)
{
    auto it = m_byChannel.find(channel);
    if (it == m_byChannel.end()) {
        auto entry = std::make_unique<ChannelStartTimes>();
        it = m_byChannel.emplace(channel, entry.get()).first;
        m_channels.push_back(std::move(entry));
    }
    it->second->addTime(strStart);
}

void AllStartTimes::sortTimes()
{
    for (auto& channel : m_channels)
        channel->sortTimes();
}

CalcStopTimeResult AllStartTimes::getStopTime(const std::string& channel, std::string& strStart, std::string& strStop,
                                              DateTime& stop, int maxDuration, bool doTruncate) const
{
    if (strStart.size() > 14)
        strStart.resize(14);
    const auto it = m_byChannel.find(channel);
    if (it == m_byChannel.end())
        return CalcStopTimeResult::Unknown;
    return it->second->getStopTime(strStart, strStop, stop, maxDuration, doTruncate);
}

} // namespace orvex
