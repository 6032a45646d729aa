#include "xmltv/ExpatSaxDocument.h"

#include <cstring>
#include <exception>

#include <expat.h>

#include "core/OrvexException.h"
#include "text/Ascii.h"
#include "text/Utf8.h"
#include "xmltv/StringHelpers.h"
#include "xmltv/XMLFileBlocks.h"

namespace orvex {

struct TExpatSaxDocument::TParser {
    XML_Parser Parser = nullptr;
    TExpatSaxDocument* Owner = nullptr;
    TTextCollector Text;
    TSaxAttributes Attributes;
    int Depth = 0;
    // Why the parser was stopped on the document's own account; "" while it was not.
    std::string Refusal;
    std::exception_ptr HandlerFailure;

    ~TParser()
    {
        if (Parser)
            XML_ParserFree(Parser);
    }

    void FlushText()
    {
        if (Text.Empty())
            return;
        if (Owner->OnParseText && !Text.OnlyWhiteSpace())
            Owner->OnParseText(*Owner, Text.Text());
        Text.Clear();
    }

    // Runs a handler call; an exception stops the parser and is raised again out of parseXML.
    template <class F> void Guard(F&& call)
    {
        if (HandlerFailure)
            return;
        try {
            call();
        } catch (...) {
            HandlerFailure = std::current_exception();
            XML_StopParser(Parser, XML_FALSE);
        }
    }

    void Refuse(std::string reason)
    {
        if (Refusal.empty())
            Refusal = std::move(reason);
        XML_StopParser(Parser, XML_FALSE);
    }
};

namespace {

using TParser = TExpatSaxDocument::TParser;

void XMLCALL StartElement(void* userData, const XML_Char* name, const XML_Char** atts)
{
    auto* p = static_cast<TParser*>(userData);
    if (++p->Depth > kMaxElementDepth) {
        p->Refuse(ElementDepthError());
        return;
    }
    p->Guard([&] {
        p->FlushText();
        if (!p->Owner->OnParseStartElement)
            return;
        p->Attributes.Clear();
        for (const XML_Char** a = atts; *a; a += 2)
            p->Attributes.Add(a[0], a[1]);
        p->Owner->OnParseStartElement(*p->Owner, name, p->Attributes);
    });
}

void XMLCALL EndElement(void* userData, const XML_Char* name)
{
    auto* p = static_cast<TParser*>(userData);
    --p->Depth;
    p->Guard([&] {
        p->FlushText();
        if (p->Owner->OnParseEndElement)
            p->Owner->OnParseEndElement(*p->Owner, name);
    });
}

void XMLCALL CharacterData(void* userData, const XML_Char* s, int len)
{
    static_cast<TParser*>(userData)->Text.Append(s, static_cast<std::size_t>(len));
}

void XMLCALL ProcessingInstruction(void* userData, const XML_Char* target, const XML_Char* data)
{
    auto* p = static_cast<TParser*>(userData);
    p->Guard([&] {
        p->FlushText();
        if (p->Owner->OnParseProcessingInstruction)
            p->Owner->OnParseProcessingInstruction(*p->Owner, target, ReplaceXMLReferences(data));
    });
}

void XMLCALL XmlDecl(void* userData, const XML_Char* version, const XML_Char* encoding, int standalone)
{
    auto* p = static_cast<TParser*>(userData);
    p->Guard([&] {
        if (!p->Owner->OnParseProcessingInstruction)
            return;
        std::string data = AppendPseudoAttribute("", "version", version ? version : "");
        data = AppendPseudoAttribute(data, "encoding", encoding ? encoding : "");
        data = AppendPseudoAttribute(data, "standalone", standalone == 1 ? "yes" : standalone == 0 ? "no" : "");
        p->Owner->OnParseProcessingInstruction(*p->Owner, "xml", data);
    });
}

void XMLCALL Comment(void* userData, const XML_Char* data)
{
    auto* p = static_cast<TParser*>(userData);
    p->Guard([&] {
        if (p->Owner->OnParseComment)
            p->Owner->OnParseComment(*p->Owner, data);
    });
}

void XMLCALL EntityDeclaration(void* userData, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                               const XML_Char*, const XML_Char*, const XML_Char*)
{
    static_cast<TParser*>(userData)->Refuse(EntityDeclarationError());
}

// Windows-1252, which expat does not know itself: the bytes 0x80-0x9F differ from ISO-8859-1, and the unassigned
// ones are invalid (-1).
int XMLCALL UnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    if (!text::SameText(name, "WINDOWS-1252") && !text::SameText(name, "CP1252"))
        return XML_STATUS_ERROR;
    for (int i = 0; i < 256; ++i) {
        const auto byte = static_cast<unsigned char>(i);
        info->map[i] = text::IsUnassignedInWindows1252(byte) ? -1 : static_cast<int>(text::Windows1252CodePoint(byte));
    }
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

} // namespace

TExpatSaxDocument::TExpatSaxDocument() : FRwSAXParser(std::make_unique<TParser>())
{
    FRwSAXParser->Parser = XML_ParserCreate(nullptr);
    if (!FRwSAXParser->Parser)
        throw OrvexException("Cannot create the XML parser");
    FRwSAXParser->Owner = this;
}

TExpatSaxDocument::~TExpatSaxDocument() = default;

std::string TExpatSaxDocument::GetEngineName() const
{
    return "EasyXML SAX";
}

void TExpatSaxDocument::parseXML()
{
    TParser& p = *FRwSAXParser;
    XML_Parser parser = p.Parser;
    TXMLFileBlocks file(FileName, MaxUnpackedBytes);

    XML_SetUserData(parser, &p);
    // External entities and the external DTD subset are never read.
    if (!XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER))
        throw OrvexException("Cannot set up the XML parser");
    XML_SetEntityDeclHandler(parser, EntityDeclaration);
    XML_SetElementHandler(parser, StartElement, EndElement);
    if (OnParseText)
        XML_SetCharacterDataHandler(parser, CharacterData);
    XML_SetProcessingInstructionHandler(parser, ProcessingInstruction);
    XML_SetXmlDeclHandler(parser, XmlDecl);
    if (OnParseComment)
        XML_SetCommentHandler(parser, Comment);
    XML_SetUnknownEncodingHandler(parser, UnknownEncoding, nullptr);

