#include "xmltv/Libxml2SaxDocument.h"

#include <cstring>
#include <exception>
#include <vector>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include "core/OrvexException.h"
#include "xmltv/SaxEngineState.h"
#include "xmltv/SaxEventBlock.h"
#include "xmltv/XMLFileBlocks.h"

namespace orvex {

namespace {

const char* chars(const xmlChar* s)
{
    return reinterpret_cast<const char*>(s);
}

std::string_view view(const xmlChar* s)
{
    return s ? std::string_view(chars(s)) : std::string_view();
}

std::size_t length(const xmlChar* s)
{
    return s ? std::strlen(chars(s)) : 0;
}

// The first fatal error of a parse, kept until the parse has stopped.
struct ParseFault {
    bool set = false;
    std::int64_t line = 0;
    std::int64_t column = 0;
    std::string reason;
    std::string source;
    std::size_t position = 0;
};

} // namespace

struct Libxml2SaxDocument::Parser final : SaxEngineState {
    xmlSAXHandler m_handler{};
    xmlParserCtxtPtr m_context = nullptr;
    bool m_strict = true;
    std::string m_qualifiedName;
    std::vector<std::string> m_decoded;
    std::vector<std::string> m_openElements;
    ParseFault m_fault;
    bool m_sawElement = false;
    // Set when the events go packed into a sink: then element events, and text while m_packText, are written
    // there directly, the text as it arrives (m_run says how much of it is kept).
    SaxEventSink* m_sink = nullptr;
    bool m_packText = false;
    TextRun m_run;
    // While a piece's opening or closing is parsed, its markup is not reported.
    bool m_skipMarkup = false;
    // The events another pass already reported, left out at the start of this one.
    std::uint64_t m_skipEvents = 0;
    std::uint64_t m_eventsReported = 0;

    ~Parser() override
    {
        if (!m_context)
            return;
        // A document type declaration makes the parser build a document for it, which the context does not own.
        if (m_context->myDoc)
            xmlFreeDoc(m_context->myDoc);
        xmlFreeParserCtxt(m_context);
    }

    std::string_view elementName(const xmlChar* localname, const xmlChar* prefix)
    {
        if (!prefix)
            return view(localname);
        m_qualifiedName.assign(chars(prefix)).append(":").append(chars(localname));
        return m_qualifiedName;
    }

    // Whether an event that would be reported is left out; counts those reported. Only the events that two
    // passes over the same bytes report alike are counted: the document's start, elements and packed texts.
    bool skipEvent(bool markup)
    {
        if (markup && m_skipMarkup)
            return true;
        if (m_skipEvents > 0) {
            --m_skipEvents;
            return true;
        }
        ++m_eventsReported;
        return false;
    }

    // Ends the current run of text: reported unless it is only white space.
    void endText()
    {
        if (!m_packText) {
            flushText();
            return;
        }
        SaxEventBlock& block = m_sink->block();
        if (!block.textOpen())
            return;
        block.closeText(m_run.size() > 0 && !m_run.onlyWhiteSpace() && !skipEvent(false));
        m_run.clear();
    }
    // Drops the current run of text unreported.
    void dropText()
    {
        if (m_packText && m_sink->block().textOpen())
            m_sink->block().closeText(false);
        m_run.clear();
    }

protected:
    void stopParser() override { xmlStopParser(m_context); }
    void keepRefusal(const std::string& reason) override;
};

namespace {

using Parser = Libxml2SaxDocument::Parser;

void startDocument(void* ctx)
{
    auto* p = static_cast<Parser*>(ctx);
    if (p->skipEvent(true))
        return;
    p->guard([&] {
        if (p->m_owner->m_onParseStartDocument)
            p->m_owner->m_onParseStartDocument(*p->m_owner);
        const xmlParserCtxtPtr c = p->m_context;
        // Without a declaration the parser assumes version 1.0 and leaves the standalone flag at -1.
        if (!p->m_owner->m_onParseProcessingInstruction || !c->input || c->standalone == -1)
            return;
        std::string data;
        if (c->version)
            data.append("version=").append(chars(c->version)).append("\r\n");
        if (c->encoding)
            data.append("encoding=").append(chars(c->encoding)).append("\r\n");
        if (c->standalone == 0 || c->standalone == 1)
            data.append("standalone=").append(c->standalone == 1 ? "yes" : "no").append("\r\n");
        p->m_owner->m_onParseProcessingInstruction(*p->m_owner, "xml", data);
    });
}

// The name prefix ":" localname (or localname alone), packed as a text.
struct PackedName {
    const xmlChar* prefix;
    const xmlChar* localname;
    std::size_t prefixLength;
    std::size_t localLength;

