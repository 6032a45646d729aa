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
class ReadAheadSource final : public ByteSource {
public:
    ReadAheadSource(std::unique_ptr<ByteSource> source, std::size_t blockSize);
    ~ReadAheadSource() override;

    std::size_t read(char* buffer, std::size_t size) override;
    std::uint64_t consumed() const override { return m_consumed; }

private:
    struct Block {
        std::unique_ptr<char[]> data;
        std::size_t size = 0;
        std::uint64_t consumed = 0;
        std::exception_ptr failure;
    };

    void produce();
    // Fills block from the source; false once the source has ended or failed.
    bool fill(Block& block);

    std::unique_ptr<ByteSource> m_source;
    std::size_t m_blockSize;
    Block m_blocks[2];
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::size_t m_ready = 0;
    bool m_stop = false;
    // The reader's side: the block it takes from and how much of it is handed out.
    std::size_t m_readIndex = 0;
    std::size_t m_offset = 0;
    bool m_holding = false;
    bool m_ended = false;
    std::uint64_t m_consumed = 0;
    std::thread m_thread;
};

} // namespace orvex
