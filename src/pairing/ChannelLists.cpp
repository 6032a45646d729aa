#include "pairing/ChannelLists.h"

#include "core/Log.h"
#include "core/RunState.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <new>

namespace orvex {

int TChannelPairList::IndexOf(const TEPGChannelID& epgChannelID, const std::string& xmltvID) const
{
    EnsureIndex();
    const auto it = FByXMLTVID.find(xmltvID);
    if (it == FByXMLTVID.end())
        return -1;
    for (const int index : it->second)
        if (FItems[static_cast<std::size_t>(index)]->rEPGChannelID == epgChannelID)
            return index;
    return -1;
}

TChannelPair* TChannelPairList::NextPairOf(const std::string& id, int& index) const
{
    EnsureIndex();
    const auto it = FByXMLTVID.find(id);
    if (it == FByXMLTVID.end())
        return nullptr;
    const auto& positions = it->second;
    const auto next = std::lower_bound(positions.begin(), positions.end(), std::max(index, 0));
    if (next == positions.end())
        return nullptr;
    index = *next + 1;
    return FItems[static_cast<std::size_t>(*next)].get();
}

int TChannelPairList::PairCountOfXMLTVID(const std::string& id) const
{
    EnsureIndex();
    const auto it = FByXMLTVID.find(id);
    return it == FByXMLTVID.end() ? 0 : static_cast<int>(it->second.size());
}

int TChannelPairList::PairCountOfEPGChannelID(const TEPGChannelID& epgChannelID) const
{
    EnsureIndex();
    const auto it = FCountByEPGChannelID.find(epgChannelID.ID());
    return it == FCountByEPGChannelID.end() ? 0 : it->second;
}

void TChannelPairList::Appended(const TChannelPair& item, int index)
{
    if (!IndexValid())
        return;
    FByXMLTVID[item.ID].push_back(index);
    ++FCountByEPGChannelID[item.rEPGChannelID.ID()];
}

void TChannelPairList::RebuildIndex() const
{
    FByXMLTVID.clear();
    FCountByEPGChannelID.clear();
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        FByXMLTVID[FItems[i]->ID].push_back(static_cast<int>(i));
        ++FCountByEPGChannelID[FItems[i]->rEPGChannelID.ID()];
    }
}

TXMLTVChannel* TXMLTVChannelList::Find(const std::string& id) const
{
    EnsureIndex();
    const auto it = FFirstByID.find(id);
    return it == FFirstByID.end() ? nullptr : FItems[static_cast<std::size_t>(it->second)].get();
}

void TXMLTVChannelList::Appended(const TXMLTVChannel& item, int index)
{
    if (IndexValid())
        FFirstByID.try_emplace(item.ID, index);
}

void TXMLTVChannelList::RebuildIndex() const
{
    FFirstByID.clear();
    for (std::size_t i = 0; i < FItems.size(); ++i)
        FFirstByID.try_emplace(FItems[i]->ID, static_cast<int>(i));
}

TDVBVChannel* TDVBVChannelList::Find(const TEPGChannelID& epgChannelID) const
{
    EnsureIndex();
    const auto it = FFirstByID.find(epgChannelID.ID());
    return it == FFirstByID.end() ? nullptr : FItems[static_cast<std::size_t>(it->second)].get();
}

void TDVBVChannelList::Appended(const TDVBVChannel& item, int index)
{
    if (IndexValid())
        FFirstByID.try_emplace(item.rEPGChannelID.ID(), index);
}

void TDVBVChannelList::RebuildIndex() const
{
    FFirstByID.clear();
    for (std::size_t i = 0; i < FItems.size(); ++i)
        FFirstByID.try_emplace(FItems[i]->rEPGChannelID.ID(), static_cast<int>(i));
}

void TChannelLists::Clear()
{
    DVBVChannels.Clear();
    XMLTVChannels.Clear();
    Pairs.Clear();
}

namespace {

std::function<void(const std::string&)>& ErrorBox()
{
    static std::function<void(const std::string&)> show;
    return show;
}

// Minutes after midnight of a date-time, seconds ignored; the time is first rounded to the millisecond.
int ClockMinutes(double dateTime)
{
    constexpr long long MSecsPerDay = 86400000;
    const long long ms = std::llround(std::fabs(dateTime) * MSecsPerDay) % MSecsPerDay;
    return static_cast<int>(ms / 60000);
}

} // namespace

void SetPairingErrorBox(std::function<void(const std::string&)> show)
{
    ErrorBox() = std::move(show);
}

void ReportPairingError(const std::string& text)
{
    if (SilentMode())
        AddToLog(text);
    else if (ErrorBox())
        ErrorBox()(text);
    else
        std::cerr << text << '\n';
}

bool AddChannelPair(TChannelPairList& pairs, const TDVBVChannel& dvbvChannel, const TXMLTVChannel& xmltvChannel)
{
    try {
        auto pair = std::make_unique<TChannelPair>();
        pair->rEPGChannelID = dvbvChannel.rEPGChannelID;
        pair->ID = xmltvChannel.ID;
        pairs.Add(std::move(pair));
        return true;
    } catch (const std::bad_alloc&) {
        ReportPairingError("Out of memory");
        return false;
    }
}

void RemoveChannelPair(TChannelPairList& pairs, const TDVBVChannel& dvbvChannel, const TXMLTVChannel& xmltvChannel)
{
    pairs.Delete(pairs.IndexOf(dvbvChannel.rEPGChannelID, xmltvChannel.ID));
}

bool IsOutsideTimeWindow(const TChannelPair& pair, double start, double stop)
{
    const int from = pair.tsFrom;
    const int to = pair.tsTo;
    if (from < 0)
        return false;
    const int s = ClockMinutes(start);
    const int e = ClockMinutes(stop);
    if (to >= from)
        return !(e >= s && s >= from && e <= to);
    if (e < s)
        return !(s >= from && e <= to);
    return (to <= s && s < from) || (to < e && e <= from);
}

} // namespace orvex
