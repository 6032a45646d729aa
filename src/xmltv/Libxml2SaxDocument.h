#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "xmltv/SaxDocument.h"

namespace orvex {

// The second streaming engine ("OXml SAX", libxml2 SAX2). Text that holds only white space is not reported; the XML
// declaration arrives as one "name=value" CR LF line per pseudo-attribute; comments and other processing
// instructions are not reported. Malformed input never raises: when the parse fails, OnFatalError is called once
// after the parse has stopped. With StrictXML off the parser recovers where it can and goes on.
class Libxml2SaxDocument : public AbstractSaxXMLDocument {
public:
    Libxml2SaxDocument();
    ~Libxml2SaxDocument() override;

    std::string getEngineName() const override;
    void parseXML() override;
    void setStrictXML(bool strict);
    bool packEventsInto(SaxEventSink& sink) override;

    // A new engine with the same settings and no handlers.
    std::unique_ptr<Libxml2SaxDocument> sibling() const;
    // Parses one piece of a document, packed into the sink: opening (the document's start up to its root start
    // tag, "" for the first piece), then piece, then closing (the root's end tag, "" for the last piece). The events
    // of opening and closing are not reported, nor the end of the document or any fault. True when all of it parsed
    // cleanly, without text at its end, and the piece's events are those a parse of the whole document gives for its
    // bytes.
    bool parsePiece(std::string_view opening, std::string_view piece, std::string_view closing);
    // The events parseXML leaves out at its start, because another pass reported them already.
    void skipFirstEvents(std::uint64_t count);
    // The events reported so far that skipFirstEvents counts.
    std::uint64_t eventsReported() const;
    std::uint64_t textRunsCut() const;

    struct Parser;

private:
    void prepareParse();

    std::unique_ptr<Parser> m_oXmlSAXParser;
};

} // namespace orvex
