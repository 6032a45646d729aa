#pragma once

#include <pugixml.hpp>

#include <string>

namespace orvex::text {

// Every character data (text and CDATA) below node, in document order; walked without recursion, so a document
// of deeply nested elements cannot exhaust the stack.
std::string xmlInnerText(const pugi::xml_node& node);

} // namespace orvex::text
