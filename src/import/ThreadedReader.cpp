#include "import/ThreadedReader.h"

#include <cstring>
#include <stdexcept>

#include "import/PackedRecords.h"

namespace orvex {

namespace {

// A block goes to the queue once it holds this many bytes of events; the queue holds at most kQueued blocks.
constexpr std::size_t kBlockBytes = 128 * 1024;
constexpr std::size_t kQueued = 4;

// The reader interface as this class knows it: a new handler or setting there must be taken over in the constructor
// and in Record, or the engine would call it on its own thread.
static_assert(sizeof(TAbstractSaxXMLDocument) ==
                  sizeof(void*) + sizeof(std::string) + 13 * sizeof(std::function<void()>) + sizeof(std::uint64_t),
              "TThreadedReader must take over every member of TAbstractSaxXMLDocument");

// Ends the engine's pass once the reader has stopped.
struct TStopped {};

constexpr char kStart = 'S';
constexpr char kEnd = 'E';
constexpr char kText = 'T';
constexpr char kInstruction = 'P';
constexpr char kBytes = 'B';
constexpr char kFault = 'F';
constexpr char kStartDocument = 'D';
constexpr char kEndDocument = 'd';
constexpr char kComment = 'C';
constexpr char kCData = 'c';
constexpr char kTextRunsCut = 'X';

// Writes one event at the end of a block with a single growth of it: the kind, then values and texts in order.
class TEventWriter {
public:
    static std::size_t TextSize(std::string_view text) { return sizeof(std::uint32_t) + text.size(); }

    TEventWriter(std::string& block, char kind, std::size_t size)
    {
        const std::size_t at = block.size();
        block.resize(at + 1 + size);
        m_at = block.data() + at;
        *m_at++ = kind;
    }

    template <class T> void put(T value)
    {
        std::memcpy(m_at, &value, sizeof(T));
        m_at += sizeof(T);
    }

