/*
 * Exercises suspend and hibernate requests over a real D-Bus connection without touching the
 * machine. TPrivateBus starts a dbus-daemon, TLogindStandIn takes logind's name on it and records
 * calls, and TLogindPowerControl is pointed at the same address. The bus must be running before
 * either connects, and it is declared first in each test so that it ends last.
 */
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

extern char** environ;

namespace orvex::platform {
namespace {

// A dbus-daemon of its own on a socket in a temporary folder, so nothing here can reach the machine's logind.
class TPrivateBus {
public:
    TPrivateBus()
    {
        const std::string socket = FDir.Path() + "bus";
        FAddress = "unix:path=" + socket;
        std::string addressArg = "--address=" + FAddress;
        // --nofork keeps the daemon under the pid returned by the spawn, so the destructor can
        // signal and reap it.
        std::vector<char*> argv{const_cast<char*>("dbus-daemon"),
                                const_cast<char*>("--session"),
                                const_cast<char*>("--nofork"),
                                const_cast<char*>("--nopidfile"),
                                addressArg.data(),
                                nullptr};
        if (posix_spawnp(&FPid, "dbus-daemon", nullptr, nullptr, argv.data(), environ) != 0)
            FPid = -1;
        // The socket's appearance is the sign that the daemon is up; the wait lasts at most about
        // 200 * 25 ms = 5 s and is skipped when the spawn failed.
        for (int i = 0; i < 200 && FPid > 0 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ~TPrivateBus()
    {
        if (FPid > 0) {
            // Waiting here reaps the daemon before the members go, so it has ended by the time
            // FDir is destroyed.
            kill(FPid, SIGTERM);
            waitpid(FPid, nullptr, 0);
        }
    }
    bool Running() const { return FPid > 0 && std::filesystem::exists(FDir.Path() + "bus"); }
    const std::string& Address() const { return FAddress; }

private:
    test::TTempDir FDir;
    std::string FAddress;
    pid_t FPid = -1;
};

// Stands in for systemd-logind's manager object and records every sleep request it is given.
class TLogindStandIn {
public:
    TLogindStandIn(const std::string& address, bool refuse)
        : FConnection(sdbus::createSessionBusConnectionWithAddress(address))
    {
        FConnection->requestName("org.freedesktop.login1");
        FObject = sdbus::createObject(*FConnection, "/org/freedesktop/login1");
        for (const char* method : {"Suspend", "Hibernate"}) {
            std::string name = method;
            FObject->registerMethod(name)
                .onInterface("org.freedesktop.login1.Manager")
                .implementedAs([this, name, refuse](bool interactive) {
                    // The handler runs on the event loop thread while the test reads through
                    // Calls(), hence the mutex. A call is recorded before a refusal is thrown, so
                    // refused requests are counted too.
                    std::lock_guard lock(FMutex);
                    FCalls.push_back(name + (interactive ? " interactive" : " not-interactive"));
                    if (refuse)
                        throw sdbus::Error("org.freedesktop.DBus.Error.AccessDenied", "Access denied");
                });
        }
        FObject->finishRegistration();
        FConnection->enterEventLoopAsync();
    }
    // The loop must stop first, since its handler uses FMutex and FCalls, which are destroyed
    // before the connection.
    ~TLogindStandIn() { FConnection->leaveEventLoop(); }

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

TEST(Power, SleepRequestsReachLogindNotInteractive)
{
    TPrivateBus bus;
    ASSERT_TRUE(bus.Running());
    TLogindStandIn logind(bus.Address(), false);
    TLogindPowerControl power(bus.Address());

    EXPECT_TRUE(power.Suspend());
    EXPECT_TRUE(power.Hibernate());
    EXPECT_EQ(logind.Calls(), (std::vector<std::string>{"Suspend not-interactive", "Hibernate not-interactive"}));
}

TEST(Power, RefusedOrMissingFacilityIsSkippedSilently)
{
    TPrivateBus bus;
    ASSERT_TRUE(bus.Running());
    {
        TLogindPowerControl noLogind(bus.Address());
        EXPECT_FALSE(noLogind.Suspend());
        EXPECT_FALSE(noLogind.Hibernate());
    }
    {
        TLogindStandIn logind(bus.Address(), true);
        TLogindPowerControl power(bus.Address());
        EXPECT_FALSE(power.Suspend());
        // Exactly one call: a refusal is not retried.
        EXPECT_EQ(logind.Calls(), (std::vector<std::string>{"Suspend not-interactive"}));
    }
    // substr(10) cuts off "unix:path=", so the new address names a socket that does not exist.
    TLogindPowerControl noBus("unix:path=" + bus.Address().substr(10) + ".missing");
    EXPECT_FALSE(noBus.Hibernate());
}

} // namespace
} // namespace orvex::platform
