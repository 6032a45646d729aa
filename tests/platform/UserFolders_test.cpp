/*
 * Checks that systemdUserUnitFolder uses an absolute XDG_CONFIG_HOME, falls back to .config under
 * HOME when that is empty or relative, and returns an empty string when both are unset.
 */
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace orvex::platform {
namespace {

// Sets or unsets an environment variable for one scope and restores it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // Copied at once, because the setenv below may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            m_old = old;
        // A null value unsets the variable, while "" sets it to an empty string; the cases need
        // both.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    // Kept as a pointer, so the name must outlive the object, as a literal does.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(UserFolders, SystemdUnitsFollowXdgConfigHomeThenHome)
{
    struct Case {
        const char* config;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/systemd/user/"},
        {"/cfg/", "/home/u", "/cfg/systemd/user/"},
        {"", "/home/u", "/home/u/.config/systemd/user/"},
        {"relative", "/home/u/", "/home/u/.config/systemd/user/"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        ScopedEnv config("XDG_CONFIG_HOME", c.config);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(systemdUserUnitFolder(), c.folder) << (c.config ? c.config : "(unset)");
    }
}

} // namespace
} // namespace orvex::platform
