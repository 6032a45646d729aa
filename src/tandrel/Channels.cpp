/*
 * Loads a channels.dat into memory, gives its texts as UTF-8 and writes it back from the same
 * bytes. Loading copies the header and then one fixed-size record after another into separately
 * allocated Channel objects. The text getters decode the raw record on each call, so there is no
 * second copy to keep in step. A change made through a Channel pointer reaches the file with the
 * next save. Such pointers survive add(), but clearing or loading destroys the records behind
 * them.
 */
#include "tandrel/Channels.h"

#include "platform/Platform.h"
#include "tandrel/Errors.h"
#include "text/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orvex::tandrel {

namespace {

constexpr std::size_t kRecordSize = sizeof(ChannelRec);
constexpr std::size_t kFieldChars = 25;

std::size_t charCount(const ShortString25& s)
{
    return std::min<std::size_t>(s.length, kFieldChars);
}

std::string_view chars(const ShortString25& s)
{
    return {reinterpret_cast<const char*>(s.chars), charCount(s)};
}

// The name extension kept after a field's characters: its length byte follows the characters and the bytes
// follow the length byte; only a field with room for both (length below 24) carries one.
std::string_view extension(const ShortString25& s)
{
    if (s.length >= 24)
        return {};
    const std::size_t lengthIndex = s.length; // index into Chars of field byte Length + 1
    // With length 5 the text fills chars[0] to chars[4], chars[5] is the extension's length byte,
    // and at most 25 - 5 - 1 = 19 bytes can follow from chars[6].
    const std::size_t available = kFieldChars - lengthIndex - 1;
    const std::size_t length = std::min<std::size_t>(s.chars[lengthIndex], available);
    return {reinterpret_cast<const char*>(s.chars) + lengthIndex + 1, length};
}

} // namespace

std::string decodeCodePage(std::string_view bytes)
{
    return text::windows1252ToUtf8(bytes);
}

ShortString25 makeShortString(std::string_view bytes)
{
    ShortString25 s{};
    const std::size_t n = std::min(bytes.size(), kFieldChars);
    s.length = static_cast<std::uint8_t>(n);
    std::memcpy(s.chars, bytes.data(), n);
    return s;
}

std::string Channel::root() const
{
    return decodeCodePage(chars(m_rec.root));
}

std::string Channel::category() const
{
    return decodeCodePage(chars(m_rec.category));
}

std::string Channel::name() const
{
    // A 25-character channelName with 5 extension bytes in root and none in category reads as a
    // name of 30 characters.
    std::string bytes(chars(m_rec.channelName));
    bytes += extension(m_rec.root);
    bytes += extension(m_rec.category);
    return decodeCodePage(bytes);
}

std::string Channel::smallName() const
{
    return name() + "\\" + category();
}

std::string Channel::fullName() const
{
    return smallName() + "\\" + root();
}

std::string Channels::version() const
{
    return std::to_string(m_header.versionHi) + "." + std::to_string(m_header.versionLo);
}

void Channels::loadFromFile(const std::string& fileName)
{
    loadFromBuffer(readFileOrThrow<EReadError>(fileName));
}

void Channels::loadFromBuffer(std::string_view data)
{
    // The old records go before anything is checked, so a refused header leaves an empty list,
    // while m_header keeps its former value until the new identifier has passed.
    clearChannels();
    if (data.size() < sizeof(Header))
        throw EReadError("Stream read error: the file is shorter than its 7-byte header");
    Header header;
    std::memcpy(&header, data.data(), sizeof header);
    const std::string id(header.id, 4);
    if (id != "B2C2")
        throw EWrongFileID("Wrong File ID: " + id + ", correct is: B2C2");
    m_header = header;
    std::size_t pos = sizeof(Header);
    m_channels.reserve((data.size() - pos) / kRecordSize);
    while (pos < data.size()) {
        // A file of 149 bytes yields one record (7 + 132 = 139) and then fails with a partial
        // record of 10 bytes at offset 139. A file of just 7 bytes is valid and holds no channels.
        if (data.size() - pos < kRecordSize)
            throw EReadError("Stream read error: partial record of " + std::to_string(data.size() - pos) +
                             " bytes at offset " + std::to_string(pos));
        ChannelRec rec;
        std::memcpy(&rec, data.data() + pos, kRecordSize);
        m_channels.push_back(std::make_unique<Channel>(rec));
        pos += kRecordSize;
    }
}

std::string Channels::saveToBuffer() const
{
    std::string out;
    out.resize(sizeof(Header) + kRecordSize * m_channels.size());
    // A list that was never loaded still writes a valid header, because m_header starts as "B2C2"
    // version 1.5.
    std::memcpy(out.data(), &m_header, sizeof(Header));
    std::size_t pos = sizeof(Header);
    for (const auto& channel : m_channels) {
        std::memcpy(out.data() + pos, &channel->rec(), kRecordSize);
        pos += kRecordSize;
    }
    return out;
}

void Channels::saveToFile(const std::string& fileName) const
{
    std::string error;
    // DVBViewer's file stays what it was apart from its content: its mode and owner, and a link stays a link.
    const platform::PartialFile::Options keep{.followSymlink = true, .keepModeAndOwner = true};
    if (!platform::writeFileAtomically(fileName, saveToBuffer(), keep, &error))
        throw EWriteError("Cannot create file \"" + fileName + "\". " + error);
}

Channel* Channels::getChannel(int index) const
{
    return index >= 0 && index < count() ? m_channels[static_cast<std::size_t>(index)].get() : nullptr;
}

// Takes ownership and appends at the end, which is also the file order. The channel must not be
// null, since saveToBuffer dereferences each entry.
Channel* Channels::add(std::unique_ptr<Channel> channel)
{
    m_channels.push_back(std::move(channel));
    return m_channels.back().get();
}

} // namespace orvex::tandrel
