#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "xmltv/XMLTVTime.h"

namespace orvex {

namespace platform {
class ScratchFile;
}

// Start and stop of one programme as the import delivers it (after the job's and the pair's time shifts).
struct TimeSpan {
    DateTime start = 0;
    DateTime stop = 0;
};

// A channel's spans written to the temporary file at one time, sorted by start then stop.
struct SpanSegment {
    std::uint64_t offset = 0;
    std::uint64_t count = 0;
};

// Keeps the report's programme times off the heap once they pass a bound: each spill sorts a channel's spans and
// appends them to a temporary file in the data folder that no one else can open and that is gone in every outcome.
// Reading merges a channel's segments with what is still in memory into one sequence in time order.
class SpanSpill {
public:
    // With an empty folder nothing is ever written and every span stays in memory.
    explicit SpanSpill(std::string folder = {});
    ~SpanSpill();
    SpanSpill(const SpanSpill&) = delete;
    SpanSpill& operator=(const SpanSpill&) = delete;

    // False once the file could not be created or written: the spans then stay in memory.
    bool usable() const { return m_usable; }
    // Sorts spans and appends them as a new segment; spans is emptied and its memory freed. False, with spans
    // untouched, when the file cannot be used.
    bool spill(std::vector<TimeSpan>& spans, std::vector<SpanSegment>& segments);
    // Hands every span of segments and of sorted (already in time order) to onSpan in time order. Raises
    // std::runtime_error when the file cannot be read back.
    void merge(const std::vector<SpanSegment>& segments, const std::vector<TimeSpan>& sorted,
               const std::function<void(const TimeSpan&)>& onSpan);
    // Forgets the file and everything in it.
    void reset();

private:
    std::string m_folder;
    bool m_usable;
    std::unique_ptr<platform::ScratchFile> m_file;
};

// The order of spans the report is worked out in: by start, then by stop.
inline bool spanBefore(const TimeSpan& a, const TimeSpan& b)
{
    return a.start < b.start || (a.start == b.start && a.stop < b.stop);
}

} // namespace orvex
