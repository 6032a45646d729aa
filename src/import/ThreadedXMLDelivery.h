#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "import/EPGDelivery.h"
#include "import/EPGDocument.h"

namespace orvex {

// Ways 1 and 2 while the programmes are only staged: the entries are copied into blocks that a thread of its own
// turns into the chunks' epg documents, so that building and storing them overlaps with reading the next
// programmes. A short queue between the two keeps memory at a few blocks whatever the file's size.
// handOver receives every finished document (UTF-8 bytes) with the number of its programmes, on that thread, in
// the order of the chunks. What it raises is raised again on the calling thread by a later call of addEntry,
// flushChunk or finish; after that every such call raises it.
class ThreadedXMLDelivery final : public EPGDelivery {
public:
    using HandOver = std::function<void(std::string& document, std::uint64_t entries)>;

    ThreadedXMLDelivery(bool utf8, int chunkSize, HandOver handOver);
    ~ThreadedXMLDelivery() override;
    ThreadedXMLDelivery(const ThreadedXMLDelivery&) = delete;
    ThreadedXMLDelivery& operator=(const ThreadedXMLDelivery&) = delete;

    void beginChunk() override {}
    // Waits until every chunk ended so far has been handed over.
    void finish() override;

protected:
    // Waits for the block being built into documents, then drops every entry still queued, those of ended chunks
    // too: the programmes of a released file are not delivered.
    void discardChunk() override;
    void addEntry(const EPGEntry& entry) override;
    void handOver() override;

private:
    // Queues the block being filled; waits while the queue is full.
    void push();
    // Waits until the queue is empty and no block is being turned into documents.
    void waitIdle(std::unique_lock<std::mutex>& lock);
    void rethrowFailure();
    void run();
    void build(const std::string& block);

    HandOver m_handOver;
    std::string m_filling;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_queue;
    // Emptied blocks kept for the next ones, so that their memory is not touched for the first time again.
    std::vector<std::string> m_spare;
    bool m_busy = false;
    bool m_stopping = false;
    std::exception_ptr m_failure;
    // Touched by the thread alone while it works, by the others only while it is idle.
    EPGDocument m_document;
    std::thread m_thread;
};

} // namespace orvex