    PackedName(const xmlChar* p, const xmlChar* l)
        : prefix(p), localname(l), prefixLength(length(p)), localLength(length(l))
    {
    }
    std::size_t size() const { return prefix ? prefixLength + 1 + localLength : localLength; }
    void write(SaxEventWriter& out) const
    {
        out.put(static_cast<std::uint32_t>(size()));
        if (prefix) {
            out.putBytes(chars(prefix), prefixLength);
            out.putBytes(":", 1);
        }
        out.putBytes(chars(localname), localLength);
    }
};

// The start tag packed as the threaded reader's own handler packs it: the name, then each namespace declaration and
// attribute as name and value, without an attribute list in between.
[[gnu::noinline]] void packStartElement(Parser& p, const PackedName& name, int nbNamespaces, const xmlChar** namespaces,
                                        int nbAttributes, const xmlChar** attributes)
{
    std::size_t size = SaxEventWriter::textSize(name.size()) + sizeof(std::uint32_t);
    for (int i = 0; i < nbNamespaces; ++i) {
        const xmlChar* nsPrefix = namespaces[2 * i];
        size += SaxEventWriter::textSize(nsPrefix ? 6 + length(nsPrefix) : 5) +
                SaxEventWriter::textSize(length(namespaces[2 * i + 1]));
    }
    for (int i = 0; i < nbAttributes; ++i) {
        const xmlChar** a = attributes + 5 * i;
        size += SaxEventWriter::textSize(PackedName(a[1], a[0]).size()) +
                SaxEventWriter::textSize(static_cast<std::size_t>(a[4] - a[3]));
    }
    SaxEventWriter out(p.m_sink->block(), saxevent::kStart, size);
    name.write(out);
    out.put(static_cast<std::uint32_t>(nbNamespaces + nbAttributes));
    for (int i = 0; i < nbNamespaces; ++i) {
        const xmlChar* nsPrefix = namespaces[2 * i];
        if (nsPrefix)
            PackedName(reinterpret_cast<const xmlChar*>("xmlns"), nsPrefix).write(out);
        else
            out.putText("xmlns");
        out.putText(view(namespaces[2 * i + 1]));
    }
    for (int i = 0; i < nbAttributes; ++i) {
        const xmlChar** a = attributes + 5 * i;
        PackedName(a[1], a[0]).write(out);
        out.putText(std::string_view(chars(a[3]), static_cast<std::size_t>(a[4] - a[3])));
    }
    p.m_sink->eventDone();
}

[[gnu::noinline]] void packEndElement(Parser& p, const PackedName& name)
{
    SaxEventWriter out(p.m_sink->block(), saxevent::kEnd, SaxEventWriter::textSize(name.size()));
    name.write(out);
    p.m_sink->eventDone();
}

void startElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*, int nbNamespaces,
                    const xmlChar** namespaces, int nbAttributes, int, const xmlChar** attributes)
{
    auto* p = static_cast<Parser*>(ctx);
    if (!p->enterElement())
        return;
    p->guard([&] {
        p->endText();
        p->m_sawElement = true;
        if (!p->m_strict)
            p->m_openElements.emplace_back(p->elementName(localname, prefix));
        if (!p->m_owner->m_onParseStartElement || p->skipEvent(true))
            return;
        if (p->m_sink) {
            packStartElement(*p, PackedName(prefix, localname), nbNamespaces, namespaces, nbAttributes, attributes);
            return;
        }
        p->m_attributes.clear();
        p->m_decoded.clear();
        p->m_decoded.reserve(static_cast<std::size_t>(nbNamespaces + nbAttributes));
        for (int i = 0; i < nbNamespaces; ++i) {
            const xmlChar* nsPrefix = namespaces[2 * i];
            p->m_decoded.push_back(nsPrefix ? "xmlns:" + std::string(chars(nsPrefix)) : "xmlns");
            p->m_attributes.add(p->m_decoded.back(), view(namespaces[2 * i + 1]));
        }
        for (int i = 0; i < nbAttributes; ++i) {
            const xmlChar** a = attributes + 5 * i;
            std::string_view name = view(a[0]);
            if (a[1]) {
                p->m_decoded.push_back(std::string(chars(a[1])) + ":" + std::string(name));
                name = p->m_decoded.back();
            }
            p->m_attributes.add(name, std::string_view(chars(a[3]), static_cast<std::size_t>(a[4] - a[3])));
        }
        p->m_owner->m_onParseStartElement(*p->m_owner, p->elementName(localname, prefix), p->m_attributes);
    });
}

void endElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*)
{
    auto* p = static_cast<Parser*>(ctx);
    p->leaveElement();
    p->guard([&] {
        p->endText();
        if (!p->m_strict && !p->m_openElements.empty())
            p->m_openElements.pop_back();
        if (!p->m_owner->m_onParseEndElement || p->skipEvent(true))
            return;
        if (p->m_sink) {
            packEndElement(*p, PackedName(prefix, localname));
            return;
        }
        p->m_owner->m_onParseEndElement(*p->m_owner, p->elementName(localname, prefix));
    });
}

