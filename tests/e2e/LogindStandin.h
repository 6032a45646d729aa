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
class LogindStandin {
public:
    explicit LogindStandin(const std::string& busAddress)
        : m_connection(sdbus::createSessionBusConnectionWithAddress(busAddress))
    {
        m_connection->requestName("org.freedesktop.login1");
        m_object = sdbus::createObject(*m_connection, "/org/freedesktop/login1");
        for (const std::string method : {"Suspend", "Hibernate"}) {
            m_object->registerMethod(method)
                .onInterface("org.freedesktop.login1.Manager")
                .implementedAs([this, method](bool interactive) {
                    std::lock_guard lock(m_mutex);
                    m_calls.push_back(method + (interactive ? " interactive" : " not-interactive"));
                });
        }
        m_object->finishRegistration();
        m_connection->enterEventLoopAsync();
    }
    ~LogindStandin() { m_connection->leaveEventLoop(); }
    LogindStandin(const LogindStandin&) = delete;
    LogindStandin& operator=(const LogindStandin&) = delete;

    // The requests received so far, e.g. "Suspend not-interactive".
    std::vector<std::string> calls()
    {
        std::lock_guard lock(m_mutex);
        return m_calls;
    }

private:
    std::unique_ptr<sdbus::IConnection> m_connection;
    std::unique_ptr<sdbus::IObject> m_object;
    std::mutex m_mutex;
    std::vector<std::string> m_calls;
};

} // namespace orvex::test
