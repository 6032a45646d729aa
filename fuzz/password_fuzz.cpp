// Feeds arbitrary text as a stored password, with and without the mark of a protected one: decoding never
// crashes, and what is protected decodes back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/PasswordProtection.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static std::string folder = "/tmp/orvex-password-fuzz-" + std::to_string(getpid());
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvex::platform;
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)unprotectPassword(text);
    (void)unprotectPassword("ORVEXPROT1:" + text);
    if (size < 256 && !isProtectedPassword(text)) {
        const std::optional<std::string> stored = protectPassword(text);
        if (!stored || unprotectPassword(*stored) != text)
            std::abort();
    }
    return 0;
}
