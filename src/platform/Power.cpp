#include "platform/Power.h"

#include <sdbus-c++/sdbus-c++.h>

#include <chrono>
#include <cstdlib>

namespace orvex::platform {

bool LogindPowerControl::suspend()
{
    return call("Suspend");
}

bool LogindPowerControl::hibernate()
{
    return call("Hibernate");
}

bool LogindPowerControl::call(const char* method)
{
    try {
        auto connection = m_busAddress.empty() ? sdbus::createSystemBusConnection()
                                               : sdbus::createSessionBusConnectionWithAddress(m_busAddress);
        auto proxy = sdbus::createProxy(*connection, "org.freedesktop.login1", "/org/freedesktop/login1");
        // logind answers once the sleep is queued; the bound only guards against a bus that never answers.
        proxy->callMethod(method)
            .onInterface("org.freedesktop.login1.Manager")
            .withTimeout(std::chrono::seconds(10))
            .withArguments(false);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::unique_ptr<IPowerControl> systemPowerControl()
{
    if (const char* address = std::getenv("ORVEX_LOGIND_BUS_ADDRESS"); address && *address)
        return std::make_unique<LogindPowerControl>(address);
    return std::make_unique<LogindPowerControl>();
}

} // namespace orvex::platform
