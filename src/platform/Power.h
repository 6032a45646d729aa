#pragma once

#include <memory>
#include <string>

namespace orvex::platform {

// Puts the machine to sleep. Stands in for the system in tests and lets the silent run be driven without one.
class IPowerControl {
public:
    virtual ~IPowerControl() = default;
    // Suspend to RAM (standby). False when the facility is missing or refuses; never raises, reports nothing.
    virtual bool suspend() = 0;
    // Suspend to disk (hibernation), likewise.
    virtual bool hibernate() = 0;
};

// systemd-logind's org.freedesktop.login1.Manager, asked not to prompt for authorisation (interactive = false).
class LogindPowerControl final : public IPowerControl {
public:
    // On the system bus.
    LogindPowerControl() = default;
    // On the bus at busAddress (a private bus with a stand-in for logind).
    explicit LogindPowerControl(std::string busAddress) : m_busAddress(std::move(busAddress)) {}

    bool suspend() override;
    bool hibernate() override;

private:
    bool call(const char* method);
    std::string m_busAddress;
};

// The machine's power control: logind on the system bus, or on the bus that $ORVEX_LOGIND_BUS_ADDRESS names when
// it is set (a private bus with a stand-in for logind, so that end-to-end runs never put the machine to sleep).
std::unique_ptr<IPowerControl> systemPowerControl();

} // namespace orvex::platform
