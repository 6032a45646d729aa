#pragma once

#include <sdbus-c++/sdbus-c++.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvex::test {

// Stands in for systemd-logind on the test's private session bus: owns org.freedesktop.login1 and records every
// Suspend and Hibernate request instead of carrying it out. Orvex finds it through ORVEX_LOGIND_BUS_ADDRESS.
class TLogindStandin {
public:
    explicit TLogindStandin(const std::string& busAddress)
        : FConnection(sdbus::createSessionBusConnectionWithAddress(busAddress))
    {
        FConnection->requestName("org.freedesktop.login1");
        FObject = sdbus::createObject(*FConnection, "/org/freedesktop/login1");
        for (const std::string method : {"Suspend", "Hibernate"}) {
            FObject->registerMethod(method)
                .onInterface("org.freedesktop.login1.Manager")
                .implementedAs([this, method](bool interactive) {
                    std::lock_guard lock(FMutex);
                    FCalls.push_back(method + (interactive ? " interactive" : " not-interactive"));
                });
        }
        FObject->finishRegistration();
        FConnection->enterEventLoopAsync();
    }
    ~TLogindStandin() { FConnection->leaveEventLoop(); }
    TLogindStandin(const TLogindStandin&) = delete;
    TLogindStandin& operator=(const TLogindStandin&) = delete;

    // The requests received so far, e.g. "Suspend not-interactive".
    std::vector<std::string> Calls()
    {
        std::lock_guard lock(FMutex);
        return FCalls;
    }

private:
    std::unique_ptr<sdbus::IConnection> FConnection;
    std::unique_ptr<sdbus::IObject> FObject;
    std::mutex FMutex;
    std::vector<std::string> FCalls;
};

} // namespace orvex::test
