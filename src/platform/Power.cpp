/*
 * Asks systemd-logind over D-Bus to put the machine to sleep: Suspend and Hibernate pass their
 * D-Bus method name to Call, which opens a new connection for each request and turns an exception
 * into false.
 */
#include "platform/Power.h"

#include <sdbus-c++/sdbus-c++.h>

#include <chrono>
#include <cstdlib>

namespace orvex::platform {

bool TLogindPowerControl::Suspend()
{
    return Call("Suspend");
}

bool TLogindPowerControl::Hibernate()
{
    return Call("Hibernate");
}

bool TLogindPowerControl::Call(const char* method)
{
    try {
        auto connection = FBusAddress.empty() ? sdbus::createSystemBusConnection()
                                              : sdbus::createSessionBusConnectionWithAddress(FBusAddress);
        // The proxy uses the connection by reference, so it is declared second and thus destroyed
        // first.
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

std::unique_ptr<IPowerControl> SystemPowerControl()
{
    // A variable set to empty text counts as unset and selects the system bus.
    if (const char* address = std::getenv("ORVEX_LOGIND_BUS_ADDRESS"); address && *address)
        return std::make_unique<TLogindPowerControl>(address);
    return std::make_unique<TLogindPowerControl>();
}

} // namespace orvex::platform
