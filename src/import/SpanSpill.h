#pragma once

#include "import/SortedSpill.h"
#include "xmltv/XMLTVTime.h"

namespace orvex {

// Start and stop of one programme as the import delivers it (after the job's and the pair's time shifts).
struct TimeSpan {
    DateTime start = 0;
    DateTime stop = 0;
};

// The order of spans the report is worked out in: by start, then by stop.
inline bool spanBefore(const TimeSpan& a, const TimeSpan& b)
{
    return a.start < b.start || (a.start == b.start && a.stop < b.stop);
}

struct SpanBefore {
    bool operator()(const TimeSpan& a, const TimeSpan& b) const { return spanBefore(a, b); }
};

// The report's programme times past its memory bound, in the temporary file.
using SpanSpill = SortedSpill<TimeSpan, SpanBefore>;
using SpanSegment = SpillSegment;

} // namespace orvex