void characters(void* ctx, const xmlChar* ch, int len)
{
    static_cast<Parser*>(ctx)->m_text.append(chars(ch), static_cast<std::size_t>(len));
}

// Text straight into the sink's block, kept there as an open text event until the run ends.
void packCharacters(void* ctx, const xmlChar* ch, int len)
{
    auto* p = static_cast<Parser*>(ctx);
    SaxEventBlock& block = p->m_sink->block();
    if (!block.textOpen())
        block.openText(saxevent::kText);
    p->m_run.take(chars(ch), static_cast<std::size_t>(len),
                  [&block](const char* kept, std::size_t n) { block.appendText(kept, n); });
}

// Control characters and bytes that are not UTF-8 become "?", so that the message can go into the LOG as it is.
std::string printableText(const char* from, const char* to)
{
    std::string out;
    while (from < to) {
        const auto c = static_cast<unsigned char>(*from);
        const int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        bool valid = len > 0 && to - from >= len && (len > 1 || c >= 0x20 || c == '\t');
        for (int i = 1; valid && i < len; ++i)
            valid = (static_cast<unsigned char>(from[i]) & 0xC0) == 0x80;
        if (valid) {
            out.append(from, static_cast<std::size_t>(len));
            from += len;
        } else {
            out += '?';
            ++from;
        }
    }
    return out;
}

// The line of source text around the parser's position, cut to at most 40 bytes on either side.
void captureSource(ParseFault& fault, xmlParserCtxtPtr c)
{
    if (!c || !c->input || !c->input->base || !c->input->cur || !c->input->end)
        return;
    const char* base = chars(c->input->base);
    const char* end = chars(c->input->end);
    const char* cur = std::min(chars(c->input->cur), end);
    const char* from = cur;
    while (from > base && cur - from < 40 && from[-1] != '\n' && from[-1] != '\r')
        --from;
    while (from < cur && (static_cast<unsigned char>(*from) & 0xC0) == 0x80)
        ++from;
    const char* to = cur;
    while (to < end && to - cur < 40 && *to != '\n' && *to != '\r')
        ++to;
    while (to > cur && to < end && (static_cast<unsigned char>(*to) & 0xC0) == 0x80)
        --to;
    fault.source = printableText(from, to);
    fault.position = static_cast<std::size_t>(cur - from) + 1;
}

void entityDeclaration(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*)
{
    static_cast<Parser*>(ctx)->refuse(entityDeclarationError());
}

void structuredError(void* ctx, xmlErrorPtr error)
{
    auto* p = static_cast<Parser*>(ctx);
    // Strict reading ends at the first fault; lenient reading at the last, the one it could not recover from.
    if (!error || error->level != XML_ERR_FATAL || p->m_refused || (p->m_strict && p->m_fault.set))
        return;
    p->m_fault.set = true;
    p->m_fault.line = error->line;
    p->m_fault.column = error->int2;
    p->m_fault.reason = error->message ? error->message : "";
    // The parser calls a file that breaks off inside an element "extra content"; say what happened.
    if (error->code == XML_ERR_DOCUMENT_END && p->m_context && p->m_context->nameNr > 0 && p->m_context->name)
        p->m_fault.reason = std::string("Premature end of data in tag ") + chars(p->m_context->name);
    else if (error->code == XML_ERR_DOCUMENT_END && !p->m_sawElement)
        p->m_fault.reason = "Document is empty";
    while (!p->m_fault.reason.empty() && (p->m_fault.reason.back() == '\n' || p->m_fault.reason.back() == ' '))
        p->m_fault.reason.pop_back();
    captureSource(p->m_fault, p->m_context);
}

} // namespace

