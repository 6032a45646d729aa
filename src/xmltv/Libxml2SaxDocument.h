#pragma once

#include <memory>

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

    struct Parser;

private:
    std::unique_ptr<Parser> m_oXmlSAXParser;
};

} // namespace orvex
