#include "core/OrvexException.h"

#include "platform/TypeName.h"

namespace orvex {

std::string ExceptionClassName(const std::exception& e)
{
    if (dynamic_cast<const OrvexException*>(&e))
        return "OrvexException";
    if (dynamic_cast<const EAbort*>(&e))
        return "EAbort";
    return platform::ExceptionTypeName(e);
}

} // namespace orvex
