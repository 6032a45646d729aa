/*
 * Parses on a second thread and replays the events on the caller's. record() sets the engine up to
 * pack the wanted events into m_filling; produce() then runs on the new thread, where it tries to
 * read the file in pieces and otherwise lets the engine parse it in one pass. Blocks of packed
 * events pass through a bounded queue to parseXML(), which unpacks them in dispatch() and calls
 * the handlers. Queue, spare blocks and stop flag are shared under m_mutex, and m_changed serves
 * both the wait for room and the wait for a block.
 */
#include "import/ThreadedReader.h"

#include <algorithm>
#include <stdexcept>

#include "import/PackedRecords.h"
#include "import/PieceParse.h"
#include "platform/Platform.h"
#include "xmltv/Libxml2SaxDocument.h"

namespace orvex {

namespace {

// The queue holds at most kQueued blocks of about SaxEventSink::kBlockBytes each.
constexpr std::size_t kQueued = 4;
constexpr std::size_t kBlockCapacity = SaxEventSink::kBlockBytes + SaxEventSink::kBlockBytes / 4;

// The reader interface as this class knows it: a new handler or setting there must be taken over in the constructor
// and in Record, or the engine would call it on its own thread.
static_assert(sizeof(AbstractSaxXMLDocument) ==
                  sizeof(void*) + sizeof(std::string) + 13 * sizeof(std::function<void()>) + sizeof(std::uint64_t),
              "ThreadedReader must take over every member of AbstractSaxXMLDocument");

// Ends the engine's pass once the reader has stopped.
struct Stopped {};

using namespace saxevent;

[[noreturn]] void blockDamaged()
{
    throw std::logic_error("an event block of the threaded reader ends inside an event");
}

// Sets engine's handlers to pack into sink the events that wanted's handlers take: only those are built, as an
// engine builds only the events it has handlers for.
void packWantedEvents(AbstractSaxXMLDocument& e, const AbstractSaxXMLDocument& wanted, SaxEventSink& sink)
{
    const auto full = [&sink] { sink.eventDone(); };
    // Each handler is assigned, null included, because the constructor moved the engine's old ones
    // out and a moved-from std::function has unspecified content. wanted is only read during this
    // call, while the new handlers refer to sink, which must outlive the parse.
    e.m_onParseProcessingInstruction = nullptr;
    if (wanted.m_onParseProcessingInstruction)
        e.m_onParseProcessingInstruction = [&sink, full](AbstractSaxXMLDocument&, std::string_view target,
                                                         std::string_view data) {
            SaxEventWriter out(sink.block(), kInstruction,
                               SaxEventWriter::textSize(target) + SaxEventWriter::textSize(data));
            out.putText(target);
            out.putText(data);
            full();
        };
    const auto notify = [&sink, full](char kind) {
        return [&sink, full, kind](AbstractSaxXMLDocument&) {
            SaxEventWriter(sink.block(), kind, 0);
            full();
        };
    };
    e.m_onParseStartDocument = wanted.m_onParseStartDocument ? ParseNotifyEvent(notify(kStartDocument)) : nullptr;
    e.m_onParseEndDocument = wanted.m_onParseEndDocument ? ParseNotifyEvent(notify(kEndDocument)) : nullptr;
    e.m_onParseStartElement = nullptr;
    if (wanted.m_onParseStartElement)
        e.m_onParseStartElement = [&sink, full](AbstractSaxXMLDocument&, std::string_view name,
                                                const SaxAttributes& attributes) {
            // Adds up what is put below: the name, a 4-byte count, then a name and a value for
            // each attribute. dispatch() reads them back in the same order.
            std::size_t size = SaxEventWriter::textSize(name) + sizeof(std::uint32_t);
            for (std::size_t i = 0; i < attributes.count(); ++i)
                size += SaxEventWriter::textSize(attributes.name(i)) +
                        SaxEventWriter::textSize(attributes.valueFromIndex(i));
            SaxEventWriter out(sink.block(), kStart, size);
            out.putText(name);
            out.put(static_cast<std::uint32_t>(attributes.count()));
            for (std::size_t i = 0; i < attributes.count(); ++i) {
                out.putText(attributes.name(i));
                out.putText(attributes.valueFromIndex(i));
            }
            full();
        };
    e.m_onParseEndElement = nullptr;
    if (wanted.m_onParseEndElement)
        e.m_onParseEndElement = [&sink, full](AbstractSaxXMLDocument&, std::string_view name) {
            SaxEventWriter(sink.block(), kEnd, SaxEventWriter::textSize(name)).putText(name);
            full();
        };
    const auto text = [&sink, full](char kind) {
        return [&sink, full, kind](AbstractSaxXMLDocument&, std::string_view value) {
            SaxEventWriter(sink.block(), kind, SaxEventWriter::textSize(value)).putText(value);
            full();
        };
    };
    e.m_onParseText = wanted.m_onParseText ? ParseTextEvent(text(kText)) : nullptr;
    e.m_onParseComment = wanted.m_onParseComment ? ParseTextEvent(text(kComment)) : nullptr;
    e.m_onParseCData = wanted.m_onParseCData ? ParseTextEvent(text(kCData)) : nullptr;
    const auto fault = [&sink, full](char level) {
        return [&sink, full, level](std::int64_t line, std::int64_t col, const std::string& message) {
            SaxEventWriter out(sink.block(), kFault, 1 + 2 * sizeof(std::int64_t) + SaxEventWriter::textSize(message));
            out.put(level);
            out.put(line);
            out.put(col);
            out.putText(message);
            full();
        };
    };
    e.m_onWarning = wanted.m_onWarning ? ErrorEvent(fault('w')) : nullptr;
    e.m_onError = wanted.m_onError ? ErrorEvent(fault('e')) : nullptr;
    e.m_onFatalError = wanted.m_onFatalError ? ErrorEvent(fault('f')) : nullptr;
    const auto count = [&sink, full](char kind) {
        return [&sink, full, kind](std::uint64_t value) {
            SaxEventWriter(sink.block(), kind, sizeof(std::uint64_t)).put(value);
            full();
        };
    };
    e.m_onTextRunsCut = nullptr;
    if (wanted.m_onTextRunsCut)
        e.m_onTextRunsCut = count(kTextRunsCut);
    e.m_onBytesRead = nullptr;
    if (wanted.m_onBytesRead)
        e.m_onBytesRead = count(kBytes);
}

} // namespace

// Gives 2 for 4 cores, 3 for 5 and 4 from 6 up. hardware_concurrency() returns 0 when the number
// is unknown; the test for 4 covers that and keeps the unsigned cores - 2 from wrapping.
int defaultPieceWorkers()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores >= 4 ? static_cast<int>(std::min(4u, cores - 2)) : 0;
}

