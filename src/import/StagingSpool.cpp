/*
 * Stages programmes as length-prefixed records, in memory up to a limit and then in a scratch
 * file, and replays them section by section in the order they were added. The file's bytes
 * followed by m_pending form one continuous spool, and sections are ranges of offsets in it.
 * addEntry, endChunk and addDocument all write through append, which moves the end of the last
 * section; replay reads the same layout back and raises EStagingFailure when it does not fit.
 */
#include "import/StagingSpool.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "import/PackedRecords.h"
#include "platform/ScratchFile.h"

namespace orvex {

namespace {

// Writes to and reads from the temporary file go in blocks of this size.
constexpr std::size_t kBlock = 1 << 20;

constexpr char kEntry = 'E';
constexpr char kChunkEnd = 'C';
constexpr char kDocument = 'D';

// A null text is stored as empty, so replay hands out a pointer to an empty string in its place.
void putText(std::string& out, const std::string* text)
{
    putPackedText(out, text ? std::string_view(*text) : std::string_view());
}

[[noreturn]] void readBackDamaged()
{
    throw EStagingFailure("the staged programmes were read back damaged");
}

} // namespace

StagingSpool::StagingSpool(std::string folder, std::size_t memoryLimit)
    : m_folder(std::move(folder)), m_memoryLimit(memoryLimit)
{
}

StagingSpool::~StagingSpool() = default;

std::uint64_t StagingSpool::length() const
{
    // Writing m_pending to the file moves bytes from one term to the other, so offsets already
    // given out stay right.
    return (m_file ? m_file->size() : 0) + m_pending.size();
}

std::size_t StagingSpool::beginSection()
{
    // The new section starts empty where the one before it ends.
    const std::uint64_t at = length();
    if (!m_sections.empty())
        m_sections.back().end = at;
    m_sections.push_back({at, at, 0});
    return m_sections.size() - 1;
}

void StagingSpool::addEntry(const EPGEntry& e)
{
    if (m_sections.empty())
        beginSection();
    // The fields have no names or tags in the record: replay must read them in this same order and
    // with the same types.
    std::string& r = m_record;
    r.clear();
    r += kEntry;
    putText(r, &e.strStart);
    putText(r, &e.strStop);
    putPacked(r, e.start);
    putPacked(r, e.duration);
    putPacked(r, e.epgChannelID);
    putPacked(r, e.eventID);
    putText(r, e.title);
    putText(r, e.event);
    putText(r, e.description);
    putPacked(r, e.charSet);
    putPacked(r, e.content);
    putPacked(r, e.icons);
    putText(r, e.iconUrl);
    putText(r, e.reviewUrl);
    append(r);
    ++m_sections.back().entries;
}

void StagingSpool::endChunk()
{
    if (m_sections.empty())
        beginSection();
    // A record of the kind byte alone: with its four-byte length it takes 5 bytes. It is not
    // counted as an entry.
    m_record.assign(1, kChunkEnd);
    append(m_record);
}

void StagingSpool::addDocument(std::string_view document, std::uint64_t entries)
{
    if (m_sections.empty())
        beginSection();
    m_record.assign(1, kDocument);
    append(m_record, document);
    // The document is stored unread, so its number of entries is taken from the caller.
    m_sections.back().entries += entries;
}

void StagingSpool::append(std::string_view record, std::string_view tail)
{
    const std::size_t size = record.size() + tail.size();
    // The length goes before the record as a 32-bit number and could not hold more.
    if (size > UINT32_MAX)
        throw EStagingFailure("The programmes could not be staged: a chunk is too large");
    // The file is taken before the memory would pass its bound, so the buffer never grows past it.
    if (!m_file && m_pending.size() + sizeof(std::uint32_t) + size > m_memoryLimit) {
        // With a limit of 100 and 90 bytes pending, a record of 8 needs 90 + 4 + 8 = 102 and opens
        // the file. m_pending still holds the whole spool then and is the first thing written, so
        // file offsets equal spool offsets.
        m_file = std::make_unique<platform::ScratchFile>(m_folder);
        if (!m_file->isOpen())
            throw EStagingFailure("The programmes could not be staged: " + m_file->error());
    }
    // Taken whole at once: growing by doubling would hold the old and the new buffer at the same time.
    if (!m_file && m_pending.capacity() < m_memoryLimit)
        m_pending.reserve(m_memoryLimit);
    // The length covers record and tail together: a document of 10 bytes gets length 11 with its
    // kind byte and takes 15 bytes in the spool.
    putPacked(m_pending, static_cast<std::uint32_t>(size));
    m_pending += record;
    if (m_file && tail.size() >= kBlock) {
        // A large record goes to the file as it is, without a copy in memory.
        writePending();
        if (!m_file->append(tail.data(), tail.size()))
            throw EStagingFailure("The programmes could not be staged: " + m_file->error());
    } else {
        m_pending += tail;
    }
    m_sections.back().end = length();
    if (m_file && m_pending.size() >= kBlock)
        writePending();
}

void StagingSpool::writePending()
{
    if (!m_file->append(m_pending.data(), m_pending.size()))
        throw EStagingFailure("The programmes could not be staged: " + m_file->error());
    // The buffer normally keeps its memory for the next block. One above 2 MiB, such as the one
    // reserved for the memory limit, is given up once the file has taken over.
    m_pending.clear();
    if (m_pending.capacity() > 2 * kBlock)
        std::string().swap(m_pending);
}

// What the callbacks receive lives in buffers reused for the next record, so they must copy what
// they keep. They must not add to the spool either, since that can move m_pending under the views.
// The section itself is not changed and can be replayed again.
void StagingSpool::replay(std::size_t section, const std::function<void(const EPGEntry&)>& onEntry,
                          const std::function<void()>& onChunkEnd,
                          const std::function<void(std::string_view document)>& onDocument)
{
    const Section range = m_sections.at(section);
    // Once there is a file, reading goes through it alone, so the pending rest has to be there
    // first.
    if (m_file && !m_pending.empty())
        writePending();
    // The records not yet handed out: in memory a view of the spool's own buffer, on disk the part of buffer read
    // from the file. The buffer is not cleared before a read: everything it hands out was read into it first.
    std::unique_ptr<char[]> buffer;
    std::size_t capacity = 0;
    const char* data = nullptr;
    std::size_t available = 0;
    std::size_t used = 0;
    std::uint64_t next = range.begin; // the spool offset where the file's next read starts
    if (!m_file) {
        data = m_pending.data() + range.begin;
        available = static_cast<std::size_t>(range.end - range.begin);
    }
    // Makes at least size unread bytes available from data + used on.
    const auto fill = [&](std::size_t size) {
        if (available - used >= size)
            return true;
        // Without a file the whole section was available from the start, so there is nothing more
        // to fetch.
        if (!m_file)
            return false;
        const std::size_t kept = available - used;
        // The buffer is at least 1 MiB and grows for a larger record: one of 3 MiB gets a buffer
        // of 3 MiB. Unread bytes are carried to its front.
        if (capacity < std::max(size, kBlock)) {
            capacity = std::max(size, kBlock);
            std::unique_ptr<char[]> larger(new char[capacity]);
            if (kept > 0)
                std::memcpy(larger.get(), data + used, kept);
            buffer = std::move(larger);
        } else if (kept > 0 && used > 0) {
            // The unread rest and its new place at the front may overlap, which memcpy does not
            // allow.
            std::memmove(buffer.get(), data + used, kept);
        }
        data = buffer.get();
        available = kept;
        used = 0;
        while (available < size && next < range.end) {
            // Asks for as much as the buffer holds, so one read can bring in many small records,
            // but stops at range.end to keep the next section's bytes out.
            const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(capacity - available, range.end - next));
            const long long got = m_file->readAt(next, buffer.get() + available, want);
            if (got <= 0)
                throw EStagingFailure("The staged programmes could not be read back: " +
                                      (got < 0 ? m_file->error() : std::string("the file is shorter")));
            available += static_cast<std::size_t>(got);
            next += static_cast<std::uint64_t>(got);
        }
        return available - used >= size;
    };
    std::string strStart, strStop, title, event, description, iconUrl, reviewUrl;
    while (fill(sizeof(std::uint32_t))) {
        std::uint32_t size = 0;
        // Copied out because the length can stand at any alignment, and because the next fill may
        // move the data.
        std::memcpy(&size, data + used, sizeof size);
        used += sizeof size;
        if (!fill(size) || size == 0)
            throw EStagingFailure("the staged programmes were read back damaged");
        // Built after fill, which may have changed data and used.
        PackedReader in(data + used, size, readBackDamaged);
        // Moved on before the kinds are told apart, so the continue branches already stand at the
        // next record.
        used += size;
        const char kind = in.get<char>();
        if (kind == kChunkEnd) {
            onChunkEnd();
            continue;
        }
        if (kind == kDocument) {
            if (!onDocument)
                throw EStagingFailure("the staged programmes were read back damaged");
            // used is already past the record, so data + used - size is its kind byte and the
            // document starts one further on. With size 11 the view has 10 bytes.
            onDocument(std::string_view(data + used - size + 1, size - 1));
            continue;
        }
        EPGEntry e;
        strStart = in.getText();
        strStop = in.getText();
        e.strStart = strStart;
        e.strStop = strStop;
        e.start = in.get<double>();
        e.duration = in.get<double>();
        e.epgChannelID = in.get<std::int64_t>();
        e.eventID = in.get<int>();
        title = in.getText();
        event = in.getText();
        description = in.getText();
        // These strings are declared outside the loop, so their buffers are reused from entry to
        // entry; the pointers hold until the next record is read.
        e.title = &title;
        e.event = &event;
        e.description = &description;
        e.charSet = in.get<int>();
        e.content = in.get<int>();
        e.icons = in.get<std::uint32_t>();
        iconUrl = in.getText();
        reviewUrl = in.getText();
        e.iconUrl = &iconUrl;
        e.reviewUrl = &reviewUrl;
        onEntry(e);
    }
    // The loop ends when fewer than four bytes are left. A section that ends on a record boundary
    // leaves none; one to three stray bytes mean a cut length.
    if (used != available)
        throw EStagingFailure("the staged programmes were read back damaged");
}

} // namespace orvex
