#pragma once

#include <array>
#include <cstdint>
#include <string>

// Header-only: shared by Orvex and Tandrel, which link nothing of each other.
namespace orvex {

// The 8-byte EPG channel id of a DVBViewer channel, little-endian: SID, TID, NID (16 bits each), the tuner type
// plus 1 (8 bits) and a byte that is 0 for every id made from a channel. `ID` reads all eight bytes as one signed
// 64-bit integer; an id read back from a file keeps whatever byte 7 it had, so equality compares all eight bytes.
struct TEPGChannelID {
    std::uint16_t SID = 0;
    std::uint16_t TID = 0;
    std::uint16_t NID = 0;
    std::uint8_t TunerType = 0; // DVBViewer's tuner type + 1, modulo 256
    std::uint8_t Reserved = 0;

    // The id of a channel from its DVBViewer fields; tunerType is DVBViewer's own value (this adds the 1).
    static constexpr TEPGChannelID FromChannel(std::uint16_t sid, std::uint16_t tid, std::uint16_t nid,
                                               std::uint8_t tunerType)
    {
        return TEPGChannelID{sid, tid, nid, static_cast<std::uint8_t>(tunerType + 1), 0};
    }

    static constexpr TEPGChannelID FromID(std::int64_t id)
    {
        const auto u = static_cast<std::uint64_t>(id);
        return TEPGChannelID{static_cast<std::uint16_t>(u), static_cast<std::uint16_t>(u >> 16),
                             static_cast<std::uint16_t>(u >> 32), static_cast<std::uint8_t>(u >> 48),
                             static_cast<std::uint8_t>(u >> 56)};
    }

    constexpr std::uint32_t Lo() const { return static_cast<std::uint32_t>(TID) << 16 | SID; }
    constexpr std::uint32_t Hi() const
    {
        return static_cast<std::uint32_t>(Reserved) << 24 | static_cast<std::uint32_t>(TunerType) << 16 | NID;
    }
    constexpr std::int64_t ID() const
    {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(Hi()) << 32 | Lo());
    }

    constexpr std::array<std::uint8_t, 8> Bytes() const
    {
        return {static_cast<std::uint8_t>(SID),
                static_cast<std::uint8_t>(SID >> 8),
                static_cast<std::uint8_t>(TID),
                static_cast<std::uint8_t>(TID >> 8),
                static_cast<std::uint8_t>(NID),
                static_cast<std::uint8_t>(NID >> 8),
                TunerType,
                Reserved};
    }

    friend constexpr bool operator==(const TEPGChannelID&, const TEPGChannelID&) = default;
};

static_assert(sizeof(TEPGChannelID) == 8);
static_assert(TEPGChannelID::FromChannel(1, 2, 3, 0).ID() == 281487861743617);

// Display text of an id: " [NID-TID-SID-tuner type]" with the tuner type as byte 6 minus 1 (so -1 for byte 0).
inline std::string EPGChannelIDText(const TEPGChannelID& id)
{
    return " [" + std::to_string(id.NID) + "-" + std::to_string(id.TID) + "-" + std::to_string(id.SID) + "-" +
           std::to_string(static_cast<int>(id.TunerType) - 1) + "]";
}

} // namespace orvex
