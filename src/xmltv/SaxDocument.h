#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Jobs.h"

namespace orvex {

class AbstractSaxXMLDocument;
class SaxEventSink;

// The longest text run an engine delivers: far above any real description, so that a hostile file cannot make the
// readers hold gigabytes of text. A longer run is cut (and counted, OnTextRunsCut); a run of white space alone is
// never kept beyond a few bytes.
inline constexpr std::size_t kMaxTextRunBytes = std::size_t{1} << 20;
inline constexpr std::uint64_t kDefaultMaxUnpackedBytes = std::uint64_t{8} << 30;

// The attributes of one start tag, in document order, as views into the engine's buffers. Valid only during the
// start-element call: a consumer that keeps a value copies it.
class SaxAttributes {
public:
    struct Attribute {
        std::string_view name;
        std::string_view value;
    };

    std::size_t count() const { return m_items.size(); }
    std::string_view name(std::size_t i) const { return m_items[i].name; }
    std::string_view valueFromIndex(std::size_t i) const { return m_items[i].value; }
    // The line name "=" value of attribute i.
    std::string strings(std::size_t i) const;
    // The value of the first attribute whose name matches ignoring case; "" when there is none.
    std::string_view values(std::string_view name) const;

    void clear() { m_items.clear(); }
    void add(std::string_view name, std::string_view value) { m_items.push_back({name, value}); }

private:
    std::vector<Attribute> m_items;
};

using ParseNotifyEvent = std::function<void(AbstractSaxXMLDocument& sender)>;
using ParseProcessingInstructionEvent =
    std::function<void(AbstractSaxXMLDocument& sender, std::string_view target, std::string_view data)>;
using ParseStartElementEvent =
    std::function<void(AbstractSaxXMLDocument& sender, std::string_view name, const SaxAttributes& attributes)>;
using ParseEndElementEvent = std::function<void(AbstractSaxXMLDocument& sender, std::string_view name)>;
using ParseTextEvent = std::function<void(AbstractSaxXMLDocument& sender, std::string_view str)>;
using ErrorEvent = std::function<void(std::int64_t lineNr, std::int64_t colNr, const std::string& errMsg)>;

// One pass over one XMLTV file as a stream of events, delivered synchronously inside parseXML on the calling thread.
// Set the wanted handlers and FileName, then call parseXML once; an unset handler means the event is not built.
// Element names, attribute values and text arrive in UTF-8 with character and predefined entity references replaced;
// the character content of an element arrives as one text event. An exception raised by a handler propagates out of
// parseXML. A file that cannot be opened raises OrvexException before any element event.
class AbstractSaxXMLDocument {
public:
    std::string m_fileName;
    ParseProcessingInstructionEvent m_onParseProcessingInstruction;
    ParseNotifyEvent m_onParseStartDocument;
    ParseNotifyEvent m_onParseEndDocument;
    ParseStartElementEvent m_onParseStartElement;
    ParseEndElementEvent m_onParseEndElement;
    ParseTextEvent m_onParseText;
    ParseTextEvent m_onParseComment;
    ParseTextEvent m_onParseCData;
    ErrorEvent m_onFatalError;
    ErrorEvent m_onError;
    ErrorEvent m_onWarning;
    // After each block taken from the file: the bytes of the file read so far (the loading engine: once, the size).
    std::function<void(std::uint64_t bytesRead)> m_onBytesRead;
    // At the end of a parse that cut text runs to kMaxTextRunBytes (also when a fault ended it): how many it cut.
    std::function<void(std::uint64_t runs)> m_onTextRunsCut;
    // The most bytes a compressed file may unpack to; past it the parse ends with a fatal error,
    // UnpackedSizeError.
    std::uint64_t m_maxUnpackedBytes = kDefaultMaxUnpackedBytes;

    AbstractSaxXMLDocument() = default;
    AbstractSaxXMLDocument(const AbstractSaxXMLDocument&) = delete;
    AbstractSaxXMLDocument& operator=(const AbstractSaxXMLDocument&) = delete;
    virtual ~AbstractSaxXMLDocument() = default;

    virtual std::string getEngineName() const = 0;
    virtual void parseXML() = 0;
    // Lets the engine pack its element and text events into sink itself instead of calling those handlers, which
    // stay set (to pack the same events) for what it does not pack; false when the engine cannot.
    virtual bool packEventsInto(SaxEventSink& /*sink*/) { return false; }

protected:
    void reportTextRunsCut(std::uint64_t runs)
    {
        if (runs > 0 && m_onTextRunsCut)
            m_onTextRunsCut(runs);
    }
};

// The deepest element nesting every engine accepts (XMLTV itself needs five levels); deeper input is refused with
// ElementDepthError as the reason before it can take up memory.
inline constexpr int kMaxElementDepth = 256;
std::string elementDepthError();
// The reason every engine gives for a document that declares entities: XMLTV uses none, and expanding them is
// where memory goes in a hostile file.
std::string entityDeclarationError();

// "unpacked data exceeds N MiB", the reason of the fault for a compressed file past maxBytes.
std::string unpackedSizeError(std::uint64_t maxBytes);

// Creates the engine job.XMLTVEngine names; the OXml engine gets job.StrictXML. Every engine gets the unpacking
// limit of the setting MaxUnpackedMB.
std::unique_ptr<AbstractSaxXMLDocument> createXMLTVReader(const JobSettings& job);

// The line a worker logs when it creates a reader for engine: the recommendation for the DOM engine, else "".
std::string xmltvReaderRecommendation(XMLTVEngine engine);

} // namespace orvex
