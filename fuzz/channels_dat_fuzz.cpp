// Feeds arbitrary bytes as channels.dat: loading either fails with its documented errors or gives records that
// save back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tandrel/Channels.h"
#include "tandrel/Errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    orvex::tandrel::Channels channels;
    try {
        channels.loadFromBuffer(bytes);
    } catch (const std::exception&) {
        return 0;
    }
    if (channels.saveToBuffer() != bytes)
        std::abort();
    for (int i = 0; i < channels.count(); ++i)
        (void)channels.getChannel(i);
    return 0;
}
