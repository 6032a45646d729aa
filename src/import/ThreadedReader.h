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

namespace orvex {

// Runs a reading engine on a thread of its own while its events are handled on the calling thread: the engine's
// events are copied into blocks that pass through a short queue (so memory stays at a few blocks whatever the file's
// size), and parseXML hands them to this reader's handlers in the engine's order. Every handler is called on the
// thread that called parseXML. An exception of a handler stops the engine and leaves parseXML; one of the engine
// leaves parseXML at the point of the events where it happened.
class TThreadedReader final : public TAbstractSaxXMLDocument {
public:
    // Takes over engine's handlers, file name and settings; the engine's own handlers then copy its events. Every
    // handler of the reader interface must be taken over here, or the engine would call it on its own thread.
    explicit TThreadedReader(std::unique_ptr<TAbstractSaxXMLDocument> engine);
    ~TThreadedReader() override;

    std::string GetEngineName() const override { return FEngine->GetEngineName(); }
    void parseXML() override;

private:
    struct TBlock {
        std::string Events;
        bool Last = false;
        std::exception_ptr Failure;
    };

    void Record();
    void Produce();
    // Queues the block being filled; waits while the queue is full. Raises TStopped when the reader stopped.
    void Push(bool last, std::exception_ptr failure = nullptr);
    void Dispatch(const std::string& events);
    void Stop();

    std::unique_ptr<TAbstractSaxXMLDocument> FEngine;
    TSaxAttributes FAttributes;
    std::string FFilling;
    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<TBlock> FQueue;
    // Emptied blocks kept for the next ones: a fresh large buffer costs a page fault for every page it touches.
    std::vector<std::string> FSpare;
    bool FStopped = false;
    std::thread FThread;
};

} // namespace orvex
