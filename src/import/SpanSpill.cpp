/*
 * Moves programme spans out of memory as sorted segments of one scratch file and later merges them
 * with the spans still in memory. spill writes a segment and records its offset and count in the
 * caller's list; merge opens a cursor per segment and repeatedly takes the earliest span through a
 * priority queue. Segments are valid until reset, which drops the file they point into.
 */
#include "import/SpanSpill.h"

#include <algorithm>
#include <cstring>
#include <queue>
#include <stdexcept>
#include <type_traits>

#include "platform/ScratchFile.h"

namespace orvex {

namespace {

static_assert(std::is_trivially_copyable_v<TimeSpan>, "spans are written to the file as they are in memory");

// Spans read from the file at a time per segment: small, since one buffer is held per segment while merging.
constexpr std::uint64_t kReadSpans = 256;

// One segment being read back in order, a buffer at a time.
class SegmentCursor {
public:
    SegmentCursor(platform::ScratchFile& file, const SpanSegment& segment)
        : m_file(file), m_offset(segment.offset), m_left(segment.count)
    {
    }

    // False at the segment's end.
    bool fill()
    {
        // Called before the first current() and after each advance(); it reads only when the
        // buffer is used up. A segment of 600 spans is read as 256, 256 and 88.
        if (m_next < m_buffer.size())
            return true;
        if (m_left == 0)
            return false;
        const std::uint64_t count = std::min(m_left, kReadSpans);
        m_buffer.resize(static_cast<std::size_t>(count));
        const std::size_t bytes = m_buffer.size() * sizeof(TimeSpan);
        std::size_t got = 0;
        while (got < bytes) {
            const long long read =
                m_file.readAt(m_offset + got, reinterpret_cast<char*>(m_buffer.data()) + got, bytes - got);
            if (read <= 0)
                throw std::runtime_error(read < 0 ? m_file.error() : "the temporary file of the report is too short");
            got += static_cast<std::size_t>(read);
        }
        m_offset += bytes;
        m_left -= count;
        m_next = 0;
        return true;
    }
    const TimeSpan& current() const { return m_buffer[m_next]; }
    void advance() { ++m_next; }

private:
    platform::ScratchFile& m_file;
    std::uint64_t m_offset;
    std::uint64_t m_left;
    std::vector<TimeSpan> m_buffer;
    std::size_t m_next = 0;
};

} // namespace

SpanSpill::SpanSpill(std::string folder) : m_folder(std::move(folder)), m_usable(!m_folder.empty()) {}

SpanSpill::~SpanSpill() = default;

bool SpanSpill::spill(std::vector<TimeSpan>& spans, std::vector<SpanSegment>& segments)
{
    if (!m_usable)
        return false;
    if (!m_file) {
        m_file = std::make_unique<platform::ScratchFile>(m_folder);
        if (!m_file->isOpen()) {
            m_usable = false;
            m_file.reset();
            return false;
        }
    }
    // merge relies on this order within a segment. If the write below fails, spans is left sorted
    // but complete.
    std::sort(spans.begin(), spans.end(), spanBefore);
    const std::uint64_t offset = m_file->size();
    if (!m_file->append(reinterpret_cast<const char*>(spans.data()), spans.size() * sizeof(TimeSpan))) {
        // What reached the file is never read: the spans stay in memory from now on.
        m_usable = false;
        return false;
    }
    segments.push_back({offset, spans.size()});
    // clear() would keep the capacity; swapping with an empty vector gives the memory back.
    std::vector<TimeSpan>().swap(spans);
    return true;
}

// sorted must already be in spanBefore order, as it is not sorted here. A segment exists only
// after a successful write, so m_file is set whenever segments is not empty, even if a later spill
// failed.
void SpanSpill::merge(const std::vector<SpanSegment>& segments, const std::vector<TimeSpan>& sorted,
                      const std::function<void(const TimeSpan&)>& onSpan)
{
    if (segments.empty()) {
        for (const TimeSpan& span : sorted)
            onSpan(span);
        return;
    }
    std::vector<SegmentCursor> cursors;
    cursors.reserve(segments.size());
    for (const SpanSegment& segment : segments)
        cursors.emplace_back(*m_file, segment);
    // The cursor whose current span comes first on top; the spans still in memory are cursor "size()".
    std::size_t memoryNext = 0;
    const auto head = [&](std::size_t i) -> const TimeSpan& {
        return i < cursors.size() ? cursors[i].current() : sorted[memoryNext];
    };
    // priority_queue puts the greatest element on top, so the comparison is turned round to bring
    // up the earliest span.
    const auto later = [&](std::size_t a, std::size_t b) { return spanBefore(head(b), head(a)); };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> queue(later);
    for (std::size_t i = 0; i < cursors.size(); ++i)
        if (cursors[i].fill())
            queue.push(i);
    if (!sorted.empty())
        queue.push(cursors.size());
    while (!queue.empty()) {
        // The index leaves the queue before its cursor moves, because the queue compares by
        // current heads: changing the head of a queued index would break its order. It goes back
        // in only if its source has another span.
        const std::size_t i = queue.top();
        queue.pop();
        onSpan(head(i));
        if (i < cursors.size()) {
            cursors[i].advance();
            if (cursors[i].fill())
                queue.push(i);
        } else if (++memoryNext < sorted.size()) {
            queue.push(i);
        }
    }
}

void SpanSpill::reset()
{
    m_file.reset();
    m_usable = !m_folder.empty();
}

} // namespace orvex
