#include "tandrel/Channels.h"

#include "platform/Platform.h"
#include "tandrel/Errors.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orvex::tandrel {

namespace {

constexpr std::size_t RecordSize = sizeof(TChannelRec);
constexpr std::size_t FieldChars = 25;

std::size_t CharCount(const ShortString25& s)
{
    return std::min<std::size_t>(s.Length, FieldChars);
}

std::string_view Chars(const ShortString25& s)
{
    return {reinterpret_cast<const char*>(s.Chars), CharCount(s)};
}

// The name extension kept after a field's characters: its length byte follows the characters and the bytes
// follow the length byte; only a field with room for both (length below 24) carries one.
std::string_view Extension(const ShortString25& s)
{
    if (s.Length >= 24)
        return {};
    const std::size_t lengthIndex = s.Length; // index into Chars of field byte Length + 1
    const std::size_t available = FieldChars - lengthIndex - 1;
    const std::size_t length = std::min<std::size_t>(s.Chars[lengthIndex], available);
    return {reinterpret_cast<const char*>(s.Chars) + lengthIndex + 1, length};
}

} // namespace

std::string DecodeCodePage(std::string_view bytes)
{
    return text::Windows1252ToUtf8(bytes);
}

ShortString25 MakeShortString(std::string_view bytes)
{
    ShortString25 s{};
    const std::size_t n = std::min(bytes.size(), FieldChars);
    s.Length = static_cast<std::uint8_t>(n);
    std::memcpy(s.Chars, bytes.data(), n);
    return s;
}

std::string TChannel::Root() const
{
    return DecodeCodePage(Chars(FRec.Root));
}

std::string TChannel::Category() const
{
    return DecodeCodePage(Chars(FRec.Category));
}

std::string TChannel::Name() const
{
    std::string bytes(Chars(FRec.ChannelName));
    bytes += Extension(FRec.Root);
    bytes += Extension(FRec.Category);
    return DecodeCodePage(bytes);
}

std::string TChannel::SmallName() const
{
    return Name() + "\\" + Category();
}

std::string TChannel::FullName() const
{
    return SmallName() + "\\" + Root();
}

std::string TChannels::Version() const
{
    return std::to_string(FHeader.VersionHi) + "." + std::to_string(FHeader.VersionLo);
}

void TChannels::LoadFromFile(const std::string& fileName)
{
    LoadFromBuffer(readFileOrThrow<EReadError>(fileName));
}

void TChannels::LoadFromBuffer(std::string_view data)
{
    ClearChannels();
    if (data.size() < sizeof(THeader))
        throw EReadError("Stream read error: the file is shorter than its 7-byte header");
    THeader header;
    std::memcpy(&header, data.data(), sizeof header);
    const std::string id(header.ID, 4);
    if (id != "B2C2")
        throw EWrongFileID("Wrong File ID: " + id + ", correct is: B2C2");
    FHeader = header;
    std::size_t pos = sizeof(THeader);
    FChannels.reserve((data.size() - pos) / RecordSize);
    while (pos < data.size()) {
        if (data.size() - pos < RecordSize)
            throw EReadError("Stream read error: partial record of " + std::to_string(data.size() - pos) +
                             " bytes at offset " + std::to_string(pos));
        TChannelRec rec;
        std::memcpy(&rec, data.data() + pos, RecordSize);
        FChannels.push_back(std::make_unique<TChannel>(rec));
        pos += RecordSize;
    }
}

std::string TChannels::SaveToBuffer() const
{
    std::string out;
    out.resize(sizeof(THeader) + RecordSize * FChannels.size());
    std::memcpy(out.data(), &FHeader, sizeof(THeader));
    std::size_t pos = sizeof(THeader);
    for (const auto& channel : FChannels) {
        std::memcpy(out.data() + pos, &channel->Rec(), RecordSize);
        pos += RecordSize;
    }
    return out;
}

void TChannels::SaveToFile(const std::string& fileName) const
{
    std::string error;
    // DVBViewer's file stays what it was apart from its content: its mode and owner, and a link stays a link.
    const platform::TPartialFile::TOptions keep{.FollowSymlink = true, .KeepModeAndOwner = true};
    if (!platform::WriteFileAtomically(fileName, SaveToBuffer(), keep, &error))
        throw EWriteError("Cannot create file \"" + fileName + "\". " + error);
}

TChannel* TChannels::GetChannel(int index) const
{
    return index >= 0 && index < Count() ? FChannels[static_cast<std::size_t>(index)].get() : nullptr;
}

TChannel* TChannels::Add(std::unique_ptr<TChannel> channel)
{
    FChannels.push_back(std::move(channel));
    return FChannels.back().get();
}

} // namespace orvex::tandrel
