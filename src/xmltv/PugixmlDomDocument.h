#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <cstdint>
#include <memory>

#include "xmltv/SaxDocument.h"

namespace pugi {
class xml_document;
class xml_node;
} // namespace pugi

namespace orvex {

// The DOM engine ("Microsoft MSXML DOM"): loads the whole document, then walks the tree and reports its nodes.
// A load failure (missing file, malformed XML) raises OrvexException before any element event. CDATA sections go to
// OnParseCData when it is set; otherwise they are character data and reach OnParseText joined with the text around
// them (comments that nobody listens to do not break such a run).
class PugixmlDomDocument : public AbstractSaxXMLDocument {
public:
    // The whole document is held in memory, several times its size once built: larger content is refused with a
    // fatal error that names the streaming engines.
    static constexpr std::uint64_t kMaxContentBytes = std::uint64_t{1} << 30;
    std::uint64_t m_maxContentBytes = kMaxContentBytes;

    PugixmlDomDocument();
    ~PugixmlDomDocument() override;

    std::string getEngineName() const override;
    void parseXML() override;

private:
    // Joins the text of node and its following text siblings into text; returns the last node joined.
    pugi::xml_node joinCharacterData(pugi::xml_node node, std::string& text) const;

    std::unique_ptr<pugi::xml_document> m_xmlDocument;
};

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
