/*
 * Streams an XML file through expat and turns expat's C callbacks into the document's own events.
 * parseXML registers the callbacks, then reads the file block by block into expat's buffer; while
 * a block is parsed, the callbacks find the Parser through the user data pointer and call the
 * owner's handlers. Text is collected in m_text and flushed when a tag or processing instruction
 * follows it. A handler's failure or a refusal is kept in the Parser and acted on by parseXML
 * after expat has returned, because a C++ exception must not unwind through C code.
 */
#include "xmltv/ExpatSaxDocument.h"

#include <cstring>
#include <exception>

#include <expat.h>

#include "core/OrvexException.h"
#include "text/Ascii.h"
#include "text/Utf8.h"
#include "xmltv/SaxEngineState.h"
#include "xmltv/StringHelpers.h"
#include "xmltv/XMLFileBlocks.h"

namespace orvex {

struct ExpatSaxDocument::Parser final : SaxEngineState {
    XML_Parser m_parser = nullptr;
    // Why the parser was stopped on the document's own account.
    std::string m_refusal;

    // The check for null covers a constructor that threw because XML_ParserCreate gave nothing.
    ~Parser() override
    {
        if (m_parser)
            XML_ParserFree(m_parser);
    }

protected:
    // XML_FALSE makes the stop final: the running XML_ParseBuffer returns an error and the parse
    // cannot be resumed.
    void stopParser() override { XML_StopParser(m_parser, XML_FALSE); }
    void keepRefusal(const std::string& reason) override { m_refusal = reason; }
};

namespace {

using Parser = ExpatSaxDocument::Parser;

void XMLCALL startElement(void* userData, const XML_Char* name, const XML_Char** atts)
{
    auto* p = static_cast<Parser*>(userData);
    // leaveElement in endElement is the counterpart of this call, so both stay outside the guard
    // and run whether or not a handler is set.
    if (!p->enterElement())
        return;
    p->guard([&] {
        // Flushed even when no start handler is set; otherwise the text before and after a tag
        // would join into one run.
        p->flushText();
        if (!p->m_owner->m_onParseStartElement)
            return;
        p->m_attributes.clear();
        // expat passes names and values alternately and ends the array with a null pointer, so a
        // tag without attributes skips the loop.
        for (const XML_Char** a = atts; *a; a += 2)
            p->m_attributes.add(a[0], a[1]);
        p->m_owner->m_onParseStartElement(*p->m_owner, name, p->m_attributes);
    });
}

void XMLCALL endElement(void* userData, const XML_Char* name)
{
    auto* p = static_cast<Parser*>(userData);
    p->leaveElement();
    p->guard([&] {
        p->flushText();
        if (p->m_owner->m_onParseEndElement)
            p->m_owner->m_onParseEndElement(*p->m_owner, name);
    });
}

// expat may split one text over several calls, at line ends, references or block borders, so the
// pieces are only collected here. No CDATA handler is registered, so the text of such sections
// arrives here too. s is not null-terminated; len is its only bound.
void XMLCALL characterData(void* userData, const XML_Char* s, int len)
{
    static_cast<Parser*>(userData)->m_text.append(s, static_cast<std::size_t>(len));
}

void XMLCALL processingInstruction(void* userData, const XML_Char* target, const XML_Char* data)
{
    auto* p = static_cast<Parser*>(userData);
    p->guard([&] {
        p->flushText();
        // expat hands over the data of a processing instruction as written, so references in it
        // are replaced here.
        if (p->m_owner->m_onParseProcessingInstruction)
            p->m_owner->m_onParseProcessingInstruction(*p->m_owner, target, replaceXMLReferences(data));
    });
}

// expat reports the XML declaration through this callback, not as a processing instruction; it is
// passed on as one with the target "xml". No text needs flushing, since nothing can stand before
// the declaration.
void XMLCALL xmlDecl(void* userData, const XML_Char* version, const XML_Char* encoding, int standalone)
{
    auto* p = static_cast<Parser*>(userData);
    p->guard([&] {
        if (!p->m_owner->m_onParseProcessingInstruction)
            return;
        std::string data = appendPseudoAttribute("", "version", version ? version : "");
        data = appendPseudoAttribute(data, "encoding", encoding ? encoding : "");
        // expat gives -1 when the declaration has no standalone part. For a declaration with
        // version="1.0" alone, the values passed are "1.0", "" and "".
        data = appendPseudoAttribute(data, "standalone", standalone == 1 ? "yes" : standalone == 0 ? "no" : "");
        p->m_owner->m_onParseProcessingInstruction(*p->m_owner, "xml", data);
    });
}

// Collected text is not flushed here: in "ab<!--x-->cd" the text stays one run, "abcd", and the
// comment is reported before it.
void XMLCALL comment(void* userData, const XML_Char* data)
{
    auto* p = static_cast<Parser*>(userData);
    p->guard([&] {
        if (p->m_owner->m_onParseComment)
            p->m_owner->m_onParseComment(*p->m_owner, data);
    });
}

void XMLCALL entityDeclaration(void* userData, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                               const XML_Char*, const XML_Char*, const XML_Char*)
{
    static_cast<Parser*>(userData)->refuse(entityDeclarationError());
}

// Windows-1252, which expat does not know itself: the bytes 0x80-0x9F differ from ISO-8859-1, and the unassigned
// ones are invalid (-1).
int XMLCALL unknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    // An error status makes expat end the parse with its unknown encoding error, which parseXML
    // reports like any other parse error.
    if (!text::sameText(name, "WINDOWS-1252") && !text::sameText(name, "CP1252"))
        return XML_STATUS_ERROR;
    for (int i = 0; i < 256; ++i) {
        const auto byte = static_cast<unsigned char>(i);
        // expat reads an entry as the code point of a single byte: byte 0x80 maps to 0x20AC, the
        // euro sign, and byte 0x41 to itself.
        info->map[i] = text::isUnassignedInWindows1252(byte) ? -1 : static_cast<int>(text::windows1252CodePoint(byte));
    }
    info->data = nullptr;
    // A convert function is needed only for sequences of several bytes, which this encoding does
    // not have.
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

} // namespace

ExpatSaxDocument::ExpatSaxDocument() : m_rwSAXParser(std::make_unique<Parser>())
{
    m_rwSAXParser->m_parser = XML_ParserCreate(nullptr);
    if (!m_rwSAXParser->m_parser)
        throw OrvexException("Cannot create the XML parser");
    // The callbacks reach the handlers through m_owner, so it must be set before parseXML runs.
    m_rwSAXParser->m_owner = this;
}

ExpatSaxDocument::~ExpatSaxDocument() = default;

std::string ExpatSaxDocument::getEngineName() const
{
    return "EasyXML SAX";
}

// The parser is created once and never reset, so one object reads one document. Handlers must be
// assigned before the call, because the text and comment callbacks are registered only if their
// handlers exist by then.
void ExpatSaxDocument::parseXML()
{
    Parser& p = *m_rwSAXParser;
    XML_Parser parser = p.m_parser;
    XMLFileBlocks file(m_fileName, m_maxUnpackedBytes);

    XML_SetUserData(parser, &p);
    // External entities and the external DTD subset are never read.
    if (!XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER))
        throw OrvexException("Cannot set up the XML parser");
    XML_SetEntityDeclHandler(parser, entityDeclaration);
    XML_SetElementHandler(parser, startElement, endElement);
    if (m_onParseText)
        XML_SetCharacterDataHandler(parser, characterData);
    XML_SetProcessingInstructionHandler(parser, processingInstruction);
    XML_SetXmlDeclHandler(parser, xmlDecl);
    if (m_onParseComment)
        XML_SetCommentHandler(parser, comment);
    XML_SetUnknownEncodingHandler(parser, unknownEncoding, nullptr);

