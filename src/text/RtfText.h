#pragma once

#include <string>
#include <string_view>

namespace orvex::text {

// Turns the rich text of a shipped document into simple HTML for a read-only view: paragraphs and line breaks,
// bold, italic and underline, font sizes in points, \'hh characters in Windows-1252 and \uN characters. Font,
// colour and style tables, pictures and other destinations are skipped. Never fails: unknown words are ignored.
std::string rtfToHtml(std::string_view rtf);

} // namespace orvex::text
