#pragma once

#include <functional>
#include <string>

#include "core/Jobs.h"
#include "import/ProgrammeHandler.h"

namespace orvex {

class ChannelPairList;
class EPGParse;
class ImportReportCollector;

namespace test {

// What the import handlers made of one file: the XML documents delivered (every paired programme) and the counters.
struct ImportOutcome {
    std::string documents;
    ImportCounters counters;
};

// Reads file with job's engine into the import handlers, parse set up for job and programmes delivered as XML text
// for the pairs. With job.CalculateMissingStopTimes a first pass with the same engine collects the start times of
// the paired channels, as the import run does; closeLastProgrammes then adds a start far in the future to every
// paired channel, so that the last programme of a channel is delivered too (truncated when job.MaxDurationIs).
// stopRequested stands for the worker's stop flag (never, when empty); report, when given, is told every programme.
ImportOutcome importThroughHandlers(const std::string& file, const JobSettings& job, const ChannelPairList& pairs,
                                    EPGParse& parse, bool closeLastProgrammes = false,
                                    std::function<bool()> stopRequested = {}, ImportReportCollector* report = nullptr);

} // namespace test
} // namespace orvex
