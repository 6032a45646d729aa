#include "xmltv/Libxml2SaxDocument.h"

#include <cstring>
#include <exception>
#include <vector>

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include "core/OrvexException.h"
#include "xmltv/XMLFileBlocks.h"

namespace orvex {

namespace {

const char* Chars(const xmlChar* s)
{
    return reinterpret_cast<const char*>(s);
}

std::string_view View(const xmlChar* s)
{
    return s ? std::string_view(Chars(s)) : std::string_view();
}

// The first fatal error of a parse, kept until the parse has stopped.
struct TParseFault {
    bool Set = false;
    std::int64_t Line = 0;
    std::int64_t Column = 0;
    std::string Reason;
    std::string Source;
    std::size_t Position = 0;
};

} // namespace

struct TLibxml2SaxDocument::TParser {
    xmlSAXHandler Handler{};
    xmlParserCtxtPtr Context = nullptr;
    TLibxml2SaxDocument* Owner = nullptr;
    bool Strict = true;
    TTextCollector Text;
    TSaxAttributes Attributes;
    std::string QualifiedName;
    std::vector<std::string> Decoded;
    std::vector<std::string> OpenElements;
    TParseFault Fault;
    int Depth = 0;
    // The parse was stopped on the document's own account (nesting, entity declarations).
    bool Refused = false;
    bool SawElement = false;
    std::exception_ptr HandlerFailure;

    ~TParser()
    {
        if (Context)
            xmlFreeParserCtxt(Context);
    }

    void FlushText()
    {
        if (Text.Empty())
            return;
        if (Owner->OnParseText && !Text.OnlyWhiteSpace())
            Owner->OnParseText(*Owner, Text.Text());
        Text.Clear();
    }

    template <class F> void Guard(F&& call)
    {
        if (HandlerFailure)
            return;
        try {
            call();
        } catch (...) {
            HandlerFailure = std::current_exception();
            xmlStopParser(Context);
        }
    }

    void Refuse(const std::string& reason);

