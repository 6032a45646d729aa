#include "tandrel/Errors.h"

#include "text/Integers.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace orvex::tandrel {

std::string ErrorTypeName(const std::exception& e)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(e).name();
    const std::string own = "orvex::tandrel::";
    if (name.rfind(own, 0) == 0)
        name.erase(0, own.size());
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
