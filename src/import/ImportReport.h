#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/GuideLanguages.h"
#include "import/SpanSpill.h"
#include "xmltv/XMLTVTime.h"

namespace orvex {

class ChannelPairList;
class DVBVChannelList;
struct ChannelPair;

// The LOG line that names a written report starts with this text, then the report's path; the e-mail finds the
// report by it.
inline constexpr const char* kImportReportLogText = "Import report: ";

// Why a programme of the guide did not reach the TV application.
enum class DropReason { NoStart, BadStop, OutsideWindow, Unpaired };
// The reasons that belong to a paired channel (all but Unpaired), in the order of DropReason.
inline constexpr std::size_t kPairDropReasons = 3;

// Holes between delivered programmes longer than this many minutes are gaps.
inline constexpr int kGapMinutes = 120;
// How many gaps and overlaps a channel lists with their times.
inline constexpr std::size_t kListedSpans = 5;

// An overlap: the programme that starts before the earlier one (Earlier) has ended.
struct Overlap {
    TimeSpan earlier;
    TimeSpan later;
};

// Programmes with the very same start and stop, delivered Copies times (at least twice).
struct Duplicate {
    TimeSpan span;
    std::uint64_t copies = 0;
};

// What one paired channel received from one job.
struct ChannelReport {
    std::string xmltvid;
    std::string channelName; // DVBViewer's name of the channel; empty when the import did not read the list
    std::int64_t epgChannelID = 0;
    std::uint64_t delivered = 0;
    DateTime first = 0;         // start of the earliest delivered programme
    DateTime last = 0;          // latest stop of a delivered programme
    std::vector<TimeSpan> gaps; // every gap, in time order
    std::uint64_t overlapCount = 0;
    std::vector<Overlap> overlaps; // the first ListedSpans overlaps
    // Copies of an earlier programme with the same times (not counted as overlaps): how many copies, over how many
    // different times, and the first ListedSpans of those times.
    std::uint64_t duplicateCount = 0;
    std::uint64_t duplicatedSpans = 0;
    std::vector<Duplicate> duplicates;
    std::array<std::uint64_t, kPairDropReasons> dropped{};
};

// One job file of the import.
struct JobReport {
    std::string fileName;
    bool completed = false;              // the whole file was read and delivered
    std::string refusal;                 // why the file was refused before the import; empty when it was not
    std::vector<ChannelReport> channels; // in the order of the pairings
    std::uint64_t unpaired = 0;          // programmes of channels without a pairing
    bool genreSearchRan = false;         // the job looks for content codes
    // Genre names that found no content code with how often they came, most frequent first.
    std::vector<std::pair<std::string, std::uint64_t>> genreMisses;
    // Said when most programmes are in a language whose language file the job does not use; empty otherwise.
    std::string languageHint;
};

struct ChannelCount {
    std::string xmltvid;
    std::uint64_t programmes = 0;
};

// The facts of a whole import run.
struct ImportReport {
    std::string destination;
    std::string outcome;
    std::string writtenAt;
    std::vector<JobReport> jobs;
    std::vector<ChannelCount> unpairedChannels; // XMLTV channels with programmes but no pairing, largest first
    std::vector<std::string> silentPairs;       // paired channels that received no programme in any job
};

// Bytes of programme times the report holds in memory before it moves them to its temporary file.
inline constexpr std::size_t kReportSpanMemory = 1024 * 1024;

// Works out a channel's coverage, gaps, overlaps and duplicates from its spans, handed over in the order of
// spanBefore (by start, then by stop), one at a time, so that no list of them is needed.
class SpanSummary {
public:
    explicit SpanSummary(ChannelReport& channel) : m_channel(channel) {}
    void add(const TimeSpan& span);

private:
    ChannelReport& m_channel;
    TimeSpan m_previous;
    // The programme that reaches furthest so far: a later start before its stop overlaps it.
    TimeSpan m_reach;
    bool m_inDuplicateRun = false;
    bool m_listedRun = false;
};

// Collects what the import made of each programme, fed by the programme handler; Finish works out coverage, gaps
// and overlaps. One instance per run; every call comes from the import's thread.
class ImportReportCollector {
public:
    // Past memoryLimit bytes of programme times, they go to a temporary file in folder (the data folder), so a
    // guide of any size needs the same memory; without a folder they all stay in memory.
    void setSpillFolder(std::string folder, std::size_t memoryLimit = kReportSpanMemory);

    void beginJob(const std::string& fileName);
    // The job's file was refused before the import, for reason; what was collected of it is dropped, since none of
    // it was delivered.
    void refused(std::string reason);
    // The file was read to its end; genreMisses are the genre names without a content code (when logged).
    void endJob(bool genreSearchRan, std::vector<std::pair<std::string, std::uint64_t>> genreMisses);

    void delivered(const ChannelPair& pair, DateTime start, DateTime stop);
    // reason is NoStart, BadStop or OutsideWindow.
    void dropped(const ChannelPair& pair, DropReason reason);
    void unpaired(std::string_view xmltvID);
    // The language of a programme of a paired channel (its first title's lang), once per programme.
    void language(std::string_view lang);
    // The languages counted for the current job so far.
    const GuideLanguageCounts& jobLanguages();
    void setLanguageHint(std::string hint);

    // The report of everything collected since the last Finish; channels named from DVBViewer's list.
    ImportReport finish(const ChannelPairList& pairs, const DVBVChannelList& channels);

private:
    struct ChannelFacts {
        const ChannelPair* pair = nullptr;
        // The spans not yet moved to the file, and where the moved ones lie in it.
        std::vector<TimeSpan> spans;
        std::vector<SpanSegment> segments;
        std::array<std::uint64_t, kPairDropReasons> dropped{};
    };
    struct JobFacts {
        JobReport report;
        std::vector<ChannelFacts> channels;
        std::unordered_map<const ChannelPair*, std::size_t> index;
        std::unordered_map<std::string, std::uint64_t> unpaired;
        GuideLanguageCounts languages;
    };

    ChannelFacts& channel(const ChannelPair& pair);
    JobFacts& job();
    void spillSpans();
    void summarize(ChannelFacts& facts, ChannelReport& channel);

    std::vector<JobFacts> m_jobs;
    // Programmes come grouped by channel, so the last channel is looked up first.
    ChannelFacts* m_lastChannel = nullptr;
    std::string m_lastUnpairedID;
    std::uint64_t* m_lastUnpairedCount = nullptr;
    std::unique_ptr<SpanSpill> m_spill = std::make_unique<SpanSpill>();
    std::size_t m_spanLimit = 0;
    std::size_t m_spansInMemory = 0;
};

// Sorts the spans and fills the channel's coverage, gaps, overlaps and duplicates from them.
void summarizeSpans(std::vector<TimeSpan>& spans, ChannelReport& channel);

} // namespace orvex
