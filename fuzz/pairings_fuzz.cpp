// Feeds arbitrary bytes as Pairings.xml to orvex's reader (then the validation against a small channel list) and
// to tandrel's: each either reads it or fails with its documented errors.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "MemoryFile.h"
#include "core/OrvexException.h"
#include "pairing/PairingRun.h"
#include "tandrel/Errors.h"
#include "tandrel/JobsManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvex;
    const std::string file = memoryFileWith(data, size);
    ChannelPairList pairs;
    RunErrorCode runError;
    const PairingRunLink link{[](const std::string&) {}, {}, &runError};
    try {
        loadPairings(file, pairs, link);
        DVBVChannelList channels;
        auto channel = std::make_unique<DVBVChannel>();
        channel->rEPGChannelID = EPGChannelID::fromID(5);
        channels.add(std::move(channel));
        validatePairings(pairs, channels, link);
    } catch (const std::exception&) {
    }
    try {
        (void)tandrel::readPairingIDs(file);
    } catch (const std::exception&) {
    }
    return 0;
}
