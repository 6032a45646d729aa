#include "import/StagingSpool.h"

#include <cstdint>
#include <cstring>

#include "import/PackedRecords.h"
#include "platform/ScratchFile.h"

namespace orvex {

namespace {

// Writes to and reads from the temporary file go in blocks of this size.
constexpr std::size_t kBlock = 1 << 20;

constexpr char kEntry = 'E';
constexpr char kChunkEnd = 'C';
constexpr char kDocument = 'D';

void PutText(std::string& out, const std::string* text)
{
    PutPackedText(out, text ? std::string_view(*text) : std::string_view());
}

[[noreturn]] void ReadBackDamaged()
{
    throw EStagingFailure("the staged programmes were read back damaged");
}

} // namespace

TStagingSpool::TStagingSpool(std::string folder, std::size_t memoryLimit)
    : FFolder(std::move(folder)), FMemoryLimit(memoryLimit)
{
}

TStagingSpool::~TStagingSpool() = default;

std::uint64_t TStagingSpool::Length() const
{
    return (FFile ? FFile->Size() : 0) + FPending.size();
}

std::size_t TStagingSpool::BeginSection()
{
    const std::uint64_t at = Length();
    if (!FSections.empty())
        FSections.back().End = at;
    FSections.push_back({at, at, 0});
    return FSections.size() - 1;
}

void TStagingSpool::AddEntry(const TEPGEntry& e)
{
    if (FSections.empty())
        BeginSection();
    std::string& r = FRecord;
    r.clear();
    r += kEntry;
    PutText(r, &e.strStart);
    PutText(r, &e.strStop);
    PutPacked(r, e.Start);
    PutPacked(r, e.Duration);
    PutPacked(r, e.EPGChannelID);
    PutPacked(r, e.EventID);
    PutText(r, e.Title);
    PutText(r, e.Event);
    PutText(r, e.Description);
    PutPacked(r, e.CharSet);
    PutPacked(r, e.Content);
    PutPacked(r, e.Icons);
    PutText(r, e.IconUrl);
    PutText(r, e.ReviewUrl);
    Append(r);
    ++FSections.back().Entries;
}

void TStagingSpool::EndChunk()
{
    if (FSections.empty())
        BeginSection();
    FRecord.assign(1, kChunkEnd);
    Append(FRecord);
}

void TStagingSpool::AddDocument(std::string_view document, std::uint64_t entries)
{
    if (FSections.empty())
        BeginSection();
    FRecord.assign(1, kDocument);
    Append(FRecord, document);
    FSections.back().Entries += entries;
}

void TStagingSpool::Append(std::string_view record, std::string_view tail)
{
    const std::size_t size = record.size() + tail.size();
    if (size > UINT32_MAX)
        throw EStagingFailure("The programmes could not be staged: a chunk is too large");
    // The file is taken before the memory would pass its bound, so the buffer never grows past it.
    if (!FFile && FPending.size() + sizeof(std::uint32_t) + size > FMemoryLimit) {
        FFile = std::make_unique<platform::TScratchFile>(FFolder);
        if (!FFile->IsOpen())
            throw EStagingFailure("The programmes could not be staged: " + FFile->Error());
    }
    // Taken whole at once: growing by doubling would hold the old and the new buffer at the same time.
    if (!FFile && FPending.capacity() < FMemoryLimit)
        FPending.reserve(FMemoryLimit);
    PutPacked(FPending, static_cast<std::uint32_t>(size));
    FPending += record;
    if (FFile && tail.size() >= kBlock) {
        // A large record goes to the file as it is, without a copy in memory.
        WritePending();
        if (!FFile->Append(tail.data(), tail.size()))
            throw EStagingFailure("The programmes could not be staged: " + FFile->Error());
    } else {
        FPending += tail;
    }
    FSections.back().End = Length();
    if (FFile && FPending.size() >= kBlock)
        WritePending();
}

void TStagingSpool::WritePending()
{
    if (!FFile->Append(FPending.data(), FPending.size()))
        throw EStagingFailure("The programmes could not be staged: " + FFile->Error());
    FPending.clear();
    if (FPending.capacity() > 2 * kBlock)
        std::string().swap(FPending);
}

void TStagingSpool::Replay(std::size_t section, const std::function<void(const TEPGEntry&)>& onEntry,
                           const std::function<void()>& onChunkEnd,
                           const std::function<void(std::string_view document)>& onDocument)
{
    const TSection range = FSections.at(section);
    if (FFile && !FPending.empty())
        WritePending();
    std::string block;
    std::size_t used = 0;
    std::uint64_t next = range.Begin; // the spool offset of block's end
    // Makes at least size unread bytes available in block from used on.
    const auto fill = [&](std::size_t size) {
        if (block.size() - used >= size)
            return true;
        if (!FFile) {
            return false;
        }
        block.erase(0, used);
        used = 0;
        while (block.size() < size && next < range.End) {
            const std::size_t want = static_cast<std::size_t>(
                std::min<std::uint64_t>(std::max(kBlock, size - block.size()), range.End - next));
            const std::size_t old = block.size();
            block.resize(old + want);
            const long long got = FFile->ReadAt(next, block.data() + old, want);
            if (got <= 0)
                throw EStagingFailure("The staged programmes could not be read back: " +
                                      (got < 0 ? FFile->Error() : std::string("the file is shorter")));
            block.resize(old + static_cast<std::size_t>(got));
            next += static_cast<std::uint64_t>(got);
        }
        return block.size() - used >= size;
    };
    if (!FFile)
        block.assign(FPending, static_cast<std::size_t>(range.Begin),
                     static_cast<std::size_t>(range.End - range.Begin));
    std::string strStart, strStop, title, event, description, iconUrl, reviewUrl;
    while (fill(sizeof(std::uint32_t))) {
        std::uint32_t size = 0;
        std::memcpy(&size, block.data() + used, sizeof size);
        used += sizeof size;
        if (!fill(size) || size == 0)
            throw EStagingFailure("the staged programmes were read back damaged");
        TPackedReader in(block.data() + used, size, ReadBackDamaged);
        used += size;
        const char kind = in.get<char>();
        if (kind == kChunkEnd) {
            onChunkEnd();
            continue;
        }
        if (kind == kDocument) {
            if (!onDocument)
                throw EStagingFailure("the staged programmes were read back damaged");
            onDocument(std::string_view(block.data() + used - size + 1, size - 1));
            continue;
        }
        TEPGEntry e;
        strStart = in.getText();
        strStop = in.getText();
        e.strStart = strStart;
        e.strStop = strStop;
        e.Start = in.get<double>();
        e.Duration = in.get<double>();
        e.EPGChannelID = in.get<std::int64_t>();
        e.EventID = in.get<int>();
        title = in.getText();
        event = in.getText();
        description = in.getText();
        e.Title = &title;
        e.Event = &event;
        e.Description = &description;
        e.CharSet = in.get<int>();
        e.Content = in.get<int>();
        e.Icons = in.get<std::uint32_t>();
        iconUrl = in.getText();
        reviewUrl = in.getText();
        e.IconUrl = &iconUrl;
        e.ReviewUrl = &reviewUrl;
        onEntry(e);
    }
    if (used != block.size())
        throw EStagingFailure("the staged programmes were read back damaged");
}

} // namespace orvex
