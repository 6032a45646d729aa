/*
 * Copies programme entries into packed byte blocks on the calling thread and builds the chunk
 * documents from them on a worker thread. addEntry and handOver write records, push moves the
 * block into the bounded queue, and run takes blocks out in order for build. m_mutex guards the
 * queue, the spare blocks and the busy, stopping and failure state, while m_filling belongs to the
 * caller and needs no lock. One condition variable signals both directions, so each wait tests its
 * own predicate.
 */
#include "import/ThreadedXMLDelivery.h"

#include <stdexcept>

#include "import/PackedRecords.h"

namespace orvex {

namespace {

// A block is queued once it holds this many bytes, and at every chunk end.
constexpr std::size_t kBlockBytes = 256u << 10;
constexpr std::size_t kQueued = 4;

constexpr char kEntry = 'E';
constexpr char kChunkEnd = 'C';

void putText(std::string& out, const std::string* text)
{
    putPackedText(out, text ? std::string_view(*text) : std::string_view());
}

[[noreturn]] void blockDamaged()
{
    throw std::logic_error("an entry block of the document thread ends inside an entry");
}

} // namespace

ThreadedXMLDelivery::ThreadedXMLDelivery(bool utf8, int chunkSize, HandOver handOver)
    : EPGDelivery(chunkSize, 0), m_handOver(std::move(handOver)), m_document(utf8)
{
    // The size is tested after an entry is added, so a block overshoots the limit; the extra 64
    // KiB can take that without a reallocation.
    m_filling.reserve(kBlockBytes + kBlockBytes / 4);
    m_document.begin();
    m_thread = std::thread([this] { run(); });
}

ThreadedXMLDelivery::~ThreadedXMLDelivery()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        // Queued blocks are dropped unbuilt, so finish has to come first when they must be
        // delivered.
        m_queue.clear();
    }
    m_changed.notify_all();
    m_thread.join();
}

void ThreadedXMLDelivery::addEntry(const EPGEntry& e)
{
    // build reads these fields back in the same order and with the same widths, so both have to
    // change together.
    std::string& r = m_filling;
    r += kEntry;
    putText(r, &e.strStart);
    putText(r, &e.strStop);
    putPacked(r, e.epgChannelID);
    putPacked(r, e.eventID);
    putText(r, e.title);
    putText(r, e.event);
    putText(r, e.description);
    putPacked(r, e.charSet);
    putPacked(r, e.content);
    putPacked(r, e.icons);
    putText(r, e.iconUrl);
    putText(r, e.reviewUrl);
    // Testing only after the last field keeps an entry whole within one block.
    if (r.size() >= kBlockBytes)
        push();
}

void ThreadedXMLDelivery::handOver()
{
    m_filling += kChunkEnd;
    putPacked(m_filling, static_cast<std::uint64_t>(itemsBuffered()));
    push();
}

void ThreadedXMLDelivery::push()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_failure != nullptr || m_queue.size() < kQueued; });
    rethrowFailure();
    m_queue.push_back(std::move(m_filling));
    if (m_spare.empty()) {
        m_filling = std::string();
        m_filling.reserve(kBlockBytes + kBlockBytes / 4);
    } else {
        m_filling = std::move(m_spare.back());
        m_spare.pop_back();
    }
    lock.unlock();
    m_changed.notify_all();
}

void ThreadedXMLDelivery::waitIdle(std::unique_lock<std::mutex>& lock)
{
    // run takes a block out before building it, so an empty queue alone does not mean the work is
    // done.
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void ThreadedXMLDelivery::rethrowFailure()
{
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void ThreadedXMLDelivery::finish()
{
    if (!m_filling.empty())
        push();
    std::unique_lock lock(m_mutex);
    waitIdle(lock);
    rethrowFailure();
}

void ThreadedXMLDelivery::discardChunk()
{
    m_filling.clear();
    std::unique_lock lock(m_mutex);
    for (std::string& block : m_queue) {
        block.clear();
        m_spare.push_back(std::move(block));
    }
    m_queue.clear();
    waitIdle(lock);
    // The worker is idle and the lock is held, so the document can be started anew from this
    // thread.
    m_document.begin();
}

void ThreadedXMLDelivery::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        std::string block = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        // After a failure blocks are still taken out and recycled, only not built, so waiters are
        // not left hanging.
        const bool failed = m_failure != nullptr;
        lock.unlock();
        m_changed.notify_all();
        std::exception_ptr failure;
        if (!failed) {
            try {
                build(block);
            } catch (...) {
                // An exception leaving the thread function would end the program, so it is kept
                // for the caller.
                failure = std::current_exception();
            }
        }
        block.clear();
        lock.lock();
        if (failure)
            m_failure = failure;
        m_spare.push_back(std::move(block));
        m_busy = false;
        m_changed.notify_all();
    }
}

void ThreadedXMLDelivery::build(const std::string& block)
{
    PackedReader in(block.data(), block.size(), blockDamaged);
    while (!in.atEnd()) {
        // A document can span several blocks, so m_document keeps its state between calls until a
        // chunk end arrives.
        if (in.get<char>() == kChunkEnd) {
            const auto entries = in.get<std::uint64_t>();
            m_handOver(m_document.finish(), entries);
            m_document.begin();
            continue;
        }
        EPGEntryView e;
        e.strStart = in.getText();
        e.strStop = in.getText();
        e.epgChannelID = in.get<std::int64_t>();
        e.eventID = in.get<int>();
        e.title = in.getText();
        e.event = in.getText();
        e.description = in.getText();
        e.charSet = in.get<int>();
        e.content = in.get<int>();
        e.icons = in.get<std::uint32_t>();
        e.iconUrl = in.getText();
        e.reviewUrl = in.getText();
        m_document.append(e);
    }
}

} // namespace orvex
