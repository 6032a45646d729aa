#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "xmltv/SaxEventBlock.h"

namespace orvex {

class Libxml2SaxDocument;

// Parses a guide in pieces on several threads: one thread reads (and unpacks) the file and cuts it before
// programme elements, the workers parse the pieces with engines of their own, and run hands the events of each
// piece over in file order. The first piece that does not parse cleanly ends the pieces: a sequential pass then
// reads the file again and reports from there (skipping the events already handed over), so what arrives is what
// one pass over the file gives, faults and their positions included.
class PieceParse {
public:
    // An engine for one piece whose handlers pack into sink.
    using MakeEngine = std::function<std::unique_ptr<Libxml2SaxDocument>(SaxEventSink& sink)>;
    // Takes one piece's events; fileBytesRead tells how far into the file the reading has come. May raise to end
    // the pieces.
    using HandOver = std::function<void(std::vector<SaxEventBlock>& events, std::uint64_t fileBytesRead)>;

    struct Outcome {
        // Every piece parsed cleanly, the last one included.
        bool complete = false;
        // The events handed over, as Libxml2SaxDocument::skipFirstEvents counts them.
        std::uint64_t events = 0;
        std::uint64_t textRunsCut = 0;
    };

    // An empty event block to fill, from the blocks already handed over and emptied where there are.
    using NewBlock = std::function<SaxEventBlock()>;

    PieceParse(std::string fileName, std::uint64_t maxUnpackedBytes, MakeEngine makeEngine, NewBlock newBlock,
               int workers, std::size_t pieceBytes);
    ~PieceParse();
    PieceParse(const PieceParse&) = delete;
    PieceParse& operator=(const PieceParse&) = delete;

    Outcome run(const HandOver& handOver);

private:
    struct Piece {
        std::string bytes;
        bool first = false;
        bool last = false;
        std::uint64_t fileBytesRead = 0;
        bool taken = false;
        bool parsed = false;
        bool clean = false;
        std::vector<SaxEventBlock> events;
        std::uint64_t eventCount = 0;
        std::uint64_t textRunsCut = 0;
    };

    void split();
    void cutPieces();
    // Queues a piece once there is room; false when the pieces were stopped.
    bool queue(std::unique_ptr<Piece> piece);
    void endSplit();
    void work();
    void parse(Piece& piece) const;
    void stop();

    std::string m_fileName;
    std::uint64_t m_maxUnpackedBytes;
    MakeEngine m_makeEngine;
    NewBlock m_newBlock;
    int m_workers;
    std::size_t m_pieceBytes;
    std::string m_opening;
    std::string m_closing;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    // The pieces read and not yet handed over, in file order.
    std::deque<std::unique_ptr<Piece>> m_pieces;
    bool m_splitEnded = false;
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};

} // namespace orvex
