/*
 * Provides one process-wide log reporter, built on the first call.
 */
#include "grab/SilentReporter.h"

namespace orvex {

IProgressReporter& SilentReporter()
{
    static TLogReporter reporter;
    return reporter;
}

} // namespace orvex
