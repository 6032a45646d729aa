/*
 * Finds channels and pairs through hash indexes built on demand, and creates, removes and
 * time-filters pairs. A lookup first calls ensureIndex, which runs rebuildIndex while the index is
 * stale; an append to a valid index updates it in place, and a removal marks it stale. The maps
 * hold list positions, not addresses, so a removal shifts the later ones and makes that rebuild
 * necessary. Errors of the pair functions go to one process-wide handler, which is consulted
 * outside silent runs only.
 */
#include "pairing/ChannelLists.h"

#include "core/Log.h"
#include "core/RunState.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <new>

namespace orvex {

int ChannelPairList::indexOf(const EPGChannelID& epgChannelID, const std::string& xmltvID) const
{
    ensureIndex();
    const auto it = m_byXMLTVID.find(xmltvID);
    if (it == m_byXMLTVID.end())
        return -1;
    for (const int index : it->second)
        if (m_items[static_cast<std::size_t>(index)]->rEPGChannelID == epgChannelID)
            return index;
    return -1;
}

ChannelPair* ChannelPairList::nextPairOf(const std::string& id, int& index) const
{
    ensureIndex();
    const auto it = m_byXMLTVID.find(id);
    if (it == m_byXMLTVID.end())
        return nullptr;
    const auto& positions = it->second;
    // Positions are stored in ascending order, which the binary search relies on. With positions
    // 2, 5 and 9 and index 3 it finds 5, returns that record and sets index to 6; a negative index
    // counts as 0.
    const auto next = std::lower_bound(positions.begin(), positions.end(), std::max(index, 0));
    if (next == positions.end())
        return nullptr;
    index = *next + 1;
    return m_items[static_cast<std::size_t>(*next)].get();
}

int ChannelPairList::pairCountOfXMLTVID(const std::string& id) const
{
    ensureIndex();
    const auto it = m_byXMLTVID.find(id);
    return it == m_byXMLTVID.end() ? 0 : static_cast<int>(it->second.size());
}

int ChannelPairList::pairCountOfEPGChannelID(const EPGChannelID& epgChannelID) const
{
    ensureIndex();
    const auto it = m_countByEPGChannelID.find(epgChannelID.id());
    return it == m_countByEPGChannelID.end() ? 0 : it->second;
}

void ChannelPairList::appended(const ChannelPair& item, int index)
{
    if (!indexValid())
        return;
    m_byXMLTVID[item.id].push_back(index);
    ++m_countByEPGChannelID[item.rEPGChannelID.id()];
}

void ChannelPairList::rebuildIndex() const
{
    m_byXMLTVID.clear();
    m_countByEPGChannelID.clear();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        m_byXMLTVID[m_items[i]->id].push_back(static_cast<int>(i));
        ++m_countByEPGChannelID[m_items[i]->rEPGChannelID.id()];
    }
}

XMLTVChannel* XMLTVChannelList::find(const std::string& id) const
{
    ensureIndex();
    const auto it = m_firstByID.find(id);
    return it == m_firstByID.end() ? nullptr : m_items[static_cast<std::size_t>(it->second)].get();
}

void XMLTVChannelList::appended(const XMLTVChannel& item, int index)
{
    // try_emplace keeps a position already stored, so among records with the same id the first in
    // list order wins, as in rebuildIndex.
    if (indexValid())
        m_firstByID.try_emplace(item.id, index);
}

void XMLTVChannelList::rebuildIndex() const
{
    m_firstByID.clear();
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_firstByID.try_emplace(m_items[i]->id, static_cast<int>(i));
}

DVBVChannel* DVBVChannelList::find(const EPGChannelID& epgChannelID) const
{
    ensureIndex();
    const auto it = m_firstByID.find(epgChannelID.id());
    return it == m_firstByID.end() ? nullptr : m_items[static_cast<std::size_t>(it->second)].get();
}

void DVBVChannelList::appended(const DVBVChannel& item, int index)
{
    if (indexValid())
        m_firstByID.try_emplace(item.rEPGChannelID.id(), index);
}

void DVBVChannelList::rebuildIndex() const
{
    m_firstByID.clear();
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_firstByID.try_emplace(m_items[i]->rEPGChannelID.id(), static_cast<int>(i));
}

void ChannelLists::clear()
{
    m_dvbvChannels.clear();
    m_xmltvChannels.clear();
    m_pairs.clear();
}

namespace {

std::function<void(const std::string&)>& errorBox()
{
    static std::function<void(const std::string&)> show;
    return show;
}

// Minutes after midnight of a date-time, seconds ignored; the time is first rounded to the millisecond.
int clockMinutes(double dateTime)
{
    constexpr long long kMSecsPerDay = 86400000;
    // fabs takes -1.25 and 1.25 both as 06:00 (360). Rounding keeps a time whose binary fraction
    // lies just below a full minute from falling into the minute before; the remainder turns a
    // time rounded up to midnight into 0.
    const long long ms = std::llround(std::fabs(dateTime) * kMSecsPerDay) % kMSecsPerDay;
    return static_cast<int>(ms / 60000);
}

} // namespace

void setPairingErrorBox(std::function<void(const std::string&)> show)
{
    errorBox() = std::move(show);
}

void reportPairingError(const std::string& text)
{
    if (silentMode())
        addToLog(text);
    else if (errorBox())
        errorBox()(text);
    else
        std::cerr << text << '\n';
}

bool addChannelPair(ChannelPairList& pairs, const DVBVChannel& dvbvChannel, const XMLTVChannel& xmltvChannel)
{
    try {
        auto pair = std::make_unique<ChannelPair>();
        pair->rEPGChannelID = dvbvChannel.rEPGChannelID;
        pair->id = xmltvChannel.id;
        pairs.add(std::move(pair));
        return true;
    } catch (const std::bad_alloc&) {
        reportPairingError("Out of memory");
        return false;
    }
}

void removeChannelPair(ChannelPairList& pairs, const DVBVChannel& dvbvChannel, const XMLTVChannel& xmltvChannel)
{
    // indexOf gives -1 for an unknown pair, which remove ignores. Of several pairs with this
    // identity the first goes.
    pairs.remove(pairs.indexOf(dvbvChannel.rEPGChannelID, xmltvChannel.id));
}

bool isOutsideTimeWindow(const ChannelPair& pair, double start, double stop)
{
    const int from = pair.tsFrom;
    const int to = pair.tsTo;
    if (from < 0)
        return false;
    const int s = clockMinutes(start);
    const int e = clockMinutes(stop);
    // A window within one day, such as 480 to 720: a programme that runs past midnight (e < s) is
    // outside it.
    if (to >= from)
        return !(e >= s && s >= from && e <= to);
    // From here on the window spans midnight, such as 1320 to 360. A programme that spans it too
    // must start at or after 1320 and end by 360.
    if (e < s)
        return !(s >= from && e <= to);
    // Both times are on one day: with the same window, 300 to 420 is outside because its end lies
    // after 360 but not after 1320.
    return (to <= s && s < from) || (to < e && e <= from);
}

} // namespace orvex
