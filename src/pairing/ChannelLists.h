#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include "pairing/EPGChannelID.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvex {

// One XMLTV channel seen in the job files; ID is compared exactly (case-sensitive) everywhere.
struct TXMLTVChannel {
    std::string ID;
    std::string DisplayName;   // first non-empty display-name found for ID; may be empty
    std::string Language = {}; // the lang attribute of that display-name ("de"); empty when it has none
};

// One channel of DVBViewer's channel list.
struct TDVBVChannel {
    TEPGChannelID rEPGChannelID;
    int ChannelNo = 0; // position in DVBViewer's channel list
    bool IsEncrypted = false;
    bool IsFavorite = false;
    bool IsRadio = false;
    std::string Root;
    std::string Name;
    std::string Category;
};

// One pairing of an XMLTV channel id with a DVBViewer channel; its identity is (rEPGChannelID, ID).
struct TChannelPair {
    TEPGChannelID rEPGChannelID;
    std::int32_t tsFrom = -1;  // daily window start, minutes after midnight; negative: no window
    std::int32_t tsTo = -1;    // daily window end, minutes after midnight; used only when tsFrom >= 0
    std::int32_t tsAdjust = 0; // minutes added to start and stop before the window test
    std::string ID;            // the XMLTV channel id
};

// An ordered list that owns its records; record addresses stay valid until the record is deleted.
// The identity fields of a listed record (the ids) must not be changed in place: the lists index them.
template <class T> class TOwnedList {
public:
    virtual ~TOwnedList() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    bool Empty() const { return FItems.empty(); }
    // The record at index, nullptr outside 0 .. Count() - 1.
    T* Items(int index) const
    {
        return index >= 0 && index < Count() ? FItems[static_cast<std::size_t>(index)].get() : nullptr;
    }
    T* operator[](int index) const { return FItems[static_cast<std::size_t>(index)].get(); }
    // Position of the record at that address, -1 when it is not in the list.
    int IndexOf(const T* item) const
    {
        for (std::size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }

    // Appends the record and returns its address.
    T* Add(std::unique_ptr<T> item)
    {
        T* added = item.get();
        FItems.push_back(std::move(item));
        Appended(*added, Count() - 1);
        return added;
    }
    // Removes and frees the record at index; nothing outside 0 .. Count() - 1.
    void Delete(int index)
    {
        if (index < 0 || index >= Count())
            return;
        FItems.erase(FItems.begin() + index);
        FIndexValid = false;
    }
    // Removes and frees, in one pass, every record whose position is marked (marked holds one flag per record).
    void DeleteMarked(const std::vector<bool>& marked)
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < FItems.size(); ++i)
            if (i >= marked.size() || !marked[i])
                FItems[kept++] = std::move(FItems[i]);
        FItems.resize(kept);
        FIndexValid = false;
    }
    void Clear()
    {
        FItems.clear();
        FIndexValid = false;
    }

    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

protected:
    // Keeps the derived list's index current after an append; a stale index is rebuilt on the next lookup.
    virtual void Appended(const T& item, int index) = 0;
    virtual void RebuildIndex() const = 0;
    void EnsureIndex() const
    {
        if (!FIndexValid) {
            RebuildIndex();
            FIndexValid = true;
        }
    }
    bool IndexValid() const { return FIndexValid; }

    std::vector<std::unique_ptr<T>> FItems;

private:
    mutable bool FIndexValid = false;
};

// The pairs in file order. Lookups by XMLTV id and by EPG channel id use indexes but give exactly the results
// of a scan of the list in order.
class TChannelPairList : public TOwnedList<TChannelPair> {
public:
    // Index of the first pair with that identity, -1 if none.
    int IndexOf(const TEPGChannelID& epgChannelID, const std::string& xmltvID) const;
    using TOwnedList::IndexOf;
    // From position index onwards, the first pair whose ID equals id; index then points after it.
    // nullptr (index unchanged) when there is none.
    TChannelPair* NextPairOf(const std::string& id, int& index) const;
    int PairCountOfXMLTVID(const std::string& id) const;
    int PairCountOfEPGChannelID(const TEPGChannelID& epgChannelID) const;

protected:
    void Appended(const TChannelPair& item, int index) override;
    void RebuildIndex() const override;

private:
    mutable std::unordered_map<std::string, std::vector<int>> FByXMLTVID;
    mutable std::unordered_map<std::int64_t, int> FCountByEPGChannelID;
};

// XMLTV channels in order of first appearance.
class TXMLTVChannelList : public TOwnedList<TXMLTVChannel> {
public:
    // First channel with that ID, nullptr if none.
    TXMLTVChannel* Find(const std::string& id) const;

protected:
    void Appended(const TXMLTVChannel& item, int index) override;
    void RebuildIndex() const override;

private:
    mutable std::unordered_map<std::string, int> FFirstByID;
};

// DVBViewer channels in the order of DVBViewer's list.
class TDVBVChannelList : public TOwnedList<TDVBVChannel> {
public:
    // First channel with that EPG channel id, nullptr if none.
    TDVBVChannel* Find(const TEPGChannelID& epgChannelID) const;

protected:
    void Appended(const TDVBVChannel& item, int index) override;
    void RebuildIndex() const override;

private:
    mutable std::unordered_map<std::int64_t, int> FFirstByID;
};

// The three lists that a channel analysis fills and the pairing window and the import use.
struct TChannelLists {
    TChannelPairList Pairs;
    TXMLTVChannelList XMLTVChannels;
    TDVBVChannelList DVBVChannels;

    // Empties all three lists, freeing every record.
    void Clear();
};

// The error box of an interactive run ("Out of memory" of AddChannelPair); the window layer installs it.
// Without one the text goes to standard error.
void SetPairingErrorBox(std::function<void(const std::string&)> show);
// Reports an error of the pairing model: a LOG line in silent runs, otherwise the error box.
void ReportPairingError(const std::string& text);

// Appends a new pair (no window, no adjustment) of the two channels to pairs. Callers test for an existing pair
// first. When no record can be allocated it reports "Out of memory" (a LOG line in silent runs, otherwise through
// the error box handler), appends nothing and returns false.
bool AddChannelPair(TChannelPairList& pairs, const TDVBVChannel& dvbvChannel, const TXMLTVChannel& xmltvChannel);
// Removes and frees the pair of the two channels; nothing when there is none.
void RemoveChannelPair(TChannelPairList& pairs, const TDVBVChannel& dvbvChannel, const TXMLTVChannel& xmltvChannel);

// True when a programme with these (already adjusted) start and stop date-times must not be delivered through
// the pair's daily window. Date-times count days since 1899-12-30; seconds are ignored.
bool IsOutsideTimeWindow(const TChannelPair& pair, double start, double stop);

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
