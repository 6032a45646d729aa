#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Jobs.h"

namespace orvex {

class TAbstractSaxXMLDocument;

// The longest text run an engine delivers: far above any real description, so that a hostile file cannot make the
// readers hold gigabytes of text. A longer run is cut (and counted, OnTextRunsCut); a run of white space alone is
// never kept beyond a few bytes.
inline constexpr std::size_t kMaxTextRunBytes = std::size_t{1} << 20;
inline constexpr std::uint64_t kDefaultMaxUnpackedBytes = std::uint64_t{8} << 30;

// The attributes of one start tag, in document order, as views into the engine's buffers. Valid only during the
// start-element call: a consumer that keeps a value copies it.
class TSaxAttributes {
public:
    struct TAttribute {
        std::string_view Name;
        std::string_view Value;
    };

    std::size_t Count() const { return FItems.size(); }
    std::string_view Name(std::size_t i) const { return FItems[i].Name; }
    std::string_view ValueFromIndex(std::size_t i) const { return FItems[i].Value; }
    // The line name "=" value of attribute i.
    std::string Strings(std::size_t i) const;
    // The value of the first attribute whose name matches ignoring case; "" when there is none.
    std::string_view Values(std::string_view name) const;

    void Clear() { FItems.clear(); }
    void Add(std::string_view name, std::string_view value) { FItems.push_back({name, value}); }

private:
    std::vector<TAttribute> FItems;
};

using TParseNotifyEvent = std::function<void(TAbstractSaxXMLDocument& sender)>;
using TParseProcessingInstructionEvent =
    std::function<void(TAbstractSaxXMLDocument& sender, std::string_view target, std::string_view data)>;
using TParseStartElementEvent =
    std::function<void(TAbstractSaxXMLDocument& sender, std::string_view name, const TSaxAttributes& attributes)>;
using TParseEndElementEvent = std::function<void(TAbstractSaxXMLDocument& sender, std::string_view name)>;
using TParseTextEvent = std::function<void(TAbstractSaxXMLDocument& sender, std::string_view str)>;
using TErrorEvent = std::function<void(std::int64_t lineNr, std::int64_t colNr, const std::string& errMsg)>;

// One pass over one XMLTV file as a stream of events, delivered synchronously inside parseXML on the calling thread.
// Set the wanted handlers and FileName, then call parseXML once; an unset handler means the event is not built.
// Element names, attribute values and text arrive in UTF-8 with character and predefined entity references replaced;
// the character content of an element arrives as one text event. An exception raised by a handler propagates out of
// parseXML. A file that cannot be opened raises OrvexException before any element event.
class TAbstractSaxXMLDocument {
public:
    std::string FileName;
    TParseProcessingInstructionEvent OnParseProcessingInstruction;
    TParseNotifyEvent OnParseStartDocument;
    TParseNotifyEvent OnParseEndDocument;
    TParseStartElementEvent OnParseStartElement;
    TParseEndElementEvent OnParseEndElement;
    TParseTextEvent OnParseText;
    TParseTextEvent OnParseComment;
    TParseTextEvent OnParseCData;
    TErrorEvent OnFatalError;
    TErrorEvent OnError;
    TErrorEvent OnWarning;
    // After each block taken from the file: the bytes of the file read so far (the loading engine: once, the size).
    std::function<void(std::uint64_t bytesRead)> OnBytesRead;
    // At the end of a parse that cut text runs to kMaxTextRunBytes (also when a fault ended it): how many it cut.
    std::function<void(std::uint64_t runs)> OnTextRunsCut;
    // The most bytes a compressed file may unpack to; past it the parse ends with a fatal error,
    // UnpackedSizeError.
    std::uint64_t MaxUnpackedBytes = kDefaultMaxUnpackedBytes;

    TAbstractSaxXMLDocument() = default;
    TAbstractSaxXMLDocument(const TAbstractSaxXMLDocument&) = delete;
    TAbstractSaxXMLDocument& operator=(const TAbstractSaxXMLDocument&) = delete;
    virtual ~TAbstractSaxXMLDocument() = default;

    virtual std::string GetEngineName() const = 0;
    virtual void parseXML() = 0;

protected:
    void ReportTextRunsCut(std::uint64_t runs)
    {
        if (runs > 0 && OnTextRunsCut)
            OnTextRunsCut(runs);
    }
};

// The deepest element nesting every engine accepts (XMLTV itself needs five levels); deeper input is refused with
// ElementDepthError as the reason before it can take up memory.
inline constexpr int kMaxElementDepth = 256;
std::string ElementDepthError();
// The reason every engine gives for a document that declares entities: XMLTV uses none, and expanding them is
// where memory goes in a hostile file.
std::string EntityDeclarationError();

// "unpacked data exceeds N MiB", the reason of the fault for a compressed file past maxBytes.
std::string UnpackedSizeError(std::uint64_t maxBytes);

// Creates the engine job.XMLTVEngine names; the OXml engine gets job.StrictXML. Every engine gets the unpacking
// limit of the setting MaxUnpackedMB.
std::unique_ptr<TAbstractSaxXMLDocument> CreateXMLTVReader(const TJobSettings& job);

// The line a worker logs when it creates a reader for engine: the recommendation for the DOM engine, else "".
std::string XMLTVReaderRecommendation(TXMLTVEngine engine);

} // namespace orvex