    std::string_view ElementName(const xmlChar* localname, const xmlChar* prefix)
    {
        if (!prefix)
            return View(localname);
        QualifiedName.assign(Chars(prefix)).append(":").append(Chars(localname));
        return QualifiedName;
    }
};

namespace {

using TParser = TLibxml2SaxDocument::TParser;

void StartDocument(void* ctx)
{
    auto* p = static_cast<TParser*>(ctx);
    p->Guard([&] {
        if (p->Owner->OnParseStartDocument)
            p->Owner->OnParseStartDocument(*p->Owner);
        const xmlParserCtxtPtr c = p->Context;
        // Without a declaration the parser assumes version 1.0 and leaves the standalone flag at -1.
        if (!p->Owner->OnParseProcessingInstruction || !c->input || c->standalone == -1)
            return;
        std::string data;
        if (c->version)
            data.append("version=").append(Chars(c->version)).append("\r\n");
        if (c->encoding)
            data.append("encoding=").append(Chars(c->encoding)).append("\r\n");
        if (c->standalone == 0 || c->standalone == 1)
            data.append("standalone=").append(c->standalone == 1 ? "yes" : "no").append("\r\n");
        p->Owner->OnParseProcessingInstruction(*p->Owner, "xml", data);
    });
}

void StartElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*, int nbNamespaces,
                    const xmlChar** namespaces, int nbAttributes, int, const xmlChar** attributes)
{
    auto* p = static_cast<TParser*>(ctx);
    if (++p->Depth > kMaxElementDepth) {
        p->Refuse(ElementDepthError());
        return;
    }
    p->Guard([&] {
        p->FlushText();
        p->SawElement = true;
        if (!p->Strict)
            p->OpenElements.emplace_back(p->ElementName(localname, prefix));
        if (!p->Owner->OnParseStartElement)
            return;
        p->Attributes.Clear();
        p->Decoded.clear();
        p->Decoded.reserve(static_cast<std::size_t>(nbNamespaces + nbAttributes));
        for (int i = 0; i < nbNamespaces; ++i) {
            const xmlChar* nsPrefix = namespaces[2 * i];
            p->Decoded.push_back(nsPrefix ? "xmlns:" + std::string(Chars(nsPrefix)) : "xmlns");
            p->Attributes.Add(p->Decoded.back(), View(namespaces[2 * i + 1]));
        }
        for (int i = 0; i < nbAttributes; ++i) {
            const xmlChar** a = attributes + 5 * i;
            std::string_view name = View(a[0]);
            if (a[1]) {
                p->Decoded.push_back(std::string(Chars(a[1])) + ":" + std::string(name));
                name = p->Decoded.back();
            }
            p->Attributes.Add(name, std::string_view(Chars(a[3]), static_cast<std::size_t>(a[4] - a[3])));
        }
        p->Owner->OnParseStartElement(*p->Owner, p->ElementName(localname, prefix), p->Attributes);
    });
}

void EndElementNs(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar*)
{
    auto* p = static_cast<TParser*>(ctx);
    --p->Depth;
    p->Guard([&] {
        p->FlushText();
        if (!p->Strict && !p->OpenElements.empty())
            p->OpenElements.pop_back();
        if (p->Owner->OnParseEndElement)
            p->Owner->OnParseEndElement(*p->Owner, p->ElementName(localname, prefix));
    });
}

void Characters(void* ctx, const xmlChar* ch, int len)
{
    static_cast<TParser*>(ctx)->Text.Append(Chars(ch), static_cast<std::size_t>(len));
}

// Control characters and bytes that are not UTF-8 become "?", so that the message can go into the LOG as it is.
std::string PrintableText(const char* from, const char* to)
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
void CaptureSource(TParseFault& fault, xmlParserCtxtPtr c)
{
    if (!c || !c->input || !c->input->base || !c->input->cur || !c->input->end)
        return;
    const char* base = Chars(c->input->base);
    const char* end = Chars(c->input->end);
    const char* cur = std::min(Chars(c->input->cur), end);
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
    fault.Source = PrintableText(from, to);
    fault.Position = static_cast<std::size_t>(cur - from) + 1;
}

void EntityDeclaration(void* ctx, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*)
{
    static_cast<TParser*>(ctx)->Refuse(EntityDeclarationError());
}

void StructuredError(void* ctx, xmlErrorPtr error)
{
    auto* p = static_cast<TParser*>(ctx);
    // Strict reading ends at the first fault; lenient reading at the last, the one it could not recover from.
    if (!error || error->level != XML_ERR_FATAL || p->Refused || (p->Strict && p->Fault.Set))
        return;
    p->Fault.Set = true;
    p->Fault.Line = error->line;
    p->Fault.Column = error->int2;
    p->Fault.Reason = error->message ? error->message : "";
    // The parser calls a file that breaks off inside an element "extra content"; say what happened.
    if (error->code == XML_ERR_DOCUMENT_END && p->Context && p->Context->nameNr > 0 && p->Context->name)
        p->Fault.Reason = std::string("Premature end of data in tag ") + Chars(p->Context->name);
    else if (error->code == XML_ERR_DOCUMENT_END && !p->SawElement)
        p->Fault.Reason = "Document is empty";
    while (!p->Fault.Reason.empty() && (p->Fault.Reason.back() == '\n' || p->Fault.Reason.back() == ' '))
        p->Fault.Reason.pop_back();
    CaptureSource(p->Fault, p->Context);
}

} // namespace

void TLibxml2SaxDocument::TParser::Refuse(const std::string& reason)
{
    if (Refused)
        return;
    Refused = true;
    Fault = {};
    Fault.Set = true;
    Fault.Reason = reason;
    Fault.Line = xmlSAX2GetLineNumber(Context);
    Fault.Column = xmlSAX2GetColumnNumber(Context);
    CaptureSource(Fault, Context);
    xmlStopParser(Context);
}

TLibxml2SaxDocument::TLibxml2SaxDocument() : FOXmlSAXParser(std::make_unique<TParser>())
{
    xmlInitParser();
    TParser& p = *FOXmlSAXParser;
    p.Owner = this;
    // Only the callbacks below: no entity declarations are recorded and no external subset or entity is ever
    // resolved, so references other than the predefined and character ones stay unexpanded.
    xmlSAXHandler& h = p.Handler;
    h.initialized = XML_SAX2_MAGIC;
    h.startDocument = StartDocument;
    h.startElementNs = StartElementNs;
    h.endElementNs = EndElementNs;
    h.characters = Characters;
    h.ignorableWhitespace = Characters;
    h.cdataBlock = Characters;
    h.entityDecl = EntityDeclaration;
    h.serror = StructuredError;
    p.Context = xmlCreatePushParserCtxt(&h, &p, nullptr, 0, nullptr);
    if (!p.Context)
        throw OrvexException("Cannot create the XML parser");
}

