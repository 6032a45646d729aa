#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

namespace orvex::tandrel {

// A text is not a decimal integer ("'x' is not a valid integer value").
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// An XML file is not well-formed; the message is the parser's.
class EXMLParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// Tandrel.ini exists but cannot be read, or cannot be written.
class EIniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The class name of an error as reports show it: Tandrel's own kinds without their namespace, others demangled.
std::string ErrorTypeName(const std::exception& e);

// Reads a signed decimal 64-bit integer with optional surrounding blanks; EConvertError for anything else.
std::int64_t StrToInt64(const std::string& text);
// As StrToInt64 without raising: false for anything else or a value out of range.
bool TryStrToInt64(const std::string& text, std::int64_t& value);

} // namespace orvex::tandrel
