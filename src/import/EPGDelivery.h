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
class TEPGParse;
class TStagingSpool;
struct TChannelPair;

// Collects the delivered programmes of a file into chunks and hands every full chunk to the destination.
// A chunk is handed over once it holds more than ChunkSize() entries, and at the end of every file.
class TEPGDelivery {
public:
    TEPGDelivery(int chunkSize, int chunkDelayMs) : FChunkSize(chunkSize), FChunkDelayMs(chunkDelayMs) {}
    virtual ~TEPGDelivery() = default;

    virtual void BeginChunk() = 0;
    // The programme's times for one pair (after its adjustment) and whether its daily window let it through.
    struct TDelivered {
        double Start = 0;
        double Stop = 0;
        bool Delivered = false;
    };
    // Adds the current programme for one pair, after the pair's adjustment, unless its daily window rejects it.
    TDelivered DeliverProgramme(const TChannelPair& pair, const TEPGParse& parse);
    // Hands the chunk over when it holds any entry, then pauses ChunkDelay().
    void FlushChunk();
    virtual void ReleaseChunk() = 0;
    // Adds an entry staged earlier, as DeliverProgramme added it then.
    void AddStaged(const TEPGEntry& entry)
    {
        AddEntry(entry);
        ++FItemsBuffered;
    }

    // A chunk formatted while staging has been handed over: pauses ChunkDelay() and counts it, as FlushChunk does.
    void StagedChunkHandedOver();

    int ChunkSize() const { return FChunkSize; }
    int ChunkDelay() const { return FChunkDelayMs; }
    int ItemsBuffered() const { return FItemsBuffered; }
    std::uint64_t stChunksSent = 0;

protected:
    virtual void AddEntry(const TEPGEntry& entry) = 0;
    virtual void HandOver() = 0;

private:
    int FChunkSize;
    int FChunkDelayMs;
    int FItemsBuffered = 0;
};

// Ways 1 and 2: chunks as epg documents; handOver receives the finished document (UTF-8 bytes) and may raise.
class TXMLDelivery final : public TEPGDelivery {
public:
    using THandOver = std::function<void(std::string& document)>;
    TXMLDelivery(bool utf8, int chunkSize, int chunkDelayMs, THandOver handOver)
        : TEPGDelivery(chunkSize, chunkDelayMs), FDocument(utf8), FHandOver(std::move(handOver))
    {
    }
    void BeginChunk() override { FDocument.Begin(); }
    void ReleaseChunk() override { FDocument.Clear(); }

protected:
    void AddEntry(const TEPGEntry& entry) override { FDocument.Append(entry); }
    void HandOver() override;

private:
    TEPGDocument FDocument;
    THandOver FHandOver;
};

// Way 3: chunks as EPG items in DVBViewer's add buffer. A missing buffer or item view sets NoDVBViewerConnection
// and raises OrvexException; addMessage takes "IEPGItem2 not found".
class TItemDelivery final : public TEPGDelivery {
public:
    TItemDelivery(IEPGManager& manager, int chunkSize, int chunkDelayMs, TRunErrorCode& runError,
                  std::function<void(const std::string&)> addMessage);
    ~TItemDelivery() override;
    void BeginChunk() override;
    void ReleaseChunk() override;

protected:
    void AddEntry(const TEPGEntry& entry) override;
    void HandOver() override;

private:
    IEPGManager& FManager;
    std::unique_ptr<IEPGAddBuffer> FBuffer;
    TRunErrorCode& FRunError;
    std::function<void(const std::string&)> FAddMessage;
};

// Stages the programmes instead of handing them over: every entry and every chunk boundary goes to the spool's
// current section, to be delivered once the run has judged the file.
class TSpoolDelivery final : public TEPGDelivery {
public:
    TSpoolDelivery(TStagingSpool& spool, int chunkSize) : TEPGDelivery(chunkSize, 0), FSpool(spool) {}
    void BeginChunk() override {}
    void ReleaseChunk() override {}

protected:
    void AddEntry(const TEPGEntry& entry) override;
    void HandOver() override;

private:
    TStagingSpool& FSpool;
};

// (year mod 10) * 100000000 + month * 1000000 + day * 10000 + hour * 100 + minute of t.
int EventIDFromTime(double t);

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