// From here on, handlers, file name and limit are to be set on this reader; record() passes them
// on at the start of a parse.
ThreadedReader::ThreadedReader(std::unique_ptr<AbstractSaxXMLDocument> engine) : m_engine(std::move(engine))
{
    AbstractSaxXMLDocument& e = *m_engine;
    m_fileName = e.m_fileName;
    m_onParseProcessingInstruction = std::move(e.m_onParseProcessingInstruction);
    m_onParseStartDocument = std::move(e.m_onParseStartDocument);
    m_onParseEndDocument = std::move(e.m_onParseEndDocument);
    m_onParseStartElement = std::move(e.m_onParseStartElement);
    m_onParseEndElement = std::move(e.m_onParseEndElement);
    m_onParseText = std::move(e.m_onParseText);
    m_onParseComment = std::move(e.m_onParseComment);
    m_onParseCData = std::move(e.m_onParseCData);
    m_onFatalError = std::move(e.m_onFatalError);
    m_onError = std::move(e.m_onError);
    m_onWarning = std::move(e.m_onWarning);
    m_onBytesRead = std::move(e.m_onBytesRead);
    m_onTextRunsCut = std::move(e.m_onTextRunsCut);
    m_maxUnpackedBytes = e.m_maxUnpackedBytes;
}

