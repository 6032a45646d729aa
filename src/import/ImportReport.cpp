#include "import/ImportReport.h"

#include <algorithm>
#include <cmath>

#include "pairing/ChannelLists.h"

namespace orvex {

namespace {

long long MinutesBetween(TDateTime from, TDateTime to)
{
    return std::llround((to - from) * 24 * 60);
}

} // namespace

namespace {

template <class TSpans> void Summarize(TSpans& spans, TChannelReport& channel)
{
    channel.Delivered = spans.size();
    if (spans.empty())
        return;
    std::sort(spans.begin(), spans.end(), [](const TTimeSpan& a, const TTimeSpan& b) {
        return a.Start < b.Start || (a.Start == b.Start && a.Stop < b.Stop);
    });
    channel.First = spans.front().Start;
    // The programme that reaches furthest so far: a later start before its stop overlaps it.
    TTimeSpan reach = spans.front();
    bool inDuplicateRun = false;
    bool listedRun = false;
    for (std::size_t i = 1; i < spans.size(); ++i) {
        const TTimeSpan& s = spans[i];
        const TTimeSpan& previous = spans[i - 1];
        // Sorted by start and stop, copies of one programme come together; they are the same, not an overlap.
        if (MinutesBetween(previous.Start, s.Start) == 0 && MinutesBetween(previous.Stop, s.Stop) == 0) {
            ++channel.DuplicateCount;
            if (!inDuplicateRun) {
                listedRun = channel.DuplicatedSpans++ < ListedSpans;
                if (listedRun)
                    channel.Duplicates.push_back({previous, 1});
            }
            if (listedRun)
                ++channel.Duplicates.back().Copies;
            inDuplicateRun = true;
            continue;
        }
        inDuplicateRun = false;
        if (MinutesBetween(s.Start, reach.Stop) > 0) {
            if (channel.OverlapCount++ < ListedSpans)
                channel.Overlaps.push_back({reach, s});
        } else if (MinutesBetween(reach.Stop, s.Start) > GapMinutes) {
            channel.Gaps.push_back({reach.Stop, s.Start});
        }
        if (s.Stop > reach.Stop)
            reach = s;
    }
    channel.Last = reach.Stop;
}

} // namespace

void SummarizeSpans(std::vector<TTimeSpan>& spans, TChannelReport& channel)
{
    Summarize(spans, channel);
}

TImportReportCollector::TJobFacts& TImportReportCollector::Job()
{
    if (FJobs.empty())
        BeginJob({});
    return FJobs.back();
}

void TImportReportCollector::BeginJob(const std::string& fileName)
{
    FJobs.emplace_back();
    FJobs.back().Report.FileName = fileName;
    FLastChannel = nullptr;
    FLastUnpairedCount = nullptr;
}

void TImportReportCollector::Refused(std::string reason)
{
    TJobFacts& job = Job();
    std::string fileName = std::move(job.Report.FileName);
    job = TJobFacts();
    job.Report.FileName = std::move(fileName);
    job.Report.Refusal = std::move(reason);
    FLastChannel = nullptr;
    FLastUnpairedCount = nullptr;
}

void TImportReportCollector::EndJob(bool genreSearchRan, std::vector<std::pair<std::string, std::uint64_t>> genreMisses)
{
    TJobReport& job = Job().Report;
    job.Completed = true;
    job.GenreSearchRan = genreSearchRan;
    std::stable_sort(genreMisses.begin(), genreMisses.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    job.GenreMisses = std::move(genreMisses);
}

void TImportReportCollector::Language(std::string_view lang)
{
    Job().Languages.add(lang);
}

const GuideLanguageCounts& TImportReportCollector::JobLanguages()
{
    return Job().Languages;
}

void TImportReportCollector::SetLanguageHint(std::string hint)
{
    Job().Report.LanguageHint = std::move(hint);
}

TImportReportCollector::TChannelFacts& TImportReportCollector::Channel(const TChannelPair& pair)
{
    if (FLastChannel && FLastChannel->Pair == &pair)
        return *FLastChannel;
    TJobFacts& job = Job();
    const auto [it, added] = job.Index.try_emplace(&pair, job.Channels.size());
    if (added)
        job.Channels.push_back({&pair, {}, {}});
    // Taken after the only place the vector grows, so the cached address stays valid.
    FLastChannel = &job.Channels[it->second];
    return *FLastChannel;
}

void TImportReportCollector::Delivered(const TChannelPair& pair, TDateTime start, TDateTime stop)
{
    Channel(pair).Spans.push_back({start, stop});
}

void TImportReportCollector::Dropped(const TChannelPair& pair, TDropReason reason)
{
    const auto index = static_cast<std::size_t>(reason);
    if (index < PairDropReasons)
        ++Channel(pair).Dropped[index];
}

void TImportReportCollector::Unpaired(std::string_view xmltvID)
{
    TJobFacts& job = Job();
    ++job.Report.Unpaired;
    if (!FLastUnpairedCount || FLastUnpairedID != xmltvID) {
        FLastUnpairedID = xmltvID;
        FLastUnpairedCount = &job.Unpaired[FLastUnpairedID];
    }
    ++*FLastUnpairedCount;
}

TImportReport TImportReportCollector::Finish(const TChannelPairList& pairs, const TDVBVChannelList& channels)
{
    std::unordered_map<const TChannelPair*, std::size_t> order;
    for (const auto& pair : pairs)
        order.emplace(pair.get(), order.size());
    std::vector<bool> received(order.size(), false);

    TImportReport report;
    std::unordered_map<std::string, std::uint64_t> unpaired;
    for (TJobFacts& job : FJobs) {
        for (const auto& [id, count] : job.Unpaired)
            unpaired[id] += count;
        std::sort(job.Channels.begin(), job.Channels.end(),
                  [&](const TChannelFacts& a, const TChannelFacts& b) { return order[a.Pair] < order[b.Pair]; });
        for (TChannelFacts& facts : job.Channels) {
            TChannelReport channel;
            channel.XMLTVID = facts.Pair->ID;
            channel.EPGChannelID = facts.Pair->rEPGChannelID.ID();
            if (const TDVBVChannel* dvbv = channels.Find(facts.Pair->rEPGChannelID))
                channel.ChannelName = dvbv->Name;
            channel.Dropped = facts.Dropped;
            Summarize(facts.Spans, channel);
            std::deque<TTimeSpan>().swap(facts.Spans);
            if (channel.Delivered > 0)
                received[order[facts.Pair]] = true;
            job.Report.Channels.push_back(std::move(channel));
        }
        report.Jobs.push_back(std::move(job.Report));
    }
    for (const auto& pair : pairs) {
        if (received[order[pair.get()]])
            continue;
        const TDVBVChannel* dvbv = channels.Find(pair->rEPGChannelID);
        report.SilentPairs.push_back(dvbv ? dvbv->Name + " (" + pair->ID + ")" : pair->ID);
    }
    for (auto& [id, count] : unpaired)
        report.UnpairedChannels.push_back({id, count});
    std::sort(report.UnpairedChannels.begin(), report.UnpairedChannels.end(),
              [](const TChannelCount& a, const TChannelCount& b) {
                  return a.Programmes > b.Programmes || (a.Programmes == b.Programmes && a.XMLTVID < b.XMLTVID);
              });

    FJobs.clear();
    FLastChannel = nullptr;
    FLastUnpairedCount = nullptr;
    return report;
}

} // namespace orvex
