/*
 * Turns an exception's runtime type into readable text through the C++ ABI's demangler.
 */
#include "platform/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace orvex::platform {

std::string exceptionTypeName(const std::exception& e)
{
    int status = 0;
    // The demangler allocates its result with malloc, so it must go back through free.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(e).name());
}

} // namespace orvex::platform
