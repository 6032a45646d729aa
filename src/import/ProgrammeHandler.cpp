/*
 * Turns the start, text and end events of an XMLTV file into delivered programmes, with one
 * counter for the nesting depth and one flag that skips the content of unwanted depth 1 elements.
 * beginFile must come before the first event, since the times are read with the job it sets.
 * startProgramme decides whether a programme is used and puts its times into the shared EPGParse;
 * the feed then takes its children and grandchildren. endElement formats the finished programme
 * and delivers it to the pairs startProgramme looked up.
 */
#include "import/ProgrammeHandler.h"

#include "core/OrvexException.h"
#include "format/EPGParse.h"
#include "import/EPGDelivery.h"
#include "import/ImportReport.h"
#include "import/StartTimes.h"
#include "pairing/PairingRun.h"
#include "xmltv/StringHelpers.h"

namespace orvex {

ProgrammeHandler::ProgrammeHandler(EPGParse& parse, ImportCounters& counters, const ChannelPairList& pairs,
                                   std::function<bool()> stopRequested, std::function<void(std::uint64_t)> showProgress)
    : m_parse(parse),
      m_counters(counters),
      m_pairs(pairs),
      m_stopRequested(std::move(stopRequested)),
      m_showProgress(std::move(showProgress)),
      m_feed(parse)
{
}

// job, startTimes and delivery are kept as pointers and must outlive the file's events. The report
// and the counters carry over from file to file.
void ProgrammeHandler::beginFile(const JobSettings& job, const AllStartTimes* startTimes, EPGDelivery& delivery)
{
    m_job = &job;
    m_startTimes = startTimes;
    m_delivery = &delivery;
    m_pairsChannel.reset();
    m_lastStop.known = false;
    m_localTimes = LocalTimes();
    // Needed after an abort too: the EAbort from endElement leaves the depth wherever the file
    // was.
    m_nodeDepth = -1;
    m_notUseDepth1Node = true;
}

void ProgrammeHandler::startElement(std::string_view name, const SaxAttributes& attributes)
{
    // m_nodeDepth is the depth of the open element, with the root at 0. The root finds d = -1, a
    // programme finds d = 0 and is at depth 1, its title is at 2 and an element inside the title
    // at 3.
    const int d = m_nodeDepth++;
    if (d == 0) {
        m_notUseDepth1Node = name != "programme";
        if (!m_notUseDepth1Node)
            startProgramme(attributes);
        return;
    }
    if (m_nodeDepth == 2) {
        // Counted below skipped depth 1 elements as well, unlike stDepth3NodeCount, which
        // endElement raises for used programmes only.
        ++m_counters.stDepth2NodeCount;
        if (m_notUseDepth1Node)
            return;
        m_feed.startChild(name, attributes);
    } else if (m_nodeDepth == 3 && !m_notUseDepth1Node) {
        m_feed.startGrandchild(name, attributes);
    }
}

void ProgrammeHandler::startProgramme(const SaxAttributes& attributes)
{
    // Counted before the checks, so progress is shown at 100, 200 and so on even through a long
    // run of skipped programmes.
    if (++m_counters.stNodeCount % 100 == 0)
        m_showProgress(m_counters.stNodeCount);
    EPGParse& p = m_parse;
    p.m_xmltvid = attributes.values("channel");
    if (p.m_xmltvid.empty()) {
        ++m_counters.stMissingChannelIDs;
        m_notUseDepth1Node = true;
        return;
    }
    // The lookup also fills m_channelPairs, which reportDropped and endElement go through, so it
    // has to come before both.
    m_notUseDepth1Node = pairsOfChannel(p.m_xmltvid).empty();
    if (m_notUseDepth1Node) {
        if (m_report)
            m_report->unpaired(p.m_xmltvid);
        return;
    }

    p.m_strStart = attributes.values("start");
    if (!parseTime(p.m_strStart, p.m_start)) {
        ++m_counters.stMissingOrInvalidStartTimes;
        reportDropped(DropReason::NoStart);
        m_notUseDepth1Node = true;
        return;
    }
    p.m_strStop = attributes.values("stop");
    DateTime stop = 0;
    if (!parseStop(p.m_strStop, stop)) {
        if (!m_job->calculateMissingStopTimes || !m_startTimes) {
            ++m_counters.stMissingOrInvalidStopTimes;
            reportDropped(DropReason::BadStop);
            m_notUseDepth1Node = true;
            return;
        }
        // Normal and Truncated go on below with stop as getStopTime left it; any other result
        // drops the programme.
        switch (m_startTimes->getStopTime(p.m_xmltvid, p.m_strStart, p.m_strStop, stop, m_job->maxDuration,
                                          m_job->maxDurationIs)) {
        case CalcStopTimeResult::Normal: ++m_counters.stNormal; break;
        case CalcStopTimeResult::Truncated: ++m_counters.stTruncated; break;
        default:
            ++m_counters.stIgnored;
            reportDropped(DropReason::BadStop);
            m_notUseDepth1Node = true;
            return;
        }
    }
    // Taken while both times are unshifted: 20:00 to 21:30 stays 90 minutes whatever the job's
    // shift. The event ID comes from the shifted start, so it must follow the shifts.
    p.m_duration = stop - p.m_start;
    shiftXMLTVTime(p.m_strStart, p.m_start, m_job->timezoneMinutes);
    shiftXMLTVTime(p.m_strStop, stop, m_job->timezoneMinutes);
    p.m_eventID = eventIDFromTime(p.m_start);
    p.initializeForNewProgramme();
}

const std::vector<const ChannelPair*>& ProgrammeHandler::pairsOfChannel(const std::string& channel)
{
    if (m_pairsChannel && *m_pairsChannel == channel)
        return m_channelPairs;
    m_channelPairs.clear();
    int index = 0;
    while (const ChannelPair* pair = m_pairs.nextPairOf(channel, index))
        m_channelPairs.push_back(pair);
    m_pairsChannel = channel;
    return m_channelPairs;
}

bool ProgrammeHandler::takeLastStop(std::string& text, DateTime& value) const
{
    // text is compared as it stands in the file and replaced on a match, so the caller gets the
    // same text and value as from the parse. If one programme stops at "20240101120000 +0100" and
    // the next starts with that very stamp, the start is not parsed.
    if (!m_lastStop.known || m_lastStop.stamp != text)
        return false;
    text = m_lastStop.canonical;
    value = m_lastStop.value;
    return true;
}

bool ProgrammeHandler::parseTime(std::string& text, DateTime& value)
{
    return takeLastStop(text, value) || parseXMLTVTime(text, value, m_job->usePCTimeZone, &m_localTimes);
}

bool ProgrammeHandler::parseStop(std::string& text, DateTime& value)
{
    if (takeLastStop(text, value))
        return true;
    // The parse may rewrite text, so the raw stamp is saved first; the next start is compared with
    // that raw form.
    m_stampScratch.assign(text);
    if (!parseXMLTVTime(text, value, m_job->usePCTimeZone, &m_localTimes))
        return false;
    // Reached only after a good parse, so a bad stop leaves the earlier reading in place. Swapping
    // lets both strings reuse their buffers.
    m_lastStop.stamp.swap(m_stampScratch);
    m_lastStop.canonical = text;
    m_lastStop.value = value;
    m_lastStop.known = true;
    return true;
}

void ProgrammeHandler::reportDropped(DropReason reason)
{
    if (!m_report)
        return;
    for (const ChannelPair* pair : m_channelPairs)
        m_report->dropped(*pair, reason);
}

void ProgrammeHandler::text(std::string_view text)
{
    if (m_notUseDepth1Node)
        return;
    // Text of the programme itself and of deeper elements (an actor's image, an extension inside a description)
    // belongs to no collected element.
    if (m_nodeDepth == 2)
        m_feed.childText(text);
    else if (m_nodeDepth == 3)
        m_feed.grandchildText(text);
}

void ProgrammeHandler::endElement()
{
    // Asked for skipped elements too, so a stop also takes effect among unpaired programmes.
    if (m_stopRequested())
        throw EAbort("Process aborted");
    if (!m_notUseDepth1Node) {
        if (m_nodeDepth == 1) {
            m_parse.format();
            bool counted = false;
            for (const ChannelPair* pair : m_channelPairs) {
                ++m_counters.stPairedCount;
                if (m_report && !counted) {
                    const TextList& languages = m_parse.m_manTitle.m_pLanguages;
                    m_report->language(languages.empty() ? std::string_view() : std::string_view(languages[0]));
                    counted = true;
                }
                const EPGDelivery::Delivered delivered = m_delivery->deliverProgramme(*pair, m_parse);
                if (m_report && delivered.delivered)
                    m_report->delivered(*pair, delivered.start, delivered.stop);
                else if (m_report)
                    m_report->dropped(*pair, DropReason::OutsideWindow);
            }
            // Checked once all pairs are served, so one programme with many pairs can take the
            // buffer well past the chunk size. What is left after the last programme is not
            // flushed here.
            if (m_delivery->itemsBuffered() > m_delivery->chunkSize())
                m_delivery->flushChunk();
        } else if (m_nodeDepth == 2) {
            m_feed.endChild();
        } else if (m_nodeDepth == 3) {
            ++m_counters.stDepth3NodeCount;
            m_feed.endGrandchild();
        }
    }
    --m_nodeDepth;
}

} // namespace orvex
