/*
 * Loads a whole XML file into a pugixml tree and then replays the tree as SAX events. parseXML
 * runs in a fixed order: start of document, load, bytes read, XML declaration, a depth-first walk
 * from the root element, release of the tree, end of document. Because loading is finished before
 * the walk begins, a malformed file yields no element events at all.
 */
#include "xmltv/IESaxXMLDocument.h"

#include <filesystem>

#include <pugixml.hpp>

#include "core/OrvexException.h"
#include "xmltv/StringHelpers.h"

namespace orvex {

TIESaxXMLDocument::TIESaxXMLDocument() : FXMLDocument(std::make_unique<pugi::xml_document>()) {}

TIESaxXMLDocument::~TIESaxXMLDocument() = default;

std::string TIESaxXMLDocument::GetEngineName() const
{
    return "Microsoft MSXML DOM";
}

void TIESaxXMLDocument::parseXML()
{
    if (OnParseStartDocument)
        OnParseStartDocument(*this);

    // Declarations and comments are not part of parse_default and have to be asked for. Other
    // processing instructions and text of only white space stay out of the tree, so they are never
    // reported.
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;
    const pugi::xml_parse_result loaded = FXMLDocument->load_file(FileName.c_str(), options, pugi::encoding_auto);
    if (!loaded)
        throw OrvexException("Cannot load XML file \"" + FileName + "\": " + loaded.description() + " (offset " +
                             std::to_string(loaded.offset) + ")");
    if (OnBytesRead) {
        std::error_code error;
        // The size on disk is reported once, after the load. If it cannot be read, the report is
        // left out and the parse goes on.
        if (const auto size = std::filesystem::file_size(FileName, error); !error)
            OnBytesRead(size);
    }

    // Reported even when the file has no declaration; data is then empty.
    if (OnParseProcessingInstruction) {
        std::string data;
        for (pugi::xml_node node = FXMLDocument->first_child(); node; node = node.next_sibling())
            if (node.type() == pugi::node_declaration) {
                data = AppendPseudoAttribute(data, "version", node.attribute("version").value());
                data = AppendPseudoAttribute(data, "encoding", node.attribute("encoding").value());
                data = AppendPseudoAttribute(data, "standalone", node.attribute("standalone").value());
                break;
            }
        OnParseProcessingInstruction(*this, "xml", data);
    }

    // Depth-first without recursion, so that deeply nested input cannot exhaust the stack.
    const pugi::xml_node root = FXMLDocument->document_element();
    TSaxAttributes attributes;
    // The walk starts at the root element, so comments before or after it are not reported.
    pugi::xml_node node = root;
    while (node) {
        bool descend = false;
        switch (node.type()) {
        case pugi::node_element:
            if (OnParseStartElement) {
                attributes.Clear();
                for (const pugi::xml_attribute& a : node.attributes())
                    attributes.Add(a.name(), a.value());
                OnParseStartElement(*this, node.name(), attributes);
            }
            // An element without children gets its end event right here; one with children gets it
            // when the walk climbs back to it. Each element thus ends exactly once.
            descend = static_cast<bool>(node.first_child());
            if (!descend && OnParseEndElement)
                OnParseEndElement(*this, node.name());
            break;
        case pugi::node_pcdata:
            if (OnParseText)
                OnParseText(*this, node.value());
            break;
        case pugi::node_cdata:
            if (OnParseCData)
                OnParseCData(*this, node.value());
            break;
        case pugi::node_comment:
            if (OnParseComment)
                OnParseComment(*this, node.value());
            break;
        default: break;
        }
        if (descend) {
            node = node.first_child();
            continue;
        }
        // Leave finished elements upwards until one has a next sibling.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            if (OnParseEndElement)
                OnParseEndElement(*this, node.name());
        }
        // Must be tested before moving to a sibling, since a comment after the root would
        // otherwise be walked as well.
        if (node == root)
            break;
        node = node.next_sibling();
    }
    // Frees the tree before the end event, so its handler does not run with the whole document
    // still in memory.
    FXMLDocument->reset();

    if (OnParseEndDocument)
        OnParseEndDocument(*this);
}

} // namespace orvex
