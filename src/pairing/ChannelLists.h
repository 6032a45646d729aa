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
struct XMLTVChannel {
    std::string id;
    std::string displayName;   // first non-empty display-name found for ID; may be empty
    std::string language = {}; // the lang attribute of that display-name ("de"); empty when it has none
};

// One channel of DVBViewer's channel list.
struct DVBVChannel {
    EPGChannelID rEPGChannelID;
    int channelNo = 0; // position in DVBViewer's channel list
    bool isEncrypted = false;
    bool isFavorite = false;
    bool isRadio = false;
    std::string root;
    std::string name;
    std::string category;
};

// One pairing of an XMLTV channel id with a DVBViewer channel; its identity is (rEPGChannelID, ID).
struct ChannelPair {
    EPGChannelID rEPGChannelID;
    std::int32_t tsFrom = -1;  // daily window start, minutes after midnight; negative: no window
    std::int32_t tsTo = -1;    // daily window end, minutes after midnight; used only when tsFrom >= 0
    std::int32_t tsAdjust = 0; // minutes added to start and stop before the window test
    std::string id;            // the XMLTV channel id
};

// An ordered list that owns its records; record addresses stay valid until the record is deleted.
// The identity fields of a listed record (the ids) must not be changed in place: the lists index them.
template <class T> class OwnedList {
public:
    virtual ~OwnedList() = default;

    int count() const { return static_cast<int>(m_items.size()); }
    bool empty() const { return m_items.empty(); }
    // The record at index, nullptr outside 0 .. Count() - 1.
    T* items(int index) const
    {
        return index >= 0 && index < count() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
    }
    T* operator[](int index) const { return m_items[static_cast<std::size_t>(index)].get(); }
    // Position of the record at that address, -1 when it is not in the list.
    int indexOf(const T* item) const
    {
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }

    // Appends the record and returns its address.
    T* add(std::unique_ptr<T> item)
    {
        T* added = item.get();
        m_items.push_back(std::move(item));
        appended(*added, count() - 1);
        return added;
    }
    // Removes and frees the record at index; nothing outside 0 .. Count() - 1.
    void remove(int index)
    {
        if (index < 0 || index >= count())
            return;
        m_items.erase(m_items.begin() + index);
        m_indexValid = false;
    }
    // Removes and frees, in one pass, every record whose position is marked (marked holds one flag per record).
    void deleteMarked(const std::vector<bool>& marked)
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_items.size(); ++i)
            if (i >= marked.size() || !marked[i])
                m_items[kept++] = std::move(m_items[i]);
        m_items.resize(kept);
        m_indexValid = false;
    }
    void clear()
    {
        m_items.clear();
        m_indexValid = false;
    }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

protected:
    // Keeps the derived list's index current after an append; a stale index is rebuilt on the next lookup.
    virtual void appended(const T& item, int index) = 0;
    virtual void rebuildIndex() const = 0;
    void ensureIndex() const
    {
        if (!m_indexValid) {
            rebuildIndex();
            m_indexValid = true;
        }
    }
    bool indexValid() const { return m_indexValid; }

    std::vector<std::unique_ptr<T>> m_items;

private:
    mutable bool m_indexValid = false;
};

// The pairs in file order. Lookups by XMLTV id and by EPG channel id use indexes but give exactly the results
// of a scan of the list in order.
class ChannelPairList : public OwnedList<ChannelPair> {
public:
    // Index of the first pair with that identity, -1 if none.
    int indexOf(const EPGChannelID& epgChannelID, const std::string& xmltvID) const;
    using OwnedList::indexOf;
    // From position index onwards, the first pair whose ID equals id; index then points after it.
    // nullptr (index unchanged) when there is none.
    ChannelPair* nextPairOf(const std::string& id, int& index) const;
    int pairCountOfXMLTVID(const std::string& id) const;
    int pairCountOfEPGChannelID(const EPGChannelID& epgChannelID) const;

protected:
    void appended(const ChannelPair& item, int index) override;
    void rebuildIndex() const override;

private:
    mutable std::unordered_map<std::string, std::vector<int>> m_byXMLTVID;
    mutable std::unordered_map<std::int64_t, int> m_countByEPGChannelID;
};

// XMLTV channels in order of first appearance.
class XMLTVChannelList : public OwnedList<XMLTVChannel> {
public:
    // First channel with that ID, nullptr if none.
    XMLTVChannel* find(const std::string& id) const;

protected:
    void appended(const XMLTVChannel& item, int index) override;
    void rebuildIndex() const override;

private:
    mutable std::unordered_map<std::string, int> m_firstByID;
};

// DVBViewer channels in the order of DVBViewer's list.
class DVBVChannelList : public OwnedList<DVBVChannel> {
public:
    // First channel with that EPG channel id, nullptr if none.
    DVBVChannel* find(const EPGChannelID& epgChannelID) const;

protected:
    void appended(const DVBVChannel& item, int index) override;
    void rebuildIndex() const override;

private:
    mutable std::unordered_map<std::int64_t, int> m_firstByID;
};

// The three lists that a channel analysis fills and the pairing window and the import use.
struct ChannelLists {
    ChannelPairList m_pairs;
    XMLTVChannelList m_xmltvChannels;
    DVBVChannelList m_dvbvChannels;

    // Empties all three lists, freeing every record.
    void clear();
};

// The error box of an interactive run ("Out of memory" of AddChannelPair); the window layer installs it.
// Without one the text goes to standard error.
void setPairingErrorBox(std::function<void(const std::string&)> show);
// Reports an error of the pairing model: a LOG line in silent runs, otherwise the error box.
void reportPairingError(const std::string& text);

// Appends a new pair (no window, no adjustment) of the two channels to pairs. Callers test for an existing pair
// first. When no record can be allocated it reports "Out of memory" (a LOG line in silent runs, otherwise through
// the error box handler), appends nothing and returns false.
bool addChannelPair(ChannelPairList& pairs, const DVBVChannel& dvbvChannel, const XMLTVChannel& xmltvChannel);
// Removes and frees the pair of the two channels; nothing when there is none.
void removeChannelPair(ChannelPairList& pairs, const DVBVChannel& dvbvChannel, const XMLTVChannel& xmltvChannel);

// True when a programme with these (already adjusted) start and stop date-times must not be delivered through
// the pair's daily window. Date-times count days since 1899-12-30; seconds are ignored.
bool isOutsideTimeWindow(const ChannelPair& pair, double start, double stop);

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
