/*
 * Runs a guide file through the real reader and import handlers without a worker thread or
 * DVBViewer. Reader events go to the programme handler, which passes paired programmes to an XML
 * delivery whose chunks are joined into one string. If missing stop times are to be calculated, an
 * extra pass over the same file comes first, because a stop is derived from start times that may
 * stand further on.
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

void CollectStartTimes(const std::string& file, const TJobSettings& job, const TChannelPairList& pairs,
                       bool closeLastProgrammes, TAllStartTimes& store)
{
    auto reader = CreateXMLTVReader(job);
    reader->FileName = file;
    int depth = -1;
    reader->OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view name,
                                      const TSaxAttributes& attributes) {
        // The depth has to rise for each element, even ignored ones, since each end lowers it
        // again. From -1 the root gets 0 and its children 1, so a nested element called programme
        // is not taken.
        if (++depth != 1 || name != "programme")
            return;
        const std::string channel(attributes.Values("channel"));
        std::string start(attributes.Values("start"));
        TDateTime value = 0;
        if (!channel.empty() && !IsChannelUnpaired(pairs, channel) && ParseXMLTVTime(start, value, job.UsePCTimeZone))
            store.AddTime(channel, start);
    };
    reader->OnParseEndElement = [&](TAbstractSaxXMLDocument&, std::string_view) { --depth; };
    reader->parseXML();
    if (closeLastProgrammes)
        for (const auto& pair : pairs)
            store.AddTime(pair->ID, "20991231000000");
    // Sorting comes last, after the far-future entries too, as a guide may list its programmes in
    // any order.
    store.SortTimes();
}

} // namespace

TImportOutcome ImportThroughHandlers(const std::string& file, const TJobSettings& job, const TChannelPairList& pairs,
                                     TEPGParse& parse, bool closeLastProgrammes, std::function<bool()> stopRequested,
                                     TImportReportCollector* report)
{
    // Calling an empty std::function throws, so a missing stop flag is replaced by one that never
    // stops.
    if (!stopRequested)
        stopRequested = [] { return false; };
    TImportOutcome outcome;
    TAllStartTimes startTimes;
    if (job.CalculateMissingStopTimes)
        CollectStartTimes(file, job, pairs, closeLastProgrammes, startTimes);
    parse.InitializeForNewFile(job);
    TXMLDelivery delivery(true, 1000, 0, [&](std::string& document) { outcome.Documents += document; });
    TProgrammeHandler handler(parse, outcome.Counters, pairs, std::move(stopRequested), [](std::uint64_t) {});
    handler.SetReport(report);
    delivery.BeginChunk();
    // The handler gets pointers and references to locals of this function, which therefore must
    // live until parseXML has returned. Null means that no start times were collected.
    handler.BeginFile(job, job.CalculateMissingStopTimes ? &startTimes : nullptr, delivery);
    auto reader = CreateXMLTVReader(job);
    reader->FileName = file;
    reader->OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view name,
                                      const TSaxAttributes& attributes) { handler.StartElement(name, attributes); };
    reader->OnParseText = [&](TAbstractSaxXMLDocument&, std::string_view text) { handler.Text(text); };
    reader->OnParseEndElement = [&](TAbstractSaxXMLDocument&, std::string_view) { handler.EndElement(); };
    reader->parseXML();
    // Hands over what is still buffered; without it the last programmes would be missing from
    // Documents.
    delivery.FlushChunk();
    return outcome;
}

} // namespace orvex::test
