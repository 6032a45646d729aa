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
    const std::string file = MemoryFileWith(data, size);
    TChannelPairList pairs;
    TRunErrorCode runError;
    const TPairingRunLink link{[](const std::string&) {}, {}, &runError};
    try {
        LoadPairings(file, pairs, link);
        TDVBVChannelList channels;
        auto channel = std::make_unique<TDVBVChannel>();
        channel->rEPGChannelID = TEPGChannelID::FromID(5);
        channels.Add(std::move(channel));
        ValidatePairings(pairs, channels, link);
    } catch (const std::exception&) {
    }
    try {
        (void)tandrel::ReadPairingIDs(file);
    } catch (const std::exception&) {
    }
    return 0;
}