ThreadedReader::~ThreadedReader()
{
    // Destroying a std::thread that is still joinable ends the program, and the thread uses this
    // object's members.
    stop();
}

// Wakes an engine that waits for room, then waits for its thread to finish. The engine notices
// m_stopped only in enqueue(), so it runs on until it next hands over a block. The mutex is
// released before the join, because enqueue() needs it to get out. A second call finds nothing
// left to join.
void ThreadedReader::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_queue.clear();
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void ThreadedReader::record()
{
    m_engine->m_fileName = m_fileName;
    m_engine->m_maxUnpackedBytes = m_maxUnpackedBytes;
    packWantedEvents(*m_engine, *this, m_filling);
    m_engine->packEventsInto(m_filling);
}

void ThreadedReader::enqueue(Block block)
{
    std::unique_lock lock(m_mutex);
    // This wait bounds the memory: with 4 blocks queued, the engine pauses until parseXML() takes
    // one. A stop ends the wait as well, and the exception then unwinds the engine's pass.
    m_changed.wait(lock, [this] { return m_stopped || m_queue.size() < kQueued; });
    if (m_stopped)
        throw Stopped();
    m_queue.push_back(std::move(block));
    lock.unlock();
    m_changed.notify_all();
}

SaxEventBlock ThreadedReader::spareBlock()
{
    {
        std::lock_guard lock(m_mutex);
        if (!m_spare.empty()) {
            SaxEventBlock block = std::move(m_spare.back());
            m_spare.pop_back();
            return block;
        }
    }
    SaxEventBlock block;
    block.reserve(kBlockCapacity);
    return block;
}

void ThreadedReader::push(bool last, std::exception_ptr failure)
{
    SaxEventBlock& filling = m_filling.block();
    // A text still open at the end was never complete: the engine stopped inside it.
    if (last && filling.textOpen())
        filling.closeText(false);
    // A failure travels with the last events packed before it, so the handlers get those first.
    // The moved-from block is then replaced, as m_filling needs an empty one for the next event or
    // the next parse.
    enqueue({std::move(filling), last, std::move(failure)});
    filling = spareBlock();
}

// parseXML() waits until a block marked last arrives, so one is queued on success and on failure
// alike; after Stopped none is sent, as nobody takes blocks any more. The engine's failure is
// carried as an exception_ptr because an exception that leaves a thread's function ends the
// program.
void ThreadedReader::produce()
{
    std::exception_ptr failure;
    try {
        if (!readInPieces())
            m_engine->parseXML();
    } catch (const Stopped&) {
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        push(true, failure);
    } catch (const Stopped&) {
    }
}

bool ThreadedReader::readInPieces()
{
    auto* const engine = dynamic_cast<Libxml2SaxDocument*>(m_engine.get());
    // A pipe cannot be read a second time, which a piece with a fault needs.
    if (!engine || m_pieceWorkers < 2 || !platform::fileExists(m_fileName))
        return false;
    const auto makeEngine = [this, engine](SaxEventSink& sink) {
        std::unique_ptr<Libxml2SaxDocument> piece = engine->sibling();
        packWantedEvents(*piece, *this, sink);
        // The end of the document, faults, progress and cut runs are told once for the whole file, by this reader.
        piece->m_onParseEndDocument = nullptr;
        piece->m_onFatalError = piece->m_onError = piece->m_onWarning = nullptr;
        piece->m_onBytesRead = nullptr;
        piece->m_onTextRunsCut = nullptr;
        piece->packEventsInto(sink);
        return piece;
    };
    PieceParse pieces(
        m_fileName, m_maxUnpackedBytes, makeEngine, [this] { return spareBlock(); }, m_pieceWorkers, m_pieceBytes);
    const PieceParse::Outcome outcome =
        pieces.run([this](std::vector<SaxEventBlock>& events, std::uint64_t fileBytesRead) {
            if (m_onBytesRead) {
                // The progress event goes behind the piece's last event; a piece without events
                // gets a block just for it.
                if (events.empty())
                    events.push_back(spareBlock());
                SaxEventWriter(events.back(), kBytes, sizeof fileBytesRead).put(fileBytesRead);
            }
            for (SaxEventBlock& block : events)
                enqueue({std::move(block), false, nullptr});
        });
    if (!outcome.complete) {
        // Some events may have reached the handlers already. The engine now reads the file itself
        // and leaves out that many: after 1000 events handed over, the next one told is the
        // 1001st.
        engine->skipFirstEvents(outcome.events);
        return false;
    }
    // These closing events stay in m_filling, which produce() queues as the last block.
    SaxEventBlock& filling = m_filling.block();
    if (outcome.textRunsCut > 0 && m_onTextRunsCut)
        SaxEventWriter(filling, kTextRunsCut, sizeof outcome.textRunsCut).put(outcome.textRunsCut);
    if (m_onParseEndDocument)
        SaxEventWriter(filling, kEndDocument, 0);
    return true;
}

