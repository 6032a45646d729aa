/*
 * A producer thread fills two blocks alternately, and read() empties them in the same order.
 * m_ready, guarded by m_mutex, counts filled blocks not yet given back, so each block belongs to
 * one side at a time and its bytes are copied without the lock. A block that is not full marks the
 * end or a failure.
 */
#include "xmltv/ReadAhead.h"

#include <algorithm>
#include <cstring>

namespace orvex {

ReadAheadSource::ReadAheadSource(std::unique_ptr<ByteSource> source, std::size_t blockSize)
    : m_source(std::move(source)), m_blockSize(blockSize)
{
    for (Block& block : m_blocks)
        block.data.reset(new char[blockSize]);
    // Started last, because produce() uses the blocks at once.
    m_thread = std::thread([this] { produce(); });
}

ReadAheadSource::~ReadAheadSource()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

bool ReadAheadSource::fill(Block& block)
{
    block.size = 0;
    try {
        while (block.size < m_blockSize) {
            const std::size_t n = m_source->read(block.data.get() + block.size, m_blockSize - block.size);
            if (n == 0)
                break;
            block.size += n;
        }
    } catch (...) {
        // An exception leaving the thread function would terminate the program, so it travels with
        // the block, behind the bytes already read.
        block.failure = std::current_exception();
    }
    // Stored per block so that consumed() follows the reader, not the producer running ahead.
    block.consumed = m_source->consumed();
    return block.size == m_blockSize && !block.failure;
}

void ReadAheadSource::produce()
{
    std::size_t index = 0;
    bool more = true;
    while (more) {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || m_ready < 2; });
            if (m_stop)
                return;
        }
        more = fill(m_blocks[index]);
        {
            std::lock_guard lock(m_mutex);
            ++m_ready;
        }
        m_changed.notify_all();
        index ^= 1;
    }
}

std::size_t ReadAheadSource::read(char* buffer, std::size_t size)
{
    std::size_t copied = 0;
    while (copied < size && !m_ended) {
        if (!m_holding) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_ready > 0; });
            // A held block still counts in m_ready, which keeps the producer from refilling it.
            m_holding = true;
            m_offset = 0;
        }
        Block& block = m_blocks[m_readIndex];
        m_consumed = block.consumed;
        const std::size_t n = std::min(size - copied, block.size - m_offset);
        std::memcpy(buffer + copied, block.data.get() + m_offset, n);
        copied += n;
        m_offset += n;
        if (m_offset < block.size)
            break;
        // The data before a failure is handed out first; the failure comes with the next read, and every read after.
        if (block.failure) {
            if (copied > 0)
                break;
            std::rethrow_exception(block.failure);
        }
        // If the source ends exactly on a block boundary, an empty block follows and ends the
        // reading.
        const bool last = block.size < m_blockSize;
        {
            std::lock_guard lock(m_mutex);
            --m_ready;
            m_holding = false;
        }
        m_changed.notify_all();
        m_readIndex ^= 1;
        m_ended = last;
        // Returning short avoids waiting for the producer when there is already data to deliver.
        if (copied > 0)
            break;
    }
    return copied;
}

} // namespace orvex
