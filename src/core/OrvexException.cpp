/*
 * Finds the class name of an exception from its run-time type.
 */
#include "core/OrvexException.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace orvex {

std::string ExceptionClassName(const std::exception& e)
{
    // dynamic_cast also matches derived classes, so a subclass is reported under this name.
    if (dynamic_cast<const OrvexException*>(&e))
        return "OrvexException";
    if (dynamic_cast<const EAbort*>(&e))
        return "EAbort";
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence std::free as the deleter; when it fails, the
    // raw type name is returned.
    std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                     &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(e).name());
}

} // namespace orvex
