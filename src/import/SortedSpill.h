#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <type_traits>
#include <vector>

namespace orvex {

namespace platform {
class ScratchFile;
}

// A temporary file in the data folder that no one else can open and that is gone in every outcome, created when
// first written.
class SpillFile {
public:
    // With an empty folder nothing is ever written.
    explicit SpillFile(std::string folder);
    ~SpillFile();
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    // False once the file could not be created or written.
    bool usable() const { return m_usable; }
    // Appends size bytes and sets offset to where they start; false when the file cannot be used.
    bool append(const void* data, std::size_t size, std::uint64_t& offset);
    // Reads size bytes at offset. Raises std::runtime_error when they cannot be read.
    void read(std::uint64_t offset, void* buffer, std::size_t size);
    // Forgets the file and everything in it.
    void reset();

private:
    std::string m_folder;
    bool m_usable;
    std::unique_ptr<platform::ScratchFile> m_file;
};

// Values written to the file at one time, sorted.
struct SpillSegment {
    std::uint64_t offset = 0;
    std::uint64_t count = 0;
};

// Keeps values off the heap once they pass a bound: each spill sorts a group's values (by Before) and appends them
// to a SpillFile; reading merges a group's segments with what is still in memory into one sorted sequence.
template <class T, class Before> class SortedSpill {
    static_assert(std::is_trivially_copyable_v<T>, "values are written to the file as they are in memory");

public:
    explicit SortedSpill(std::string folder = {}) : m_file(std::move(folder)) {}

    SpillFile& file() { return m_file; }
    bool usable() const { return m_file.usable(); }

    // Sorts values and appends them as a new segment; values is emptied and its memory freed. False, with values
    // untouched, when the file cannot be used: they stay in memory from then on.
    bool spill(std::vector<T>& values, std::vector<SpillSegment>& segments)
    {
        if (!m_file.usable())
            return false;
        std::sort(values.begin(), values.end(), Before());
        std::uint64_t offset = 0;
        if (!m_file.append(values.data(), values.size() * sizeof(T), offset))
            return false;
        segments.push_back({offset, values.size()});
        std::vector<T>().swap(values);
        return true;
    }

    // Hands every value of segments and of sorted (already in order) to onValue in order. Raises std::runtime_error
    // when the file cannot be read back.
    void merge(const std::vector<SpillSegment>& segments, const std::vector<T>& sorted,
               const std::function<void(const T&)>& onValue)
    {
        if (segments.empty()) {
            for (const T& value : sorted)
                onValue(value);
            return;
        }
        std::vector<Cursor> cursors;
        cursors.reserve(segments.size());
        for (const SpillSegment& segment : segments)
            cursors.emplace_back(m_file, segment);
        // The values still in memory are cursor number cursors.size().
        std::size_t memoryNext = 0;
        const auto head = [&](std::size_t i) -> const T& {
            return i < cursors.size() ? cursors[i].current() : sorted[memoryNext];
        };
        // The cursor whose current value comes first is on top.
        const auto later = [&](std::size_t a, std::size_t b) { return Before()(head(b), head(a)); };
        std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(later)> queue(later);
        for (std::size_t i = 0; i < cursors.size(); ++i)
            if (cursors[i].fill())
                queue.push(i);
        if (!sorted.empty())
            queue.push(cursors.size());
        while (!queue.empty()) {
            const std::size_t i = queue.top();
            queue.pop();
            onValue(head(i));
            if (i < cursors.size()) {
                cursors[i].advance();
                if (cursors[i].fill())
                    queue.push(i);
            } else if (++memoryNext < sorted.size()) {
                queue.push(i);
            }
        }
    }

    void reset() { m_file.reset(); }

private:
    // One segment being read back in order, a small buffer at a time, since one buffer is held per segment.
    class Cursor {
    public:
        Cursor(SpillFile& file, const SpillSegment& segment)
            : m_file(&file), m_offset(segment.offset), m_left(segment.count)
        {
        }

        // False at the segment's end.
        bool fill()
        {
            if (m_next < m_buffer.size())
                return true;
            if (m_left == 0)
                return false;
            const std::uint64_t count = std::min<std::uint64_t>(m_left, kReadValues);
            m_buffer.resize(static_cast<std::size_t>(count));
            const std::size_t bytes = m_buffer.size() * sizeof(T);
            m_file->read(m_offset, m_buffer.data(), bytes);
            m_offset += bytes;
            m_left -= count;
            m_next = 0;
            return true;
        }
        const T& current() const { return m_buffer[m_next]; }
        void advance() { ++m_next; }

    private:
        static constexpr std::uint64_t kReadValues = 4096 / sizeof(T);
        SpillFile* m_file;
        std::uint64_t m_offset;
        std::uint64_t m_left;
        std::vector<T> m_buffer;
        std::size_t m_next = 0;
    };

    SpillFile m_file;
};

} // namespace orvex