void ThreadedReader::parseXML()
{
    // Done before the thread starts, because the engine and m_filling belong to that thread until
    // it is joined.
    record();
    m_stopped = false;
    m_filling.block().reserve(kBlockCapacity);
    m_thread = std::thread([this] { produce(); });
    try {
        for (;;) {
            Block block;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return !m_queue.empty(); });
                block = std::move(m_queue.front());
                m_queue.pop_front();
            }
            m_changed.notify_all();
            // Runs without the lock, so the engine can queue more blocks while the handlers work.
            // A failure is raised only after the events that came before it.
            dispatch(block.events);
            if (block.failure)
                std::rethrow_exception(block.failure);
            if (block.last)
                break;
            // clear() keeps the buffer for spareBlock() to give out again. The limit of 6 matches
            // 4 queued blocks, one being filled and one being handled; a block beyond it is freed.
            block.events.clear();
            std::lock_guard lock(m_mutex);
            if (m_spare.size() < kQueued + 2)
                m_spare.push_back(std::move(block.events));
        }
    } catch (...) {
        // The thread still uses the engine and this reader, so it has to end before the exception
        // leaves.
        stop();
        throw;
    }
    m_thread.join();
}

// Calls the handlers without testing them for null: it counts on only events with a handler being
// packed, so none may be removed during a parse. The texts point into the block, which parseXML()
// clears afterwards, so a handler that keeps one must copy it.
void ThreadedReader::dispatch(const SaxEventBlock& events)
{
    PackedReader in(events.data(), events.size(), blockDamaged);
    while (!in.atEnd()) {
        switch (in.get<char>()) {
        case kStart: {
            const std::string_view name = in.getText();
            const auto count = in.get<std::uint32_t>();
            m_attributes.clear();
            for (std::uint32_t i = 0; i < count; ++i) {
                // Read in a statement of its own: C++ does not fix the order in which arguments
                // are evaluated, and the name was packed before the value. The same holds for an
                // instruction's target below.
                const std::string_view attribute = in.getText();
                m_attributes.add(attribute, in.getText());
            }
            m_onParseStartElement(*this, name, m_attributes);
            break;
        }
        case kEnd: m_onParseEndElement(*this, in.getText()); break;
        case kText: m_onParseText(*this, in.getText()); break;
        case kComment: m_onParseComment(*this, in.getText()); break;
        case kCData: m_onParseCData(*this, in.getText()); break;
        case kInstruction: {
            const std::string_view target = in.getText();
            m_onParseProcessingInstruction(*this, target, in.getText());
            break;
        }
        case kStartDocument: m_onParseStartDocument(*this); break;
        case kEndDocument: m_onParseEndDocument(*this); break;
        case kBytes: m_onBytesRead(in.get<std::uint64_t>()); break;
        case kTextRunsCut: m_onTextRunsCut(in.get<std::uint64_t>()); break;
        case kFault: {
            const char level = in.get<char>();
            const auto line = in.get<std::int64_t>();
            const auto col = in.get<std::int64_t>();
            const std::string message(in.getText());
            (level == 'w' ? m_onWarning : level == 'e' ? m_onError : m_onFatalError)(line, col, message);
            break;
        }
        default: return;
        }
    }
}

} // namespace orvex
