#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/Platform.h"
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
std::string errorTypeName(const std::exception& e);

// The whole file; raises E with "Cannot open file "<name>". <reason>" when it cannot be read.
template <class E> std::string readFileOrThrow(const std::string& fileName)
{
    std::string error;
    std::optional<std::string> content = platform::readWholeFile(fileName, &error);
    if (!content)
        throw E("Cannot open file \"" + fileName + "\". " + error);
    return std::move(*content);
}

// text::TryStrToInt64, raising EConvertError for anything it refuses.
std::int64_t strToInt64(const std::string& text);

} // namespace orvex::tandrel
