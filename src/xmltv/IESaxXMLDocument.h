#pragma once

#include <memory>

#include "xmltv/SaxDocument.h"

namespace pugi {
class xml_document;
}

namespace orvex {

// The DOM engine ("Microsoft MSXML DOM"): loads the whole document, then walks the tree and reports its nodes.
// A load failure (missing file, malformed XML) raises OrvexException before any element event.
class TIESaxXMLDocument : public TAbstractSaxXMLDocument {
public:
    TIESaxXMLDocument();
    ~TIESaxXMLDocument() override;

    std::string GetEngineName() const override;
    void parseXML() override;

private:
    std::unique_ptr<pugi::xml_document> FXMLDocument;
};

} // namespace orvex
