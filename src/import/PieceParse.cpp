/*
 * Implements a pipeline around one queue, guarded by m_mutex and signalled through m_changed: the
 * splitting thread appends pieces, workers mark them taken and then parsed, and run removes the
 * front piece once it is parsed. That keeps file order whichever worker finishes first. The three
 * roles wait on the same condition variable, so changes are announced with notify_all. The end
 * flags are never reset, so an object serves one run.
 */
#include "import/PieceParse.h"

#include <algorithm>
#include <optional>

#include "xmltv/GuidePieces.h"
#include "xmltv/Libxml2SaxDocument.h"
#include "xmltv/XMLFileBlocks.h"

namespace orvex {

namespace {

constexpr std::size_t kMaxReadBytes = 256 * 1024;
// A document whose opening is longer, or with no programme element this far past a piece's size, is left to the
// sequential pass from there.
constexpr std::size_t kMaxOpeningBytes = 64 * 1024;
constexpr std::size_t kMaxPieceGrowth = 4u << 20;

// Collects a piece's blocks in order.
class PieceSink final : public SaxEventSink {
public:
    PieceSink(std::vector<SaxEventBlock>& blocks, const PieceParse::NewBlock& newBlock)
        : m_blocks(blocks), m_newBlock(newBlock)
    {
        block() = m_newBlock();
    }

    void finish()
    {
        // Hands over the last, partly filled block; an empty one is not passed on.
        if (block().size() > 0)
            handOver();
    }

private:
    void handOver() override
    {
        // The moved-from block is replaced at once, because the next events are packed into
        // block() again.
        m_blocks.push_back(std::move(block()));
        block() = m_newBlock();
    }

    std::vector<SaxEventBlock>& m_blocks;
    const PieceParse::NewBlock& m_newBlock;
};

} // namespace

// A worker count below 1 becomes 1: without a worker the front piece would never be parsed and run
// would wait for ever.
PieceParse::PieceParse(std::string fileName, std::uint64_t maxUnpackedBytes, MakeEngine makeEngine, NewBlock newBlock,
                       int workers, std::size_t pieceBytes)
    : m_fileName(std::move(fileName)),
      m_maxUnpackedBytes(maxUnpackedBytes),
      m_makeEngine(std::move(makeEngine)),
      m_newBlock(std::move(newBlock)),
      m_workers(std::max(workers, 1)),
      m_pieceBytes(std::max<std::size_t>(pieceBytes, 1))
{
}

PieceParse::~PieceParse()
{
    stop();
}

// The flag is set under the lock so that no waiting thread misses it, and the lock is released
// before the joins because the threads need it to finish. A worker in the middle of a piece
// completes it first. A second call, as from the destructor after run, finds no threads left.
void PieceParse::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
    m_threads.clear();
}

PieceParse::Outcome PieceParse::run(const HandOver& handOver)
{
    m_threads.emplace_back([this] { split(); });
    for (int i = 0; i < m_workers; ++i)
        m_threads.emplace_back([this] { work(); });
    Outcome outcome;
    try {
        for (;;) {
            std::unique_ptr<Piece> piece;
            {
                std::unique_lock lock(m_mutex);
                // Only the front piece counts: if the second is parsed before the first, run still
                // waits for the first. An empty queue means the end only once splitting has ended.
                m_changed.wait(lock, [this] { return m_pieces.empty() ? m_splitEnded : m_pieces.front()->parsed; });
                if (m_pieces.empty())
                    break;
                piece = std::move(m_pieces.front());
                m_pieces.pop_front();
            }
            // The removal made room, which the splitting thread may be waiting for. The piece now
            // belongs to run alone, so the hand-over needs no lock.
            m_changed.notify_all();
            // With 500 and 480 events handed over and a third piece that is not clean, the outcome
            // is 980 events and not complete; later pieces are dropped even if parsed.
            if (!piece->clean)
                break;
            outcome.events += piece->eventCount;
            outcome.textRunsCut += piece->textRunsCut;
            handOver(piece->events, piece->fileBytesRead);
            if (piece->last) {
                outcome.complete = true;
                break;
            }
        }
    } catch (...) {
        // The threads are joined before the exception leaves, so they no longer call m_makeEngine
        // or m_newBlock once the caller sees it.
        stop();
        throw;
    }
    stop();
    return outcome;
}

void PieceParse::split()
{
    try {
        cutPieces();
    } catch (...) {
        // A file that cannot be read or unpacked: the sequential pass meets the same failure where it is and
        // reports it there.
    }
    // Must run after a failure too, or run and idle workers would wait for ever.
    endSplit();
}

