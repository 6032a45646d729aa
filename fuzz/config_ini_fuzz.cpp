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
        TSettings settings(MemoryFileWith(data, size));
        TGlobals globals;
        LoadGlobals(settings, globals);
        if (globals.ChunkDelay < 0 || globals.ChunkDelay > 1000 || globals.XMLChunkSize < 1)
            std::abort();
        (void)settings.GetValue("Globals", "Version", std::int64_t{0});
        SaveGlobals(settings, globals);
    } catch (const std::exception&) {
    }
    return 0;
}
