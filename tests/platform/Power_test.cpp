#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include <sdbus-c++/sdbus-c++.h>

#include "platform/Power.h"
#include "support/TempDir.h"

namespace orvex::platform {
namespace {

// A dbus-daemon of its own on a socket in a temporary folder, so nothing here can reach the machine's logind.
class PrivateBus {
public:
    PrivateBus()
    {
        const std::string socket = m_dir.path() + "bus";
        m_address = "unix:path=" + socket;
        std::string addressArg = "--address=" + m_address;
        // posix_spawnp wants an array of mutable strings ended by a null pointer, hence the casts.
        // With --nofork the spawned process is the daemon itself, so m_pid is the process to
        // signal and reap later.
        std::vector<char*> argv{const_cast<char*>("dbus-daemon"),
                                const_cast<char*>("--session"),
                                const_cast<char*>("--nofork"),
                                const_cast<char*>("--nopidfile"),
                                addressArg.data(),
                                nullptr};
        if (posix_spawnp(&m_pid, "dbus-daemon", nullptr, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        // The daemon creates its socket some time after the spawn returns. The wait ends at 200 x
        // 25 ms = 5 s, after which running() reports false.
        for (int i = 0; i < 200 && m_pid > 0 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ~PrivateBus()
    {
        // The guard matters: kill with a pid of -1 would signal every process this user may
        // signal. Waiting reaps the child and lets it finish before m_dir is destroyed.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool running() const { return m_pid > 0 && std::filesystem::exists(m_dir.path() + "bus"); }
    const std::string& address() const { return m_address; }

private:
    test::TempDir m_dir;
    std::string m_address;
    pid_t m_pid = -1;
};

// Stands in for systemd-logind's manager object and records every sleep request it is given.
class LogindStandIn {
public:
    LogindStandIn(const std::string& address, bool refuse)
        : m_connection(sdbus::createSessionBusConnectionWithAddress(address))
    {
        m_connection->requestName("org.freedesktop.login1");
        m_object = sdbus::createObject(*m_connection, "/org/freedesktop/login1");
        for (const char* method : {"Suspend", "Hibernate"}) {
            // The handler runs long after this loop has ended, so it captures its own copy of the
            // name.
            std::string name = method;
            m_object->registerMethod(name)
                .onInterface("org.freedesktop.login1.Manager")
                .implementedAs([this, name, refuse](bool interactive) {
                    std::lock_guard lock(m_mutex);
                    // Recorded before the refusal is thrown, so a refused request still shows up
                    // in calls().
                    m_calls.push_back(name + (interactive ? " interactive" : " not-interactive"));
                    if (refuse)
                        throw sdbus::Error("org.freedesktop.DBus.Error.AccessDenied", "Access denied");
                });
        }
        m_object->finishRegistration();
        m_connection->enterEventLoopAsync();
    }
    // The handlers use m_mutex and m_calls, which are declared last and so destroyed first; the
    // loop has to end before that.
    ~LogindStandIn() { m_connection->leaveEventLoop(); }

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

TEST(Power, SleepRequestsReachLogindNotInteractive)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.running());
    LogindStandIn logind(bus.address(), false);
    LogindPowerControl power(bus.address());

    EXPECT_TRUE(power.suspend());
    EXPECT_TRUE(power.hibernate());
    EXPECT_EQ(logind.calls(), (std::vector<std::string>{"Suspend not-interactive", "Hibernate not-interactive"}));
}

TEST(Power, RefusedOrMissingFacilityIsSkippedSilently)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.running());
    {
        LogindPowerControl noLogind(bus.address());
        EXPECT_FALSE(noLogind.suspend());
        EXPECT_FALSE(noLogind.hibernate());
    }
    {
        LogindStandIn logind(bus.address(), true);
        LogindPowerControl power(bus.address());
        EXPECT_FALSE(power.suspend());
        EXPECT_EQ(logind.calls(), (std::vector<std::string>{"Suspend not-interactive"}));
    }
    // Dropping the 10 characters of "unix:path=" leaves the socket path, and the suffix turns it
    // into a socket that does not exist.
    LogindPowerControl noBus("unix:path=" + bus.address().substr(10) + ".missing");
    EXPECT_FALSE(noBus.hibernate());
}

} // namespace
} // namespace orvex::platform
