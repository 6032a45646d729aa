/*
 * Gives exceptions the type names that reports show and converts text to 64-bit integers, throwing
 * when the text is refused.
 */
#include "tandrel/Errors.h"

#include "text/Integers.h"

#include "platform/TypeName.h"

namespace orvex::tandrel {

std::string errorTypeName(const std::exception& e)
{
    std::string name = platform::exceptionTypeName(e);
    // The longer prefix must come first: "orvex::" alone would turn "orvex::tandrel::EReadError"
    // into "tandrel::EReadError".
    for (const std::string own : {"orvex::tandrel::", "orvex::"})
        if (name.rfind(own, 0) == 0)
            return name.substr(own.size());
    return name;
}

std::int64_t strToInt64(const std::string& text)
{
    std::int64_t value = 0;
    if (!orvex::text::tryStrToInt64(text, value))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

} // namespace orvex::tandrel
