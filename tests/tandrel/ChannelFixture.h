#pragma once

#include "tandrel/Channels.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace orvex::tandrel::test {

// Describes one record of a test channels.dat; every byte not named here is random, so a round trip that loses
// any byte shows.
struct TWantedRecord {
    std::string Name;     // Windows-1252 bytes
    std::string Category; // Windows-1252 bytes
    std::string Root;     // Windows-1252 bytes
    std::uint16_t SID = 1;
    std::uint16_t TID = 1;
    std::uint16_t NID = 1;
    std::uint8_t TunerType = 1;
    std::uint8_t Flags = 0x08; // video main channel
};

inline ShortString25 RandomShortString(std::mt19937& rng, const std::string& text)
{
    ShortString25 s;
    for (auto& b : s.Chars)
        b = static_cast<std::uint8_t>(rng());
    const auto n = std::min<std::size_t>(text.size(), 25);
    s.Length = static_cast<std::uint8_t>(n);
    std::memcpy(s.Chars, text.data(), n);
    if (n < 25)
        s.Chars[n] = 0; // no name extension
    return s;
}

inline TChannelRec MakeRecord(std::mt19937& rng, const TWantedRecord& wanted)
{
    TChannelRec rec;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&rec);
    for (std::size_t i = 0; i < sizeof rec; ++i)
        bytes[i] = static_cast<std::uint8_t>(rng());
    rec.TunerData.TunerType = wanted.TunerType;
    rec.TunerData.Flags = wanted.Flags;
    rec.TunerData.Service_ID = wanted.SID;
    rec.TunerData.TransportStream_ID = wanted.TID;
    rec.TunerData.OriginalNetwork_ID = wanted.NID;
    rec.ChannelName = RandomShortString(rng, wanted.Name);
    rec.Category = RandomShortString(rng, wanted.Category);
    rec.Root = RandomShortString(rng, wanted.Root);
    return rec;
}

inline std::string Header(const char* id = "B2C2")
{
    return std::string("\x04") + std::string(id, 4) + "\x01\x05";
}

inline std::string Record(const TChannelRec& rec)
{
    return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

} // namespace orvex::tandrel::test
