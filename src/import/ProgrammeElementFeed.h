#pragma once

#include <string>
#include <string_view>

#include "xmltv/SaxDocument.h"

namespace orvex {

class EPGParse;

// Feeds the children and grandchildren of one programme to the formatter's managers: when an element starts, its
// code and the attribute its kind needs; while it lasts, its own text; when it ends, both go to its manager.
// An element's own text is the concatenation of its text events (nested elements' text is not part of it), with XML
// white space trimmed at both ends; an element without text gives the empty text.
class ProgrammeElementFeed {
public:
    explicit ProgrammeElementFeed(EPGParse& parse) : m_parse(parse) {}

    void startChild(std::string_view name, const SaxAttributes& attributes);
    void childText(std::string_view text) { m_childText.append(text); }
    void endChild();

    void startGrandchild(std::string_view name, const SaxAttributes& attributes);
    void grandchildText(std::string_view text) { m_grandchildText.append(text); }
    void endGrandchild();

private:
    EPGParse& m_parse;
    int m_childID = -1;
    int m_grandchildID = -1;
    std::string m_childText;
    std::string m_grandchildText;
    std::string m_attributeValue;
    std::string m_role;
};

} // namespace orvex
