/*
 * Turns exceptions into the type names that reports show, and text into 64-bit integers.
 * StrToInt64 wraps TryStrToInt64 and raises EConvertError where that returns false.
 */
#include "tandrel/Errors.h"

#include "text/Trim.h"

#include <cxxabi.h>

#include <charconv>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace orvex::tandrel {

std::string ErrorTypeName(const std::exception& e)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer is released with free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(e).name();
    const std::string own = "orvex::tandrel::";
    if (name.rfind(own, 0) == 0)
        name.erase(0, own.size());
    return name;
}

bool TryStrToInt64(const std::string& text, std::int64_t& value)
{
    const std::string_view trimmed = text::TrimXmlWhitespace(text);
    if (trimmed.empty())
        return false;
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    // from_chars accepts a minus but no plus, so a leading plus is skipped here. "+-5" is refused;
    // a lone "+" leaves an empty range, which from_chars rejects.
    if (*begin == '+' && ++begin != end && *begin == '-')
        return false;
    std::int64_t parsed = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, parsed);
    if (ec != std::errc() || ptr != end)
        return false;
    value = parsed;
    return true;
}

std::int64_t StrToInt64(const std::string& text)
{
    std::int64_t value = 0;
    if (!TryStrToInt64(text, value))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

} // namespace orvex::tandrel
