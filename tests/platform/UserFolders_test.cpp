/*
 * Checks how the folder for systemd user units is derived from XDG_CONFIG_HOME and HOME, with each
 * pair of values set for just one round of the loop.
 */
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace orvex::platform {
namespace {

// Sets or unsets an environment variable for one scope and restores it afterwards.
class TScopedEnv {
public:
    TScopedEnv(const char* name, const char* value) : FName(name)
    {
        // The old value is copied because the pointer from getenv may go stale once the variable
        // is changed.
        if (const char* old = std::getenv(name))
            FOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~TScopedEnv()
    {
        if (FOld)
            setenv(FName, FOld->c_str(), 1);
        else
            unsetenv(FName);
    }

private:
    // Kept as a pointer, so the name must outlive the object; string literals do.
    const char* FName;
    std::optional<std::string> FOld;
};

TEST(UserFolders, SystemdUnitsFollowXdgConfigHomeThenHome)
{
    struct TCase {
        const char* config;
        const char* home;
        const char* folder;
    };
    // "relative" is not an absolute path and is passed over in favour of HOME; a null unsets the
    // variable.
    const TCase cases[] = {
        {"/cfg", "/home/u", "/cfg/systemd/user/"},
        {"/cfg/", "/home/u", "/cfg/systemd/user/"},
        {"", "/home/u", "/home/u/.config/systemd/user/"},
        {"relative", "/home/u/", "/home/u/.config/systemd/user/"},
        {nullptr, nullptr, ""},
    };
    for (const TCase& c : cases) {
        TScopedEnv config("XDG_CONFIG_HOME", c.config);
        TScopedEnv home("HOME", c.home);
        EXPECT_EQ(SystemdUserUnitFolder(), c.folder) << (c.config ? c.config : "(unset)");
    }
}

} // namespace
} // namespace orvex::platform
