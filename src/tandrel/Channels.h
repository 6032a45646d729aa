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
    std::uint8_t Length;
    std::uint8_t Chars[25];
};

// The tuner part of a channels.dat record (52 bytes, little-endian).
struct TTuner {
    std::uint8_t TunerType;
    std::uint8_t ChannelGroup;
    std::uint8_t SatModulationSystem;
    std::uint8_t Flags; // bit 0 encrypted, bit 3 video, bit 7 sub channel
    std::uint32_t Frequency;
    std::uint32_t Smbolrate;
    std::uint16_t LNB_LOF;
    std::uint16_t PMT_PID;
    std::uint8_t Volume;
    std::uint8_t Reserved1;
    std::uint8_t SatModulation;
    std::uint8_t AVFormat;
    std::uint8_t FEC;
    std::uint8_t AudioChannel;
    std::uint8_t Reserved3[2];
    std::uint8_t Polarity;
    std::uint8_t Reserved4;
    std::uint16_t OrbitalPos;
    std::uint8_t Tone;
    std::uint8_t EPGFlags;
    std::uint16_t DiSEqCExt;
    std::uint8_t DiSEqC;
    std::uint8_t Language[3];
    std::uint16_t Audio_PID;
    std::uint16_t Substream;
    std::uint16_t Video_PID;
    std::uint16_t TransportStream_ID;
    std::uint16_t Teletext_PID;
    std::uint16_t OriginalNetwork_ID;
    std::uint16_t Service_ID;
    std::uint16_t PCR_PID;
};

// One 132-byte record of channels.dat.
struct TChannelRec {
    TTuner TunerData;
    ShortString25 Root;
    ShortString25 ChannelName;
    ShortString25 Category;
    std::uint8_t Encrypted;
    std::uint8_t Reserved10;
};

// The 7-byte file header.
struct THeader {
    std::uint8_t IDLength;
    char ID[4]; // "B2C2"
    std::uint8_t VersionHi;
    std::uint8_t VersionLo;
};

#pragma pack(pop)

static_assert(sizeof(TTuner) == 52);
static_assert(sizeof(TChannelRec) == 132);
static_assert(sizeof(THeader) == 7);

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
constexpr int DefaultSystemCodePage = 1252;
// Decodes Windows-1252 bytes into UTF-8; the five unassigned bytes map to the control characters of equal value.
std::string DecodeCodePage(std::string_view bytes);

// One channel record. Every byte is kept as read, so a record writes back unchanged unless EpgFlags was set.
class TChannel {
public:
    TChannel() = default;
    explicit TChannel(const TChannelRec& rec) : FRec(rec) {}

    const TChannelRec& Rec() const { return FRec; }
    TChannelRec& Rec() { return FRec; }

    std::uint8_t EpgFlags() const { return FRec.TunerData.EPGFlags; }
    void SetEpgFlags(std::uint8_t flags) { FRec.TunerData.EPGFlags = flags; }

    // Texts decoded from Windows-1252. A length byte above 25 counts as 25, and an extension length is cut at
    // the end of its field: a damaged record never makes the reader leave the record.
    std::string Root() const;
    std::string Category() const;
    // The channel name followed by its extensions kept in the spare bytes of Root and Category.
    std::string Name() const;
    std::string SmallName() const; // Name + "\" + Category
    std::string FullName() const;  // SmallName + "\" + Root

    bool IsSubChannel() const { return (FRec.TunerData.Flags & 0x80) != 0; }
    bool IsMainChannel() const { return !IsSubChannel(); }
    bool IsVideo() const { return (FRec.TunerData.Flags & 0x08) != 0; }
    bool IsEncrypted() const { return (FRec.TunerData.Flags & 0x01) != 0; }

    TEPGChannelID EPGChannel() const
    {
        return TEPGChannelID::FromChannel(FRec.TunerData.Service_ID, FRec.TunerData.TransportStream_ID,
                                          FRec.TunerData.OriginalNetwork_ID, FRec.TunerData.TunerType);
    }
    std::int64_t EPGChannelID() const { return EPGChannel().ID(); }

private:
    TChannelRec FRec{};
};

// The whole channels.dat: header and records in file order.
class TChannels {
public:
    int Count() const { return static_cast<int>(FChannels.size()); }
    std::string ID() const { return std::string(FHeader.ID, 4); }
    std::string Version() const; // "VersionHi.VersionLo", e.g. "1.5"
    const THeader& Header() const { return FHeader; }

    // Replaces the content with the file's. Throws EReadError (cannot open or read; trailing partial record,
    // the records before it stay) or EWrongFileID ("Wrong File ID: xxxx, correct is: B2C2"; nothing loaded).
    void LoadFromFile(const std::string& fileName);
    // As LoadFromFile, from the file's bytes.
    void LoadFromBuffer(std::string_view data);
    // Header and records exactly as held, 7 + 132 * Count() bytes.
    std::string SaveToBuffer() const;
    // Writes SaveToBuffer() as the file's whole new content, atomically. Throws EWriteError.
    void SaveToFile(const std::string& fileName) const;

    void ClearChannels() { FChannels.clear(); }
    // The record at index, nullptr outside 0 .. Count() - 1.
    TChannel* GetChannel(int index) const;
    TChannel* Add(std::unique_ptr<TChannel> channel);

    auto begin() const { return FChannels.begin(); }
    auto end() const { return FChannels.end(); }

private:
    THeader FHeader{4, {'B', '2', 'C', '2'}, 1, 5};
    std::vector<std::unique_ptr<TChannel>> FChannels;
};

// Builds a record's short-string field from text that is already in the single-byte code page (at most 25
// bytes are taken); the spare bytes are zero. For tools and tests that write channels.dat files.
ShortString25 MakeShortString(std::string_view bytes);

} // namespace orvex::tandrel
