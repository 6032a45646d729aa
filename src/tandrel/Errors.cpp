#include "tandrel/Errors.h"

#include "text/Integers.h"

#include "platform/TypeName.h"

namespace orvex::tandrel {

std::string ErrorTypeName(const std::exception& e)
{
    std::string name = platform::ExceptionTypeName(e);
    for (const std::string own : {"orvex::tandrel::", "orvex::"})
        if (name.rfind(own, 0) == 0)
            return name.substr(own.size());
    return name;
}

std::int64_t StrToInt64(const std::string& text)
{
    std::int64_t value = 0;
    if (!orvex::text::TryStrToInt64(text, value))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return value;
}

} // namespace orvex::tandrel
