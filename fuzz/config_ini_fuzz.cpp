// Feeds arbitrary bytes as Config.ini: the store reads it, the global settings load from it within their ranges,
// and it saves.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "MemoryFile.h"
#include "core/Globals.h"
#include "core/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static std::string folder = "/tmp/orvex-ini-fuzz-" + std::to_string(getpid());
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvex;
    try {
        Settings settings(memoryFileWith(data, size));
        Globals globals;
        loadGlobals(settings, globals);
        if (globals.chunkDelay < 0 || globals.chunkDelay > 1000 || globals.xmlChunkSize < 1)
            std::abort();
        (void)settings.getValue("Globals", "Version", std::int64_t{0});
        saveGlobals(settings, globals);
    } catch (const std::exception&) {
    }
    return 0;
}