void PieceParse::cutPieces()
{
    XMLFileBlocks file(m_fileName, m_maxUnpackedBytes);
    std::string carry;
    bool atEnd = false;
    const std::size_t readBytes = std::clamp<std::size_t>(m_pieceBytes, 4096, kMaxReadBytes);
    // Grows carry by a full read and shrinks it to what arrived; a read of zero bytes marks the
    // end of the file.
    const auto readMore = [&] {
        const std::size_t have = carry.size();
        carry.resize(have + readBytes);
        const std::size_t n = file.read(carry.data() + have, readBytes);
        carry.resize(have + n);
        atEnd = n == 0;
    };
    std::optional<GuideOpening> opening;
    while (!(opening = findGuideOpening(carry)) && !atEnd && carry.size() < kMaxOpeningBytes)
        readMore();
    if (!opening)
        return;
    // Both texts are set before the first piece is queued and not changed afterwards, which is why
    // workers may read them without the lock.
    m_opening = carry.substr(0, opening->end);
    m_closing = "</" + opening->rootName + ">";
    bool first = true;
    for (;;) {
        // The first piece contains the opening itself, so it is never cut inside it: with a piece
        // size of 100 and an opening of 300 bytes the search starts at 300.
        const std::size_t from = first ? std::max(m_pieceBytes, opening->end) : m_pieceBytes;
        // After a failed search through 10,000 bytes the next one starts at 9,984, so a long
        // stretch is not searched again from its beginning with every read.
        std::size_t searched = from;
        std::size_t cut = std::string::npos;
        for (;;) {
            if (carry.size() > searched) {
                cut = findPieceCut(carry, searched);
                // A tag cut off at the end of what was read is looked for again once more is read.
                searched = std::max(searched, carry.size() - std::min(carry.size(), std::size_t{16}));
            }
            if (cut != std::string::npos || atEnd)
                break;
            // Gives up without queueing a last piece, so run hands over the earlier ones and
            // reports an incomplete outcome.
            if (carry.size() > m_pieceBytes + kMaxPieceGrowth)
                return;
            readMore();
        }
        auto piece = std::make_unique<Piece>();
        piece->first = first;
        if (cut == std::string::npos) {
            piece->bytes.swap(carry);
            piece->last = true;
        } else {
            piece->bytes.assign(carry, 0, cut);
            carry.erase(0, cut);
        }
        piece->fileBytesRead = file.fileBytesRead();
        // Noted before the move below, which leaves piece null.
        const bool last = piece->last;
        if (!queue(std::move(piece)) || last)
            return;
        first = false;
    }
}

bool PieceParse::queue(std::unique_ptr<Piece> piece)
{
    std::unique_lock lock(m_mutex);
    // Pieces parsed ahead of the hand-over wait in memory: a few per worker at most.
    const std::size_t inFlight = static_cast<std::size_t>(m_workers) + 2;
    // With 4 workers up to 6 pieces are queued, counting those being parsed and those waiting for
    // run.
    m_changed.wait(lock, [&] { return m_stop || m_pieces.size() < inFlight; });
    if (m_stop)
        return false;
    m_pieces.push_back(std::move(piece));
    lock.unlock();
    m_changed.notify_all();
    return true;
}

void PieceParse::endSplit()
{
    {
        std::lock_guard lock(m_mutex);
        m_splitEnded = true;
    }
    m_changed.notify_all();
}

void PieceParse::work()
{
    for (;;) {
        // The plain pointer stays valid while the piece is parsed, because run removes a piece
        // only once parsed is set.
        Piece* piece = nullptr;
        {
            std::unique_lock lock(m_mutex);
            const auto next = [this] {
                const auto it = std::find_if(m_pieces.begin(), m_pieces.end(), [](const auto& p) { return !p->taken; });
                return it == m_pieces.end() ? nullptr : it->get();
            };
            m_changed.wait(lock, [&] { return m_stop || next() || m_splitEnded; });
            piece = m_stop ? nullptr : next();
            if (!piece)
                return;
            piece->taken = true;
        }
        parse(*piece);
        {
            std::lock_guard lock(m_mutex);
            // Set under the lock after all results are written, so run sees them complete.
            piece->parsed = true;
        }
        m_changed.notify_all();
    }
}

void PieceParse::parse(Piece& piece) const
{
    try {
        PieceSink sink(piece.events, m_newBlock);
        const std::unique_ptr<Libxml2SaxDocument> engine = m_makeEngine(sink);
        // A middle piece is parsed between the guide's opening and a closing tag such as "</tv>",
        // so that it forms a whole document. The first piece brings its own opening and the last
        // its own closing.
        piece.clean = engine->parsePiece(piece.first ? std::string_view() : m_opening, piece.bytes,
                                         piece.last ? std::string_view() : m_closing);
        sink.finish();
        piece.eventCount = engine->eventsReported();
        piece.textRunsCut = engine->textRunsCut();
    } catch (...) {
        // Whatever went wrong (memory, most likely), the sequential pass reads this piece again.
        piece.clean = false;
    }
    // Frees the text now, since a parsed piece may wait a while for its turn; clear would keep the
    // memory.
    piece.bytes = std::string();
}

} // namespace orvex
