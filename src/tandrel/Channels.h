#pragma once

#include "pairing/EPGChannelID.h"

#include <bit>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::tandrel {

static_assert(std::endian::native == std::endian::little, "channels.dat records are read in place");

#pragma pack(push, 1)

// A Pascal short string of at most 25 characters in a 26-byte field; the spare bytes are kept as read.
struct ShortString25 {
    std::uint8_t length;
    std::uint8_t chars[25];
};

// The tuner part of a channels.dat record (52 bytes, little-endian).
struct Tuner {
    std::uint8_t tunerType;
    std::uint8_t channelGroup;
    std::uint8_t satModulationSystem;
    std::uint8_t flags; // bit 0 encrypted, bit 3 video, bit 7 sub channel
    std::uint32_t frequency;
    std::uint32_t smbolrate;
    std::uint16_t lnbLof;
    std::uint16_t pmtPid;
    std::uint8_t volume;
    std::uint8_t reserved1;
    std::uint8_t satModulation;
    std::uint8_t avFormat;
    std::uint8_t m_ec;
    std::uint8_t audioChannel;
    std::uint8_t reserved3[2];
    std::uint8_t polarity;
    std::uint8_t reserved4;
    std::uint16_t orbitalPos;
    std::uint8_t tone;
    std::uint8_t epgFlags;
    std::uint16_t diSEqCExt;
    std::uint8_t diSEqC;
    std::uint8_t language[3];
    std::uint16_t audioPid;
    std::uint16_t substream;
    std::uint16_t videoPid;
    std::uint16_t transportStreamId;
    std::uint16_t teletextPid;
    std::uint16_t originalNetworkId;
    std::uint16_t serviceId;
    std::uint16_t pcrPid;
};

// One 132-byte record of channels.dat.
struct ChannelRec {
    Tuner tunerData;
    ShortString25 root;
    ShortString25 channelName;
    ShortString25 category;
    std::uint8_t encrypted;
    std::uint8_t reserved10;
};

// The 7-byte file header.
struct Header {
    std::uint8_t idLength;
    char id[4]; // "B2C2"
    std::uint8_t versionHi;
    std::uint8_t versionLo;
};

#pragma pack(pop)

static_assert(sizeof(Tuner) == 52);
static_assert(sizeof(ChannelRec) == 132);
static_assert(sizeof(Header) == 7);

// Channels.dat could not be opened or read (platform message), or ends in a partial record.
class EReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// The header does not carry the identifier "B2C2".
class EWrongFileID : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
// A file could not be written (platform message).
class EWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The single-byte code page that decodes channel names (Windows-1252) and its number for the LOG.
constexpr int kDefaultSystemCodePage = 1252;
// Decodes Windows-1252 bytes into UTF-8; the five unassigned bytes map to the control characters of equal value.
std::string decodeCodePage(std::string_view bytes);

// One channel record. Every byte is kept as read, so a record writes back unchanged unless EpgFlags was set.
class Channel {
public:
    Channel() = default;
    explicit Channel(const ChannelRec& rec) : m_rec(rec) {}

    const ChannelRec& rec() const { return m_rec; }
    ChannelRec& rec() { return m_rec; }

    std::uint8_t epgFlags() const { return m_rec.tunerData.epgFlags; }
    void setEpgFlags(std::uint8_t flags) { m_rec.tunerData.epgFlags = flags; }

    // Texts decoded from Windows-1252. A length byte above 25 counts as 25, and an extension length is cut at
    // the end of its field: a damaged record never makes the reader leave the record.
    std::string root() const;
    std::string category() const;
    // The channel name followed by its extensions kept in the spare bytes of Root and Category.
    std::string name() const;
    std::string smallName() const; // Name + "\" + Category
    std::string fullName() const;  // SmallName + "\" + Root

    bool isSubChannel() const { return (m_rec.tunerData.flags & 0x80) != 0; }
    bool isMainChannel() const { return !isSubChannel(); }
    bool isVideo() const { return (m_rec.tunerData.flags & 0x08) != 0; }
    bool isEncrypted() const { return (m_rec.tunerData.flags & 0x01) != 0; }

    EPGChannelID epgChannel() const
    {
        return EPGChannelID::fromChannel(m_rec.tunerData.serviceId, m_rec.tunerData.transportStreamId,
                                         m_rec.tunerData.originalNetworkId, m_rec.tunerData.tunerType);
    }
    std::int64_t epgChannelID() const { return epgChannel().id(); }

private:
    ChannelRec m_rec{};
};

// The whole channels.dat: header and records in file order.
class Channels {
public:
    int count() const { return static_cast<int>(m_channels.size()); }
    std::string id() const { return std::string(m_header.id, 4); }
    std::string version() const; // "VersionHi.VersionLo", e.g. "1.5"
    const Header& header() const { return m_header; }

    // Replaces the content with the file's. Throws EReadError (cannot open or read; trailing partial record,
    // the records before it stay) or EWrongFileID ("Wrong File ID: xxxx, correct is: B2C2"; nothing loaded).
    void loadFromFile(const std::string& fileName);
    // As LoadFromFile, from the file's bytes.
    void loadFromBuffer(std::string_view data);
    // Header and records exactly as held, 7 + 132 * Count() bytes.
    std::string saveToBuffer() const;
    // Writes saveToBuffer() as the file's whole new content, atomically. Throws EWriteError.
    void saveToFile(const std::string& fileName) const;

    void clearChannels() { m_channels.clear(); }
    // The record at index, nullptr outside 0 .. Count() - 1.
    Channel* getChannel(int index) const;
    Channel* add(std::unique_ptr<Channel> channel);

    auto begin() const { return m_channels.begin(); }
    auto end() const { return m_channels.end(); }

private:
    Header m_header{4, {'B', '2', 'C', '2'}, 1, 5};
    std::vector<std::unique_ptr<Channel>> m_channels;
};

// Builds a record's short-string field from text that is already in the single-byte code page (at most 25
// bytes are taken); the spare bytes are zero. For tools and tests that write channels.dat files.
ShortString25 makeShortString(std::string_view bytes);

} // namespace orvex::tandrel
