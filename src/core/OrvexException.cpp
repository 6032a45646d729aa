/*
 * Finds the name by the exception's dynamic type, so a class derived from OrvexException or EAbort
 * reports its base's name.
 */
#include "core/OrvexException.h"

#include "platform/TypeName.h"

namespace orvex {

std::string exceptionClassName(const std::exception& e)
{
    if (dynamic_cast<const OrvexException*>(&e))
        return "OrvexException";
    if (dynamic_cast<const EAbort*>(&e))
        return "EAbort";
    return platform::exceptionTypeName(e);
}

} // namespace orvex
