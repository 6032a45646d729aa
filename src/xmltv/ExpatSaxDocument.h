#pragma once

#include <memory>

#include "xmltv/SaxDocument.h"

namespace orvex {

// The first streaming engine ("EasyXML SAX", expat): reports processing instructions with target and data, the
// text of CDATA sections unchanged through OnParseText, and parse errors through OnFatalError with line and column
// after the events for everything before the fault.
class ExpatSaxDocument : public AbstractSaxXMLDocument {
public:
    ExpatSaxDocument();
    ~ExpatSaxDocument() override;

    std::string getEngineName() const override;
    void parseXML() override;

    struct Parser;

private:
    std::unique_ptr<Parser> m_rwSAXParser;
};

} // namespace orvex