    void putText(std::string_view text)
    {
        put(static_cast<std::uint32_t>(text.size()));
        std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }

private:
    char* m_at = nullptr;
};

[[noreturn]] void BlockDamaged()
{
    throw std::logic_error("an event block of the threaded reader ends inside an event");
}

} // namespace

TThreadedReader::TThreadedReader(std::unique_ptr<TAbstractSaxXMLDocument> engine) : FEngine(std::move(engine))
{
    TAbstractSaxXMLDocument& e = *FEngine;
    FileName = e.FileName;
    OnParseProcessingInstruction = std::move(e.OnParseProcessingInstruction);
    OnParseStartDocument = std::move(e.OnParseStartDocument);
    OnParseEndDocument = std::move(e.OnParseEndDocument);
    OnParseStartElement = std::move(e.OnParseStartElement);
    OnParseEndElement = std::move(e.OnParseEndElement);
    OnParseText = std::move(e.OnParseText);
    OnParseComment = std::move(e.OnParseComment);
    OnParseCData = std::move(e.OnParseCData);
    OnFatalError = std::move(e.OnFatalError);
    OnError = std::move(e.OnError);
    OnWarning = std::move(e.OnWarning);
    OnBytesRead = std::move(e.OnBytesRead);
    OnTextRunsCut = std::move(e.OnTextRunsCut);
    MaxUnpackedBytes = e.MaxUnpackedBytes;
}

TThreadedReader::~TThreadedReader()
{
    Stop();
}

void TThreadedReader::Stop()
{
    {
        std::lock_guard lock(FMutex);
        FStopped = true;
        FQueue.clear();
    }
    FChanged.notify_all();
    if (FThread.joinable())
        FThread.join();
}

void TThreadedReader::Record()
{
    TAbstractSaxXMLDocument& e = *FEngine;
    // Only the events this reader's handlers take are built, as an engine builds only those.
    const auto full = [this] {
        if (FFilling.size() >= kBlockBytes)
            Push(false);
    };
    e.FileName = FileName;
    e.MaxUnpackedBytes = MaxUnpackedBytes;
    e.OnParseProcessingInstruction = nullptr;
    if (OnParseProcessingInstruction)
        e.OnParseProcessingInstruction = [this, full](TAbstractSaxXMLDocument&, std::string_view target,
                                                      std::string_view data) {
            FFilling += kInstruction;
            PutPackedText(FFilling, target);
            PutPackedText(FFilling, data);
            full();
        };
    const auto notify = [this, full](char kind) {
        return [this, full, kind](TAbstractSaxXMLDocument&) {
            FFilling += kind;
            full();
        };
    };
    e.OnParseStartDocument = OnParseStartDocument ? TParseNotifyEvent(notify(kStartDocument)) : nullptr;
    e.OnParseEndDocument = OnParseEndDocument ? TParseNotifyEvent(notify(kEndDocument)) : nullptr;
    e.OnParseStartElement = nullptr;
    if (OnParseStartElement)
        e.OnParseStartElement = [this, full](TAbstractSaxXMLDocument&, std::string_view name,
                                             const TSaxAttributes& attributes) {
            std::size_t size = TEventWriter::TextSize(name) + sizeof(std::uint32_t);
            for (std::size_t i = 0; i < attributes.Count(); ++i)
                size +=
                    TEventWriter::TextSize(attributes.Name(i)) + TEventWriter::TextSize(attributes.ValueFromIndex(i));
            TEventWriter out(FFilling, kStart, size);
            out.putText(name);
            out.put(static_cast<std::uint32_t>(attributes.Count()));
            for (std::size_t i = 0; i < attributes.Count(); ++i) {
                out.putText(attributes.Name(i));
                out.putText(attributes.ValueFromIndex(i));
            }
            full();
        };
    e.OnParseEndElement = nullptr;
    if (OnParseEndElement)
        e.OnParseEndElement = [this, full](TAbstractSaxXMLDocument&, std::string_view name) {
            TEventWriter(FFilling, kEnd, TEventWriter::TextSize(name)).putText(name);
            full();
        };
    const auto text = [this, full](char kind) {
        return [this, full, kind](TAbstractSaxXMLDocument&, std::string_view value) {
            TEventWriter(FFilling, kind, TEventWriter::TextSize(value)).putText(value);
            full();
        };
    };
    e.OnParseText = OnParseText ? TParseTextEvent(text(kText)) : nullptr;
    e.OnParseComment = OnParseComment ? TParseTextEvent(text(kComment)) : nullptr;
    e.OnParseCData = OnParseCData ? TParseTextEvent(text(kCData)) : nullptr;
    const auto fault = [this, full](char level) {
        return [this, full, level](std::int64_t line, std::int64_t col, const std::string& message) {
            FFilling += kFault;
            FFilling += level;
            PutPacked(FFilling, line);
            PutPacked(FFilling, col);
            PutPackedText(FFilling, message);
            full();
        };
    };
    e.OnWarning = OnWarning ? TErrorEvent(fault('w')) : nullptr;
    e.OnError = OnError ? TErrorEvent(fault('e')) : nullptr;
    e.OnFatalError = OnFatalError ? TErrorEvent(fault('f')) : nullptr;
    e.OnTextRunsCut = nullptr;
    if (OnTextRunsCut)
        e.OnTextRunsCut = [this, full](std::uint64_t runs) {
            FFilling += kTextRunsCut;
            PutPacked(FFilling, runs);
            full();
        };
    e.OnBytesRead = nullptr;
    if (OnBytesRead)
        e.OnBytesRead = [this, full](std::uint64_t bytesRead) {
            FFilling += kBytes;
            PutPacked(FFilling, bytesRead);
            full();
        };
}

void TThreadedReader::Push(bool last, std::exception_ptr failure)
{
    std::unique_lock lock(FMutex);
    FChanged.wait(lock, [this] { return FStopped || FQueue.size() < kQueued; });
    if (FStopped)
        throw TStopped();
    FQueue.push_back({std::move(FFilling), last, std::move(failure)});
    if (FSpare.empty()) {
        FFilling = std::string();
        FFilling.reserve(kBlockBytes + kBlockBytes / 4);
    } else {
        FFilling = std::move(FSpare.back());
        FSpare.pop_back();
    }
    lock.unlock();
    FChanged.notify_all();
}

void TThreadedReader::Produce()
{
    std::exception_ptr failure;
    try {
        FEngine->parseXML();
    } catch (const TStopped&) {
        return;
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        Push(true, failure);
    } catch (const TStopped&) {
    }
}

void TThreadedReader::parseXML()
{
    Record();
    FStopped = false;
    FFilling.reserve(kBlockBytes + kBlockBytes / 4);
    FThread = std::thread([this] { Produce(); });
    try {
        for (;;) {
            TBlock block;
            {
                std::unique_lock lock(FMutex);
                FChanged.wait(lock, [this] { return !FQueue.empty(); });
                block = std::move(FQueue.front());
                FQueue.pop_front();
            }
            FChanged.notify_all();
            Dispatch(block.Events);
            if (block.Failure)
                std::rethrow_exception(block.Failure);
            if (block.Last)
                break;
            block.Events.clear();
            std::lock_guard lock(FMutex);
            FSpare.push_back(std::move(block.Events));
        }
    } catch (...) {
        Stop();
        throw;
    }
    FThread.join();
}

void TThreadedReader::Dispatch(const std::string& events)
{
    TPackedReader in(events.data(), events.size(), BlockDamaged);
    while (!in.atEnd()) {
        switch (in.get<char>()) {
        case kStart: {
            const std::string_view name = in.getText();
            const auto count = in.get<std::uint32_t>();
            FAttributes.Clear();
            for (std::uint32_t i = 0; i < count; ++i) {
                const std::string_view attribute = in.getText();
                FAttributes.Add(attribute, in.getText());
            }
            OnParseStartElement(*this, name, FAttributes);
            break;
        }
        case kEnd: OnParseEndElement(*this, in.getText()); break;
        case kText: OnParseText(*this, in.getText()); break;
        case kComment: OnParseComment(*this, in.getText()); break;
        case kCData: OnParseCData(*this, in.getText()); break;
        case kInstruction: {
            const std::string_view target = in.getText();
            OnParseProcessingInstruction(*this, target, in.getText());
            break;
        }
        case kStartDocument: OnParseStartDocument(*this); break;
        case kEndDocument: OnParseEndDocument(*this); break;
        case kBytes: OnBytesRead(in.get<std::uint64_t>()); break;
        case kTextRunsCut: OnTextRunsCut(in.get<std::uint64_t>()); break;
        case kFault: {
            const char level = in.get<char>();
            const auto line = in.get<std::int64_t>();
            const auto col = in.get<std::int64_t>();
            const std::string message(in.getText());
            (level == 'w' ? OnWarning : level == 'e' ? OnError : OnFatalError)(line, col, message);
            break;
        }
        default: return;
        }
    }
}

} // namespace orvex
