#pragma once

#include "tandrel/Channels.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace orvex::tandrel::test {

// Describes one record of a test channels.dat; every byte not named here is random, so a round trip that loses
// any byte shows.
struct WantedRecord {
    std::string name;     // Windows-1252 bytes
    std::string category; // Windows-1252 bytes
    std::string root;     // Windows-1252 bytes
    std::uint16_t sid = 1;
    std::uint16_t tid = 1;
    std::uint16_t nid = 1;
    std::uint8_t tunerType = 1;
    std::uint8_t flags = 0x08; // video main channel
};

inline ShortString25 randomShortString(std::mt19937& rng, const std::string& text)
{
    ShortString25 s;
    for (auto& b : s.chars)
        b = static_cast<std::uint8_t>(rng());
    const auto n = std::min<std::size_t>(text.size(), 25);
    s.length = static_cast<std::uint8_t>(n);
    std::memcpy(s.chars, text.data(), n);
    if (n < 25)
        s.chars[n] = 0; // no name extension
    return s;
}

inline ChannelRec makeRecord(std::mt19937& rng, const WantedRecord& wanted)
{
    ChannelRec rec;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&rec);
    for (std::size_t i = 0; i < sizeof rec; ++i)
        bytes[i] = static_cast<std::uint8_t>(rng());
    rec.tunerData.tunerType = wanted.tunerType;
    rec.tunerData.flags = wanted.flags;
    rec.tunerData.serviceId = wanted.sid;
    rec.tunerData.transportStreamId = wanted.tid;
    rec.tunerData.originalNetworkId = wanted.nid;
    rec.channelName = randomShortString(rng, wanted.name);
    rec.category = randomShortString(rng, wanted.category);
    rec.root = randomShortString(rng, wanted.root);
    return rec;
}

inline std::string header(const char* id = "B2C2")
{
    return std::string("\x04") + std::string(id, 4) + "\x01\x05";
}

inline std::string record(const ChannelRec& rec)
{
    return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

} // namespace orvex::tandrel::test