// The fault of a refusal replaces any fault the parser reported before it.
void Libxml2SaxDocument::Parser::keepRefusal(const std::string& reason)
{
    m_fault = {};
    m_fault.set = true;
    m_fault.reason = reason;
    m_fault.line = xmlSAX2GetLineNumber(m_context);
    m_fault.column = xmlSAX2GetColumnNumber(m_context);
    captureSource(m_fault, m_context);
}

Libxml2SaxDocument::Libxml2SaxDocument() : m_oXmlSAXParser(std::make_unique<Parser>())
{
    xmlInitParser();
    Parser& p = *m_oXmlSAXParser;
    p.m_owner = this;
    // Only the callbacks below: no entity declarations are recorded and no external subset or entity is ever
    // resolved, so references other than the predefined and character ones stay unexpanded.
    xmlSAXHandler& h = p.m_handler;
    h.initialized = XML_SAX2_MAGIC;
    h.startDocument = startDocument;
    h.startElementNs = startElementNs;
    h.endElementNs = endElementNs;
    h.characters = characters;
    h.ignorableWhitespace = characters;
    h.cdataBlock = characters;
    h.entityDecl = entityDeclaration;
    h.serror = structuredError;
    p.m_context = xmlCreatePushParserCtxt(&h, &p, nullptr, 0, nullptr);
    if (!p.m_context)
        throw OrvexException("Cannot create the XML parser");
}

Libxml2SaxDocument::~Libxml2SaxDocument() = default;

std::string Libxml2SaxDocument::getEngineName() const
{
    return "OXml SAX\n"
           "XML parsing by libxml2, Copyright (C) 1998-2012 Daniel Veillard. All Rights Reserved.\n"
           "libxml2 is available under the MIT License.";
}

void Libxml2SaxDocument::setStrictXML(bool strict)
{
    m_oXmlSAXParser->m_strict = strict;
}

bool Libxml2SaxDocument::packEventsInto(SaxEventSink& sink)
{
    m_oXmlSAXParser->m_sink = &sink;
    return true;
}

void Libxml2SaxDocument::skipFirstEvents(std::uint64_t count)
{
    m_oXmlSAXParser->m_skipEvents = count;
}

std::uint64_t Libxml2SaxDocument::eventsReported() const
{
    return m_oXmlSAXParser->m_eventsReported;
}

std::uint64_t Libxml2SaxDocument::textRunsCut() const
{
    return m_oXmlSAXParser->m_run.runsCut();
}

std::unique_ptr<Libxml2SaxDocument> Libxml2SaxDocument::sibling() const
{
    auto engine = std::make_unique<Libxml2SaxDocument>();
    engine->setStrictXML(m_oXmlSAXParser->m_strict);
    return engine;
}

void Libxml2SaxDocument::prepareParse()
{
    Parser& p = *m_oXmlSAXParser;
    xmlParserCtxtPtr c = p.m_context;
    xmlCtxtUseOptions(c, XML_PARSE_NOENT | XML_PARSE_NONET | (p.m_strict ? 0 : XML_PARSE_RECOVER));
    p.m_packText = p.m_sink && m_onParseText;
    const auto characterData = p.m_packText ? packCharacters : characters;
    c->sax->characters = c->sax->cdataBlock = characterData;
    // xmlCtxtUseOptions resets the handler's blank callback; blanks are collected like any text.
    c->sax->ignorableWhitespace = characterData;
}

