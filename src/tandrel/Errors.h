#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include "text/Integers.h"

namespace orvex::tandrel {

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

// The class name of an error as reports show it: Orvex's and Tandrel's own kinds without their namespace (so
// EConvertError), others demangled.
std::string ErrorTypeName(const std::exception& e);

// text::TryStrToInt64, raising EConvertError for anything it refuses.
std::int64_t StrToInt64(const std::string& text);

} // namespace orvex::tandrel
