#pragma once

#include <array>
#include <cstdint>
#include <string>

// Header-only: shared by Orvex and Tandrel, which link nothing of each other.
namespace orvex {

// The 8-byte EPG channel id of a DVBViewer channel, little-endian: SID, TID, NID (16 bits each), the tuner type
// plus 1 (8 bits) and a byte that is 0 for every id made from a channel. `ID` reads all eight bytes as one signed
// 64-bit integer; an id read back from a file keeps whatever byte 7 it had, so equality compares all eight bytes.
struct EPGChannelID {
    std::uint16_t m_sid = 0;
    std::uint16_t m_tid = 0;
    std::uint16_t m_nid = 0;
    std::uint8_t m_tunerType = 0; // DVBViewer's tuner type + 1, modulo 256
    std::uint8_t m_reserved = 0;

    // The id of a channel from its DVBViewer fields; tunerType is DVBViewer's own value (this adds the 1).
    static constexpr EPGChannelID fromChannel(std::uint16_t sid, std::uint16_t tid, std::uint16_t nid,
                                              std::uint8_t tunerType)
    {
        return EPGChannelID{sid, tid, nid, static_cast<std::uint8_t>(tunerType + 1), 0};
    }

    static constexpr EPGChannelID fromID(std::int64_t id)
    {
        const auto u = static_cast<std::uint64_t>(id);
        return EPGChannelID{static_cast<std::uint16_t>(u), static_cast<std::uint16_t>(u >> 16),
                            static_cast<std::uint16_t>(u >> 32), static_cast<std::uint8_t>(u >> 48),
                            static_cast<std::uint8_t>(u >> 56)};
    }

    constexpr std::uint32_t lo() const { return static_cast<std::uint32_t>(m_tid) << 16 | m_sid; }
    constexpr std::uint32_t hi() const
    {
        return static_cast<std::uint32_t>(m_reserved) << 24 | static_cast<std::uint32_t>(m_tunerType) << 16 | m_nid;
    }
    constexpr std::int64_t id() const
    {
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(hi()) << 32 | lo());
    }

    constexpr std::array<std::uint8_t, 8> bytes() const
    {
        return {static_cast<std::uint8_t>(m_sid),
                static_cast<std::uint8_t>(m_sid >> 8),
                static_cast<std::uint8_t>(m_tid),
                static_cast<std::uint8_t>(m_tid >> 8),
                static_cast<std::uint8_t>(m_nid),
                static_cast<std::uint8_t>(m_nid >> 8),
                m_tunerType,
                m_reserved};
    }

    friend constexpr bool operator==(const EPGChannelID&, const EPGChannelID&) = default;
};

static_assert(sizeof(EPGChannelID) == 8);
static_assert(EPGChannelID::fromChannel(1, 2, 3, 0).id() == 281487861743617);

// Display text of an id: " [NID-TID-SID-tuner type]" with the tuner type as byte 6 minus 1 (so -1 for byte 0).
inline std::string epgChannelIDText(const EPGChannelID& id)
{
    return " [" + std::to_string(id.m_nid) + "-" + std::to_string(id.m_tid) + "-" + std::to_string(id.m_sid) + "-" +
           std::to_string(static_cast<int>(id.m_tunerType) - 1) + "]";
}

} // namespace orvex
