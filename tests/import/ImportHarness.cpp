/*
 * Runs one guide file through the import handlers and gathers what they deliver. When stop times
 * are to be calculated, the file is read twice with the same engine: the first pass fills a store
 * of start times, the second feeds the handler, which gets that store by pointer. Delivered
 * documents and counters come back together in one ImportOutcome.
 */
#include "ImportHarness.h"

#include "format/EPGParse.h"
#include "import/EPGDelivery.h"
#include "import/StartTimes.h"
#include "pairing/ChannelLists.h"
#include "pairing/PairingRun.h"
#include "xmltv/SaxDocument.h"
#include "xmltv/XMLTVTime.h"

namespace orvex::test {

namespace {

void collectStartTimes(const std::string& file, const JobSettings& job, const ChannelPairList& pairs,
                       bool closeLastProgrammes, AllStartTimes& store)
{
    auto reader = createXMLTVReader(job);
    reader->m_fileName = file;
    // The root element is depth 0 and its children depth 1. The increment stands first in the
    // condition below so that it runs for all elements and stays in step with the decrement at
    // each end tag.
    int depth = -1;
    reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name,
                                        const SaxAttributes& attributes) {
        if (++depth != 1 || name != "programme")
            return;
        const std::string channel(attributes.values("channel"));
        std::string start(attributes.values("start"));
        DateTime value = 0;
        // value serves just to check that the start can be parsed; the text goes into the store.
        if (!channel.empty() && !isChannelUnpaired(pairs, channel) && parseXMLTVTime(start, value, job.usePCTimeZone))
            store.addTime(channel, start);
    };
    reader->m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view) { --depth; };
    reader->parseXML();
    if (closeLastProgrammes)
        for (const auto& pair : pairs)
            store.addTime(pair->id, "20991231000000");
    // Sorted last, because the guide may be out of order and the closing times are appended after
    // it.
    store.sortTimes();
}

} // namespace

ImportOutcome importThroughHandlers(const std::string& file, const JobSettings& job, const ChannelPairList& pairs,
                                    EPGParse& parse, bool closeLastProgrammes, std::function<bool()> stopRequested,
                                    ImportReportCollector* report)
{
    // Calling an empty std::function throws std::bad_function_call, so an empty one is replaced
    // before the handler gets it.
    if (!stopRequested)
        stopRequested = [] { return false; };
    ImportOutcome outcome;
    AllStartTimes startTimes;
    if (job.calculateMissingStopTimes)
        collectStartTimes(file, job, pairs, closeLastProgrammes, startTimes);
    parse.initializeForNewFile(job);
    XMLDelivery delivery(true, 1000, 0, [&](std::string& document) { outcome.documents += document; });
    ProgrammeHandler handler(parse, outcome.counters, pairs, std::move(stopRequested), [](std::uint64_t) {});
    handler.setReport(report);
    delivery.beginChunk();
    handler.beginFile(job, job.calculateMissingStopTimes ? &startTimes : nullptr, delivery);
    auto reader = createXMLTVReader(job);
    reader->m_fileName = file;
    reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name,
                                        const SaxAttributes& attributes) { handler.startElement(name, attributes); };
    reader->m_onParseText = [&](AbstractSaxXMLDocument&, std::string_view text) { handler.text(text); };
    reader->m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view) { handler.endElement(); };
    reader->parseXML();
    // Ends the chunk begun above; text that delivery still holds would otherwise be missing from
    // outcome.documents.
    delivery.flushChunk();
    return outcome;
}

} // namespace orvex::test