TLibxml2SaxDocument::~TLibxml2SaxDocument() = default;

std::string TLibxml2SaxDocument::GetEngineName() const
{
    return "OXml SAX\n"
           "XML parsing by libxml2, Copyright (C) 1998-2012 Daniel Veillard. All Rights Reserved.\n"
           "libxml2 is available under the MIT License.";
}

void TLibxml2SaxDocument::SetStrictXML(bool strict)
{
    FOXmlSAXParser->Strict = strict;
}

void TLibxml2SaxDocument::parseXML()
{
    TParser& p = *FOXmlSAXParser;
    xmlParserCtxtPtr c = p.Context;
    TXMLFileBlocks file(FileName, MaxUnpackedBytes);
    xmlCtxtUseOptions(c, XML_PARSE_NOENT | XML_PARSE_NONET | (p.Strict ? 0 : XML_PARSE_RECOVER));
    // xmlCtxtUseOptions resets the handler's blank callback; blanks are collected like any text.
    c->sax->ignorableWhitespace = Characters;

    const std::size_t blockSize = file.SuggestedBlockSize();
    const std::unique_ptr<char[]> block(new char[blockSize]);
    bool done = false;
    std::uint64_t bytesReported = 0;
    bool stopped = false;
    while (!done && !stopped) {
        std::size_t n = 0;
        try {
            n = file.Read(block.get(), blockSize);
        } catch (const EDamagedData& damage) {
            p.Fault = {};
            p.Fault.Set = true;
            p.Fault.Reason = damage.what();
            p.Fault.Line = xmlSAX2GetLineNumber(c);
            p.Fault.Column = xmlSAX2GetColumnNumber(c);
            stopped = true;
            break;
        }
        done = n == 0;
        // A compressed file's last bytes (its check sum) may be taken only by the read that finds the end.
        if (OnBytesRead && file.FileBytesRead() != bytesReported)
            OnBytesRead(bytesReported = file.FileBytesRead());
        const int status = xmlParseChunk(c, block.get(), static_cast<int>(n), done ? 1 : 0);
        if (p.HandlerFailure)
            std::rethrow_exception(p.HandlerFailure);
        // A fault with the SAX events switched off is one the parser does not go on from (in recovery: running out
        // of memory, a limit, a stop); strict mode ends at the first fault.
        stopped = p.Refused || (status != 0 && c->disableSAX != 0) || (p.Strict && !c->wellFormed) ||
                  (!done && c->instate == XML_PARSER_EOF);
    }

    // Recovery cannot make a document of input without a single element, nor one whose root element is not
    // closed: that is a cut-off file, and importing it would replace a whole guide with a part of it.
    const bool failed = stopped || (!c->wellFormed && (p.Strict || !p.SawElement)) || c->nameNr > 0;
    ReportTextRunsCut(p.Text.RunsCut());
    if (!failed) {
        p.FlushText();
        for (auto it = p.OpenElements.rbegin(); it != p.OpenElements.rend(); ++it)
            if (OnParseEndElement)
                OnParseEndElement(*this, *it);
        p.OpenElements.clear();
        if (OnParseEndDocument)
            OnParseEndDocument(*this);
        return;
    }
    if (!OnFatalError)
        return;
    if (!p.Fault.Set) {
        p.Fault.Reason = "The document ended before it was complete";
        p.Fault.Line = xmlSAX2GetLineNumber(c);
        p.Fault.Column = xmlSAX2GetColumnNumber(c);
    }
    OnFatalError(p.Fault.Line, p.Fault.Column,
                 "Reason: " + p.Fault.Reason + "\r\nSource text:" + p.Fault.Source +
                     "\r\nPosition: " + std::to_string(p.Fault.Position));
}

} // namespace orvex
