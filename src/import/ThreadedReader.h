#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "xmltv/SaxDocument.h"
#include "xmltv/SaxEventBlock.h"

namespace orvex {

// The parser threads worth using for one file on this machine: up to four, leaving two cores to the formatting and
// the reading; 0 when there are not enough.
int defaultPieceWorkers();

// Runs a reading engine on a thread of its own while its events are handled on the calling thread: the engine's
// events are copied into blocks that pass through a short queue (so memory stays at a few blocks whatever the file's
// size), and parseXML hands them to this reader's handlers in the engine's order. Every handler is called on the
// thread that called parseXML. An exception of a handler stops the engine and leaves parseXML; one of the engine
// leaves parseXML at the point of the events where it happened.
class ThreadedReader final : public AbstractSaxXMLDocument {
public:
    // Takes over engine's handlers, file name and settings; the engine's own handlers then copy its events. Every
    // handler of the reader interface must be taken over here, or the engine would call it on its own thread.
    explicit ThreadedReader(std::unique_ptr<AbstractSaxXMLDocument> engine);
    ~ThreadedReader() override;

    std::string getEngineName() const override { return m_engine->getEngineName(); }
    void parseXML() override;
    // The libxml2 engine reads a regular file, plain or compressed, in pieces of about pieceBytes on workers threads
    // (fewer than two: in one pass; a pipe is always read in one pass); by default on defaultPieceWorkers threads.
    void readInPieces(int workers, std::size_t pieceBytes)
    {
        m_pieceWorkers = workers;
        m_pieceBytes = pieceBytes;
    }

private:
    struct Block {
        SaxEventBlock events;
        bool last = false;
        std::exception_ptr failure;
    };

    // The block being filled, by this reader's handlers or by an engine that packs its events itself. It is
    // touched for every event on the engine's thread, so it shares no cache line with what the other thread writes.
    class alignas(64) Filling final : public SaxEventSink {
    public:
        explicit Filling(ThreadedReader& reader) : m_reader(reader) {}

    private:
        void handOver() override { m_reader.push(false); }

        ThreadedReader& m_reader;
    };

    void record();
    void produce();
    // Hands the engine's events over piece by piece; false when the engine is to read the file (on from the
    // events already handed over).
    bool readInPieces();
    // Queues a block; waits while the queue is full. Raises Stopped when the reader stopped.
    void enqueue(Block block);
    // Queues the block being filled.
    void push(bool last, std::exception_ptr failure = nullptr);
    // An emptied block, or a new one.
    SaxEventBlock spareBlock();
    void dispatch(const SaxEventBlock& events);
    void stop();

    std::unique_ptr<AbstractSaxXMLDocument> m_engine;
    SaxAttributes m_attributes;
    Filling m_filling{*this};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Block> m_queue;
    // Emptied blocks kept for the next ones: a fresh large buffer costs a page fault for every page it touches.
    std::vector<SaxEventBlock> m_spare;
    bool m_stopped = false;
    int m_pieceWorkers = defaultPieceWorkers();
    // Small pieces keep what waits between the threads small; their opening costs the parser next to nothing.
    std::size_t m_pieceBytes = 64 * 1024;
    std::thread m_thread;
};

} // namespace orvex
