#pragma once

#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "xmltv/ByteSource.h"

namespace orvex {

// Reads a source on a thread of its own, at most two blocks ahead of the reader, so that unpacking a compressed
// guide overlaps with parsing it while memory stays at those two blocks. A failure of the source reaches the reader
// at the point where it happened in the data.
class TReadAheadSource final : public TByteSource {
public:
    TReadAheadSource(std::unique_ptr<TByteSource> source, std::size_t blockSize);
    ~TReadAheadSource() override;

    std::size_t Read(char* buffer, std::size_t size) override;
    std::uint64_t Consumed() const override { return FConsumed; }

private:
    struct TBlock {
        std::unique_ptr<char[]> Data;
        std::size_t Size = 0;
        std::uint64_t Consumed = 0;
        std::exception_ptr Failure;
    };

    void Produce();
    // Fills block from the source; false once the source has ended or failed.
    bool Fill(TBlock& block);

    std::unique_ptr<TByteSource> FSource;
    std::size_t FBlockSize;
    TBlock FBlocks[2];
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::size_t FReady = 0;
    bool FStop = false;
    // The reader's side: the block it takes from and how much of it is handed out.
    std::size_t FReadIndex = 0;
    std::size_t FOffset = 0;
    bool FHolding = false;
    bool FEnded = false;
    std::uint64_t FConsumed = 0;
    std::thread FThread;
};

} // namespace orvex
