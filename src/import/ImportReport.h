#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "import/GuideLanguages.h"
#include "xmltv/XMLTVTime.h"

namespace orvex {

class TChannelPairList;
class TDVBVChannelList;
struct TChannelPair;

// The LOG line that names a written report starts with this text, then the report's path; the e-mail finds the
// report by it.
inline constexpr const char* ImportReportLogText = "Import report: ";

// Start and stop of one programme as the import delivers it (after the job's and the pair's time shifts).
struct TTimeSpan {
    TDateTime Start = 0;
    TDateTime Stop = 0;
};

// Why a programme of the guide did not reach the TV application.
enum class TDropReason { NoStart, BadStop, OutsideWindow, Unpaired };
// The reasons that belong to a paired channel (all but Unpaired), in the order of TDropReason.
inline constexpr std::size_t PairDropReasons = 3;

// Holes between delivered programmes longer than this many minutes are gaps.
inline constexpr int GapMinutes = 120;
// How many gaps and overlaps a channel lists with their times.
inline constexpr std::size_t ListedSpans = 5;

// An overlap: the programme that starts before the earlier one (Earlier) has ended.
struct TOverlap {
    TTimeSpan Earlier;
    TTimeSpan Later;
};

// Programmes with the very same start and stop, delivered Copies times (at least twice).
struct TDuplicate {
    TTimeSpan Span;
    std::uint64_t Copies = 0;
};

// What one paired channel received from one job.
struct TChannelReport {
    std::string XMLTVID;
    std::string ChannelName; // DVBViewer's name of the channel; empty when the import did not read the list
    std::int64_t EPGChannelID = 0;
    std::uint64_t Delivered = 0;
    TDateTime First = 0;         // start of the earliest delivered programme
    TDateTime Last = 0;          // latest stop of a delivered programme
    std::vector<TTimeSpan> Gaps; // every gap, in time order
    std::uint64_t OverlapCount = 0;
    std::vector<TOverlap> Overlaps; // the first ListedSpans overlaps
    // Copies of an earlier programme with the same times (not counted as overlaps): how many copies, over how many
    // different times, and the first ListedSpans of those times.
    std::uint64_t DuplicateCount = 0;
    std::uint64_t DuplicatedSpans = 0;
    std::vector<TDuplicate> Duplicates;
    std::array<std::uint64_t, PairDropReasons> Dropped{};
};

// One job file of the import.
struct TJobReport {
    std::string FileName;
    bool Completed = false;               // the whole file was read and delivered
    std::string Refusal;                  // why the file was refused before the import; empty when it was not
    std::vector<TChannelReport> Channels; // in the order of the pairings
    std::uint64_t Unpaired = 0;           // programmes of channels without a pairing
    bool GenreSearchRan = false;          // the job looks for content codes
    // Genre names that found no content code with how often they came, most frequent first.
    std::vector<std::pair<std::string, std::uint64_t>> GenreMisses;
    // Said when most programmes are in a language whose language file the job does not use; empty otherwise.
    std::string LanguageHint;
};

struct TChannelCount {
    std::string XMLTVID;
    std::uint64_t Programmes = 0;
};

// The facts of a whole import run.
struct TImportReport {
    std::string Destination;
    std::string Outcome;
    std::string WrittenAt;
    std::vector<TJobReport> Jobs;
    std::vector<TChannelCount> UnpairedChannels; // XMLTV channels with programmes but no pairing, largest first
    std::vector<std::string> SilentPairs;        // paired channels that received no programme in any job
};

// Collects what the import made of each programme, fed by the programme handler; Finish works out coverage, gaps
// and overlaps. One instance per run; every call comes from the import's thread.
class TImportReportCollector {
public:
    void BeginJob(const std::string& fileName);
    // The job's file was refused before the import, for reason; what was collected of it is dropped, since none of
    // it was delivered.
    void Refused(std::string reason);
    // The file was read to its end; genreMisses are the genre names without a content code (when logged).
    void EndJob(bool genreSearchRan, std::vector<std::pair<std::string, std::uint64_t>> genreMisses);

    void Delivered(const TChannelPair& pair, TDateTime start, TDateTime stop);
    // reason is NoStart, BadStop or OutsideWindow.
    void Dropped(const TChannelPair& pair, TDropReason reason);
    void Unpaired(std::string_view xmltvID);
    // The language of a programme of a paired channel (its first title's lang), once per programme.
    void Language(std::string_view lang);
    // The languages counted for the current job so far.
    const GuideLanguageCounts& JobLanguages();
    void SetLanguageHint(std::string hint);

    // The report of everything collected since the last Finish; channels named from DVBViewer's list.
    TImportReport Finish(const TChannelPairList& pairs, const TDVBVChannelList& channels);

private:
    struct TChannelFacts {
        const TChannelPair* Pair = nullptr;
        // A deque grows without copying what it holds, so a large guide's spans take their own size and no more.
        std::deque<TTimeSpan> Spans;
        std::array<std::uint64_t, PairDropReasons> Dropped{};
    };
    struct TJobFacts {
        TJobReport Report;
        std::vector<TChannelFacts> Channels;
        std::unordered_map<const TChannelPair*, std::size_t> Index;
        std::unordered_map<std::string, std::uint64_t> Unpaired;
        GuideLanguageCounts Languages;
    };

    TChannelFacts& Channel(const TChannelPair& pair);
    TJobFacts& Job();

    std::vector<TJobFacts> FJobs;
    // Programmes come grouped by channel, so the last channel is looked up first.
    TChannelFacts* FLastChannel = nullptr;
    std::string FLastUnpairedID;
    std::uint64_t* FLastUnpairedCount = nullptr;
};

// Sorts the spans and fills the channel's coverage, gaps, overlaps and duplicates from them.
void SummarizeSpans(std::vector<TTimeSpan>& spans, TChannelReport& channel);

} // namespace orvex
