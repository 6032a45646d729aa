/*
 * Gathers what happened to each programme, per job and paired channel, and turns it into an
 * ImportReport at the end of the run. Delivered times pile up unsorted in memory and, past a
 * limit, move to the spill as sorted segments. finish() merges both in time order through
 * SpanSummary, which needs just the previous span and the furthest-reaching one to find gaps,
 * overlaps and duplicates. Facts go to the job begun last, so beginJob() has to precede those of a
 * file.
 */
#include "import/ImportReport.h"

#include <algorithm>
#include <cmath>

#include "pairing/ChannelLists.h"

namespace orvex {

namespace {

long long minutesBetween(DateTime from, DateTime to)
{
    // Times count in days, so 0.5 gives 720. Rounding absorbs the binary error of such fractions,
    // and times less than half a minute apart compare as equal.
    return std::llround((to - from) * 24 * 60);
}

} // namespace

void SpanSummary::add(const TimeSpan& span)
{
    ChannelReport& channel = m_channel;
    // A delivered count of zero marks the first span, so the ChannelReport must be fresh.
    if (channel.delivered++ == 0) {
        channel.first = span.start;
        channel.last = span.stop;
        m_previous = span;
        m_reach = span;
        return;
    }
    const TimeSpan previous = m_previous;
    m_previous = span;
    // In time order, copies of one programme come together; they are the same, not an overlap.
    if (minutesBetween(previous.start, span.start) == 0 && minutesBetween(previous.stop, span.stop) == 0) {
        ++channel.duplicateCount;
        // Three copies of 10:00 to 11:00 open one entry on the second copy, which ends with copies
        // 3, while duplicateCount is 2 and duplicatedSpans 1. m_listedRun keeps further copies of
        // an unlisted time from raising the last listed entry.
        if (!m_inDuplicateRun) {
            m_listedRun = channel.duplicatedSpans++ < kListedSpans;
            if (m_listedRun)
                channel.duplicates.push_back({previous, 1});
        }
        if (m_listedRun)
            ++channel.duplicates.back().copies;
        m_inDuplicateRun = true;
        return;
    }
    m_inDuplicateRun = false;
    // Measured against the furthest stop, not the previous one: after 10:00-14:00 and 11:00-12:00,
    // a start at 13:00 still overlaps the first, and a start at 15:00 leaves 60 minutes, not a gap
    // of 180. Exactly 120 minutes is no gap either.
    if (minutesBetween(span.start, m_reach.stop) > 0) {
        if (channel.overlapCount++ < kListedSpans)
            channel.overlaps.push_back({m_reach, span});
    } else if (minutesBetween(m_reach.stop, span.start) > kGapMinutes) {
        channel.gaps.push_back({m_reach.stop, span.start});
    }
    if (span.stop > m_reach.stop)
        m_reach = span;
    channel.last = m_reach.stop;
}

void summarizeSpans(std::vector<TimeSpan>& spans, ChannelReport& channel)
{
    std::sort(spans.begin(), spans.end(), spanBefore);
    SpanSummary summary(channel);
    for (const TimeSpan& span : spans)
        summary.add(span);
}

void ImportReportCollector::setSpillFolder(std::string folder, std::size_t memoryLimit)
{
    m_spill = std::make_unique<SpanSpill>(std::move(folder));
    // At least one span, so that a tiny limit does not become zero.
    m_spanLimit = std::max<std::size_t>(1, memoryLimit / sizeof(TimeSpan));
}

// Moves every channel's spans still in memory to the file, each channel's as one sorted segment.
void ImportReportCollector::spillSpans()
{
    for (JobFacts& jobValue : m_jobs)
        for (ChannelFacts& facts : jobValue.channels) {
            if (facts.spans.empty())
                continue;
            const std::size_t count = facts.spans.size();
            // A failed spill ends the pass; the channels not reached keep their spans and their
            // share of m_spansInMemory.
            if (!m_spill->spill(facts.spans, facts.segments))
                return;
            m_spansInMemory -= count;
        }
}

void ImportReportCollector::summarize(ChannelFacts& facts, ChannelReport& channel)
{
    std::sort(facts.spans.begin(), facts.spans.end(), spanBefore);
    SpanSummary summary(channel);
    m_spill->merge(facts.segments, facts.spans, [&summary](const TimeSpan& span) { summary.add(span); });
    m_spansInMemory -= facts.spans.size();
    // Swapping with an empty vector gives the memory back, which clear() would not, so usage falls
    // channel by channel.
    std::vector<TimeSpan>().swap(facts.spans);
    facts.segments.clear();
}

ImportReportCollector::JobFacts& ImportReportCollector::job()
{
    if (m_jobs.empty())
        beginJob({});
    return m_jobs.back();
}

void ImportReportCollector::beginJob(const std::string& fileName)
{
    m_jobs.emplace_back();
    m_jobs.back().report.fileName = fileName;
    // Both cached pointers lead into the previous job; if kept, they could credit the new file's
    // programmes to it.
    m_lastChannel = nullptr;
    m_lastUnpairedCount = nullptr;
}

void ImportReportCollector::refused(std::string reason)
{
    JobFacts& jobValue = job();
    std::string fileName = std::move(jobValue.report.fileName);
    // Only spans still in memory are subtracted here; spilled ones left the count when they moved.
    for (const ChannelFacts& facts : jobValue.channels)
        m_spansInMemory -= facts.spans.size();
    jobValue = JobFacts();
    jobValue.report.fileName = std::move(fileName);
    jobValue.report.refusal = std::move(reason);
    m_lastChannel = nullptr;
    m_lastUnpairedCount = nullptr;
}

void ImportReportCollector::endJob(bool genreSearchRan, std::vector<std::pair<std::string, std::uint64_t>> genreMisses)
{
    JobReport& jobValue = job().report;
    jobValue.completed = true;
    jobValue.genreSearchRan = genreSearchRan;
    std::stable_sort(genreMisses.begin(), genreMisses.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    jobValue.genreMisses = std::move(genreMisses);
}

void ImportReportCollector::language(std::string_view lang)
{
    job().languages.add(lang);
}

const GuideLanguageCounts& ImportReportCollector::jobLanguages()
{
    return job().languages;
}

void ImportReportCollector::setLanguageHint(std::string hint)
{
    job().report.languageHint = std::move(hint);
}

ImportReportCollector::ChannelFacts& ImportReportCollector::channel(const ChannelPair& pair)
{
    if (m_lastChannel && m_lastChannel->pair == &pair)
        return *m_lastChannel;
    JobFacts& jobValue = job();
    // The map holds positions, since addresses change when the vector grows. A new pair gets the
    // current size, which is where the push_back below puts it.
    const auto [it, added] = jobValue.index.try_emplace(&pair, jobValue.channels.size());
    if (added)
        jobValue.channels.push_back({&pair, {}, {}, {}});
    // Taken after the only place the vector grows, so the cached address stays valid.
    m_lastChannel = &jobValue.channels[it->second];
    return *m_lastChannel;
}

void ImportReportCollector::delivered(const ChannelPair& pair, DateTime start, DateTime stop)
{
    channel(pair).spans.push_back({start, stop});
    if (++m_spansInMemory > m_spanLimit && m_spill->usable())
        spillSpans();
}

void ImportReportCollector::dropped(const ChannelPair& pair, DropReason reason)
{
    const auto index = static_cast<std::size_t>(reason);
    // Unpaired has index 3, past the end of the array, and is ignored here; unpaired() counts
    // those programmes.
    if (index < kPairDropReasons)
        ++channel(pair).dropped[index];
}

void ImportReportCollector::unpaired(std::string_view xmltvID)
{
    JobFacts& jobValue = job();
    ++jobValue.report.unpaired;
    if (!m_lastUnpairedCount || m_lastUnpairedID != xmltvID) {
        m_lastUnpairedID = xmltvID;
        // Elements of an unordered_map keep their address on a rehash, so the pointer outlives
        // later insertions.
        m_lastUnpairedCount = &jobValue.unpaired[m_lastUnpairedID];
    }
    ++*m_lastUnpairedCount;
}

ImportReport ImportReportCollector::finish(const ChannelPairList& pairs, const DVBVChannelList& channels)
{
    // Positions are looked up by address, so pairs must hold the very ChannelPair objects that
    // were reported.
    std::unordered_map<const ChannelPair*, std::size_t> order;
    for (const auto& pair : pairs)
        order.emplace(pair.get(), order.size());
    std::vector<bool> received(order.size(), false);

    ImportReport report;
    std::unordered_map<std::string, std::uint64_t> unpaired;
    for (JobFacts& job : m_jobs) {
        for (const auto& [id, count] : job.unpaired)
            unpaired[id] += count;
        std::sort(job.channels.begin(), job.channels.end(),
                  [&](const ChannelFacts& a, const ChannelFacts& b) { return order[a.pair] < order[b.pair]; });
        for (ChannelFacts& facts : job.channels) {
            ChannelReport channel;
            channel.xmltvid = facts.pair->id;
            channel.epgChannelID = facts.pair->rEPGChannelID.id();
            if (const DVBVChannel* dvbv = channels.find(facts.pair->rEPGChannelID))
                channel.channelName = dvbv->name;
            channel.dropped = facts.dropped;
            summarize(facts, channel);
            // A channel whose programmes were all dropped has a row in the job but still counts as
            // silent, unless another job delivered to it.
            if (channel.delivered > 0)
                received[order[facts.pair]] = true;
            job.report.channels.push_back(std::move(channel));
        }
        report.jobs.push_back(std::move(job.report));
    }
    for (const auto& pair : pairs) {
        if (received[order[pair.get()]])
            continue;
        const DVBVChannel* dvbv = channels.find(pair->rEPGChannelID);
        report.silentPairs.push_back(dvbv ? dvbv->name + " (" + pair->id + ")" : pair->id);
    }
    for (auto& [id, count] : unpaired)
        report.unpairedChannels.push_back({id, count});
    std::sort(report.unpairedChannels.begin(), report.unpairedChannels.end(),
              [](const ChannelCount& a, const ChannelCount& b) {
                  // The map has no fixed order; the id breaks ties so that equal counts come out
                  // the same way each time.
                  return a.programmes > b.programmes || (a.programmes == b.programmes && a.xmltvid < b.xmltvid);
              });

    m_jobs.clear();
    m_lastChannel = nullptr;
    m_lastUnpairedCount = nullptr;
    m_spansInMemory = 0;
    m_spill->reset();
    return report;
}

} // namespace orvex
