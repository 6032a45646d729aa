#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// The text form of values in the INI files the programs write. A file whose first line is kIniEscapedMarker holds
// escaped values: "\\" is a backslash, "\n", "\r" and "\t" the control characters, "\xHH" any byte (a blank at
// either end of a value is written so, as INI readers trim them). A file without that line holds raw values, as
// older versions wrote them, and reads exactly as before.
inline constexpr std::string_view kIniEscapedMarker = "; Orvex INI: values are escaped (\\\\ \\n \\r \\t \\xHH)";

// A value as one line of escaped text that the INI reader gives back unchanged: no control character, no blank
// at either end.
std::string escapeIniValue(std::string_view value);
// The inverse of escapeIniValue; an unknown or incomplete escape is kept as written.
std::string unescapeIniValue(std::string_view text);

// Whether a section or key name can be written as INI text and read back as the same name: not empty, no blank at
// either end, no control character, no "=" in a key or "]" in a section, and not starting as a comment or a
// section line.
bool isValidIniSectionName(std::string_view name);
bool isValidIniKeyName(std::string_view name);

// Splits INI text at the marker line: the text after it and true when it starts (after an optional UTF-8
// byte-order mark) with kIniEscapedMarker, else the text unchanged and false.
std::pair<std::string_view, bool> stripIniEscapedMarker(std::string_view content);

} // namespace orvex