    if (OnParseStartDocument)
        OnParseStartDocument(*this);

    const std::size_t blockSize = file.SuggestedBlockSize();
    bool done = false;
    std::uint64_t bytesReported = 0;
    while (!done) {
        void* buffer = XML_GetBuffer(parser, static_cast<int>(blockSize));
        if (!buffer)
            throw OrvexException("Not enough memory to read \"" + FileName + "\"");
        std::size_t n = 0;
        try {
            n = file.Read(static_cast<char*>(buffer), blockSize);
        } catch (const EDamagedData& damage) {
            ReportTextRunsCut(p.Text.RunsCut());
            if (OnFatalError)
                OnFatalError(static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser)),
                             static_cast<std::int64_t>(XML_GetCurrentColumnNumber(parser)) + 1, damage.what());
            return;
        }
        done = n == 0;
        // A compressed file's last bytes (its check sum) may be taken only by the read that finds the end.
        if (OnBytesRead && file.FileBytesRead() != bytesReported)
            OnBytesRead(bytesReported = file.FileBytesRead());
        if (XML_ParseBuffer(parser, static_cast<int>(n), done) != XML_STATUS_OK) {
            if (p.HandlerFailure)
                std::rethrow_exception(p.HandlerFailure);
            ReportTextRunsCut(p.Text.RunsCut());
            if (OnFatalError)
                OnFatalError(static_cast<std::int64_t>(XML_GetCurrentLineNumber(parser)),
                             static_cast<std::int64_t>(XML_GetCurrentColumnNumber(parser)) + 1,
                             p.Refusal.empty() ? XML_ErrorString(XML_GetErrorCode(parser)) : p.Refusal);
            return;
        }
    }
    ReportTextRunsCut(p.Text.RunsCut());
    if (OnParseEndDocument)
        OnParseEndDocument(*this);
}

} // namespace orvex
