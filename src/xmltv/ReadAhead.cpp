/*
 * Moves a source's bytes through two alternating blocks, filled on a producer thread and copied
 * out on the reader's. Produce fills a block outside the lock and then raises FReady; Read takes
 * the blocks in the same order and lowers FReady once one is used up. That count is the whole
 * handover: a block is the producer's until counted and the reader's until uncounted, so its
 * contents need no lock.
 */
#include "xmltv/ReadAhead.h"

#include <algorithm>
#include <cstring>

namespace orvex {

TReadAheadSource::TReadAheadSource(std::unique_ptr<TByteSource> source, std::size_t blockSize)
    : FSource(std::move(source)), FBlockSize(blockSize)
{
    for (TBlock& block : FBlocks)
        block.Data.reset(new char[blockSize]);
    FThread = std::thread([this] { Produce(); });
}

TReadAheadSource::~TReadAheadSource()
{
    {
        std::lock_guard lock(FMutex);
        FStop = true;
    }
    FChanged.notify_all();
    // FStop is checked only between blocks, so the join waits for a fill that is under way.
    FThread.join();
}

bool TReadAheadSource::Fill(TBlock& block)
{
    block.Size = 0;
    try {
        // Short reads are gathered, so a block that is not full means the end or a failure; Read
        // relies on this.
        while (block.Size < FBlockSize) {
            const std::size_t n = FSource->Read(block.Data.get() + block.Size, FBlockSize - block.Size);
            if (n == 0)
                break;
            block.Size += n;
        }
    } catch (...) {
        block.Failure = std::current_exception();
    }
    block.Consumed = FSource->Consumed();
    return block.Size == FBlockSize && !block.Failure;
}

void TReadAheadSource::Produce()
{
    std::size_t index = 0;
    bool more = true;
    while (more) {
        {
            std::unique_lock lock(FMutex);
            FChanged.wait(lock, [this] { return FStop || FReady < 2; });
            if (FStop)
                return;
        }
        more = Fill(FBlocks[index]);
        {
            std::lock_guard lock(FMutex);
            ++FReady;
        }
        FChanged.notify_all();
        index ^= 1;
    }
}

std::size_t TReadAheadSource::Read(char* buffer, std::size_t size)
{
    std::size_t copied = 0;
    while (copied < size && !FEnded) {
        if (!FHolding) {
            std::unique_lock lock(FMutex);
            FChanged.wait(lock, [this] { return FReady > 0; });
            FHolding = true;
            FOffset = 0;
        }
        TBlock& block = FBlocks[FReadIndex];
        FConsumed = block.Consumed;
        const std::size_t n = std::min(size - copied, block.Size - FOffset);
        std::memcpy(buffer + copied, block.Data.get() + FOffset, n);
        copied += n;
        FOffset += n;
        if (FOffset < block.Size)
            break;
        // The data before a failure is handed out first; the failure comes with the next read, and every read after.
        if (block.Failure) {
            if (copied > 0)
                break;
            // A failed block is not given back: FHolding stays set, so later calls get here again
            // with nothing left to copy.
            std::rethrow_exception(block.Failure);
        }
        // A source of exactly two full blocks is followed by an empty third one, which ends the
        // stream here.
        const bool last = block.Size < FBlockSize;
        {
            std::lock_guard lock(FMutex);
            --FReady;
            FHolding = false;
        }
        FChanged.notify_all();
        FReadIndex ^= 1;
        FEnded = last;
        if (copied > 0)
            break;
    }
    return copied;
}

} // namespace orvex