    if (m_onParseStartDocument)
        m_onParseStartDocument(*this);

    const std::size_t blockSize = file.suggestedBlockSize();
    bool done = false;
    std::uint64_t bytesReported = 0;
    while (!done) {
        // Reading straight into expat's own buffer saves a copy. Each block needs a new call, as
        // XML_ParseBuffer consumes the buffer.
        void* buffer = XML_GetBuffer(parser, static_cast<int>(blockSize));
        if (!buffer)
            throw OrvexException("Not enough memory to read \"" + m_fileName + "\"");
        std::size_t n = 0;
        try {
            n = file.read(static_cast<char*>(buffer), blockSize);
        } catch (const EDamagedData& damage) {
            // Blocks parsed before the damage have already sent their events. The position
            // reported is the one expat has reached, and no end of document follows.
            reportTextRunsCut(p.m_text.runsCut());
            if (m_onFatalError)
                m_onFatalError(static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser)),
                               static_cast<std::int64_t>(XML_GetCurrentColumnNumber(parser)) + 1, damage.what());
            return;
        }
        // The empty read is still passed to expat, as the final call: only then can it notice that
        // the input ended inside an element.
        done = n == 0;
        // A compressed file's last bytes (its check sum) may be taken only by the read that finds the end.
        if (m_onBytesRead && file.fileBytesRead() != bytesReported)
            m_onBytesRead(bytesReported = file.fileBytesRead());
        if (XML_ParseBuffer(parser, static_cast<int>(n), done) != XML_STATUS_OK) {
            // Checked first, because a failed handler also shows up as a parse error; the caller
            // gets the original exception instead of a call to m_onFatalError.
            if (p.m_handlerFailure)
                std::rethrow_exception(p.m_handlerFailure);
            reportTextRunsCut(p.m_text.runsCut());
            if (m_onFatalError)
                m_onFatalError(static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser)),
                               static_cast<std::int64_t>(XML_GetCurrentColumnNumber(parser)) + 1,
                               p.m_refused ? p.m_refusal : XML_ErrorString(XML_GetErrorCode(parser)));
            return;
        }
    }
    reportTextRunsCut(p.m_text.runsCut());
    if (m_onParseEndDocument)
        m_onParseEndDocument(*this);
}

} // namespace orvex
