#pragma once

#include <memory>
#include <string>

namespace orvex::platform {

// Puts the machine to sleep. Stands in for the system in tests and lets the silent run be driven without one.
class IPowerControl {
public:
    virtual ~IPowerControl() = default;
    // Suspend to RAM (standby). False when the facility is missing or refuses; never raises, reports nothing.
    virtual bool Suspend() = 0;
    // Suspend to disk (hibernation), likewise.
    virtual bool Hibernate() = 0;
};

// systemd-logind's org.freedesktop.login1.Manager, asked not to prompt for authorisation (interactive = false).
class TLogindPowerControl final : public IPowerControl {
public:
    // On the system bus.
    TLogindPowerControl() = default;
    // On the bus at busAddress (a private bus with a stand-in for logind).
    explicit TLogindPowerControl(std::string busAddress) : FBusAddress(std::move(busAddress)) {}

    bool Suspend() override;
    bool Hibernate() override;

private:
    bool Call(const char* method);
    std::string FBusAddress;
};

// The machine's power control: logind on the system bus, or on the bus that $ORVEX_LOGIND_BUS_ADDRESS names when
// it is set (a private bus with a stand-in for logind, so that end-to-end runs never put the machine to sleep).
std::unique_ptr<IPowerControl> SystemPowerControl();

} // namespace orvex::platform
