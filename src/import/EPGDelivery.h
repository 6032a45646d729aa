#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/RunError.h"
#include "import/EPGDocument.h"

namespace orvex {

class IEPGAddBuffer;
class IEPGManager;
class EPGParse;
class StagingSpool;
struct ChannelPair;

// Collects the delivered programmes of a file into chunks and hands every full chunk to the destination.
// A chunk is handed over once it holds more than ChunkSize() entries, and at the end of every file.
class EPGDelivery {
public:
    EPGDelivery(int chunkSize, int chunkDelayMs) : m_chunkSize(chunkSize), m_chunkDelayMs(chunkDelayMs) {}
    virtual ~EPGDelivery() = default;

    virtual void beginChunk() = 0;
    // The programme's times for one pair (after its adjustment) and whether its daily window let it through.
    struct Delivered {
        double start = 0;
        double stop = 0;
        bool delivered = false;
    };
    // Adds the current programme for one pair, after the pair's adjustment, unless its daily window rejects it.
    Delivered deliverProgramme(const ChannelPair& pair, const EPGParse& parse);
    // Hands the chunk over when it holds any entry, then pauses ChunkDelay().
    void flushChunk();
    // Drops the entries not yet handed over; the next entry starts a new chunk.
    void releaseChunk()
    {
        m_itemsBuffered = 0;
        discardChunk();
    }
    // Waits until every chunk handed over so far has reached the destination; raises what handing it over raised.
    virtual void finish() {}
    // Adds an entry staged earlier, as DeliverProgramme added it then.
    void addStaged(const EPGEntry& entry)
    {
        addEntry(entry);
        ++m_itemsBuffered;
    }

    // A chunk formatted while staging has been handed over: pauses ChunkDelay() and counts it, as FlushChunk does.
    void stagedChunkHandedOver();

    int chunkSize() const { return m_chunkSize; }
    int chunkDelay() const { return m_chunkDelayMs; }
    int itemsBuffered() const { return m_itemsBuffered; }
    std::uint64_t m_stChunksSent = 0;

protected:
    virtual void discardChunk() = 0;
    virtual void addEntry(const EPGEntry& entry) = 0;
    virtual void handOver() = 0;

private:
    int m_chunkSize;
    int m_chunkDelayMs;
    int m_itemsBuffered = 0;
};

// Ways 1 and 2: chunks as epg documents; handOver receives the finished document (UTF-8 bytes) and may raise.
class XMLDelivery final : public EPGDelivery {
public:
    using HandOver = std::function<void(std::string& document)>;
    XMLDelivery(bool utf8, int chunkSize, int chunkDelayMs, HandOver handOver)
        : EPGDelivery(chunkSize, chunkDelayMs), m_document(utf8), m_handOver(std::move(handOver))
    {
    }
    void beginChunk() override { m_document.begin(); }

protected:
    void discardChunk() override { m_document.clear(); }
    void addEntry(const EPGEntry& entry) override { m_document.append(entry); }
    void handOver() override;

private:
    EPGDocument m_document;
    HandOver m_handOver;
};

// Way 3: chunks as EPG items in DVBViewer's add buffer. A missing buffer or item view sets NoDVBViewerConnection
// and raises OrvexException; addMessage takes "IEPGItem2 not found".
class ItemDelivery final : public EPGDelivery {
public:
    ItemDelivery(IEPGManager& manager, int chunkSize, int chunkDelayMs, RunErrorCode& runError,
                 std::function<void(const std::string&)> addMessage);
    ~ItemDelivery() override;
    void beginChunk() override;

protected:
    void discardChunk() override;
    void addEntry(const EPGEntry& entry) override;
    void handOver() override;

private:
    IEPGManager& m_manager;
    std::unique_ptr<IEPGAddBuffer> m_buffer;
    RunErrorCode& m_runError;
    std::function<void(const std::string&)> m_addMessage;
};

// Stages the programmes instead of handing them over: every entry and every chunk boundary goes to the spool's
// current section, to be delivered once the run has judged the file.
class SpoolDelivery final : public EPGDelivery {
public:
    SpoolDelivery(StagingSpool& spool, int chunkSize) : EPGDelivery(chunkSize, 0), m_spool(spool) {}
    void beginChunk() override {}

protected:
    void discardChunk() override {}
    void addEntry(const EPGEntry& entry) override;
    void handOver() override;

private:
    StagingSpool& m_spool;
};

// (year mod 10) * 100000000 + month * 1000000 + day * 10000 + hour * 100 + minute of t.
int eventIDFromTime(double t);

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
