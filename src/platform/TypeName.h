#pragma once

#include <exception>
#include <string>

namespace orvex::platform {

// The exception's dynamic type as the compiler names it in source ("orvex::EAbort", "std::runtime_error"); the
// mangled name when it cannot be demangled.
std::string exceptionTypeName(const std::exception& e);

} // namespace orvex::platform