bool Libxml2SaxDocument::parsePiece(std::string_view opening, std::string_view piece, std::string_view closing)
{
    Parser& p = *m_oXmlSAXParser;
    xmlParserCtxtPtr c = p.m_context;
    prepareParse();
    // In slices, so that the parser's own copy of its input stays small.
    const auto feed = [&](std::string_view bytes, bool last) {
        constexpr std::size_t kSlice = 64 * 1024;
        do {
            const std::size_t n = std::min(bytes.size(), kSlice);
            bytes.remove_prefix(n);
            xmlParseChunk(c, bytes.data() - n, static_cast<int>(n), last && bytes.empty() ? 1 : 0);
            if (p.m_handlerFailure)
                std::rethrow_exception(p.m_handlerFailure);
            if (!c->wellFormed || p.m_refused || c->disableSAX != 0)
                return false;
        } while (!bytes.empty());
        return true;
    };
    // Between the pieces only the root element is open, and every event of the piece has been reported.
    const auto betweenPieces = [&] { return p.m_depth == 1 && c->nameNr == 1; };
    p.m_skipMarkup = !opening.empty();
    if (!opening.empty() && (!feed(opening, false) || !betweenPieces()))
        return false;
    p.m_skipMarkup = false;
    if (!feed(piece, closing.empty()))
        return false;
    if (!closing.empty()) {
        if (!betweenPieces())
            return false;
        p.m_skipMarkup = true;
        // One pass reports text before the cut only once the next piece's first tag has parsed, so a piece that
        // ends in text is left to that pass.
        const std::uint64_t reported = p.m_eventsReported;
        if (!feed(closing, true) || p.m_eventsReported != reported)
            return false;
    }
    return c->nameNr == 0 && p.m_depth == 0 && c->instate == XML_PARSER_EOF;
}

void Libxml2SaxDocument::parseXML()
{
    Parser& p = *m_oXmlSAXParser;
    xmlParserCtxtPtr c = p.m_context;
    XMLFileBlocks file(m_fileName, m_maxUnpackedBytes);
    prepareParse();

    const std::size_t blockSize = file.suggestedBlockSize();
    const std::unique_ptr<char[]> block(new char[blockSize]);
    bool done = false;
    std::uint64_t bytesReported = 0;
    bool stopped = false;
    while (!done && !stopped) {
        std::size_t n = 0;
        try {
            n = file.read(block.get(), blockSize);
        } catch (const EDamagedData& damage) {
            p.m_fault = {};
            p.m_fault.set = true;
            p.m_fault.reason = damage.what();
            p.m_fault.line = xmlSAX2GetLineNumber(c);
            p.m_fault.column = xmlSAX2GetColumnNumber(c);
            stopped = true;
            break;
        }
        done = n == 0;
        // A compressed file's last bytes (its check sum) may be taken only by the read that finds the end.
        // What an earlier pass reported is not reported again, nor how far that pass had come.
        if (m_onBytesRead && p.m_skipEvents == 0 && file.fileBytesRead() != bytesReported)
            m_onBytesRead(bytesReported = file.fileBytesRead());
        const int status = xmlParseChunk(c, block.get(), static_cast<int>(n), done ? 1 : 0);
        if (p.m_handlerFailure)
            std::rethrow_exception(p.m_handlerFailure);
        // A fault with the SAX events switched off is one the parser does not go on from (in recovery: running out
        // of memory, a limit, a stop); strict mode ends at the first fault.
        stopped = p.m_refused || (status != 0 && c->disableSAX != 0) || (p.m_strict && !c->wellFormed) ||
                  (!done && c->instate == XML_PARSER_EOF);
    }

    // Recovery cannot make a document of input without a single element, nor one whose root element is not
    // closed: that is a cut-off file, and importing it would replace a whole guide with a part of it.
    const bool failed = stopped || (!c->wellFormed && (p.m_strict || !p.m_sawElement)) || c->nameNr > 0;
    if (failed)
        p.dropText();
    reportTextRunsCut(p.m_packText ? p.m_run.runsCut() : p.m_text.runsCut());
    if (!failed) {
        p.endText();
        for (auto it = p.m_openElements.rbegin(); it != p.m_openElements.rend(); ++it)
            if (m_onParseEndElement)
                m_onParseEndElement(*this, *it);
        p.m_openElements.clear();
        if (m_onParseEndDocument)
            m_onParseEndDocument(*this);
        return;
    }
    if (!m_onFatalError)
        return;
    if (!p.m_fault.set) {
        p.m_fault.reason = "The document ended before it was complete";
        p.m_fault.line = xmlSAX2GetLineNumber(c);
        p.m_fault.column = xmlSAX2GetColumnNumber(c);
    }
    m_onFatalError(p.m_fault.line, p.m_fault.column,
                   "Reason: " + p.m_fault.reason + "\r\nSource text:" + p.m_fault.source +
                       "\r\nPosition: " + std::to_string(p.m_fault.position));
}

} // namespace orvex
