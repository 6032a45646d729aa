#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Jobs.h"
#include "import/ProgrammeElementFeed.h"
#include "xmltv/SaxDocument.h"
#include "xmltv/XMLTVTime.h"

namespace orvex {

class AllStartTimes;
class ChannelPairList;
struct ChannelPair;
class EPGDelivery;
class EPGParse;
class ImportReportCollector;
enum class DropReason;

// Counters of an import run, kept over all its files.
struct ImportCounters {
    std::uint64_t stNodeCount = 0;
    std::uint64_t stMissingChannelIDs = 0;
    std::uint64_t stMissingOrInvalidStopTimes = 0;
    std::uint64_t stMissingOrInvalidStartTimes = 0;
    std::uint64_t stDepth2NodeCount = 0;
    std::uint64_t stDepth3NodeCount = 0;
    std::uint64_t stPairedCount = 0;
    std::uint64_t stNormal = 0;
    std::uint64_t stTruncated = 0;
    std::uint64_t stIgnored = 0;
};

// The import pass's element handlers: they pick the programmes of paired channels, read their times, feed their
// child elements to the formatter's managers and deliver each finished programme once per pair.
class ProgrammeHandler {
public:
    ProgrammeHandler(EPGParse& parse, ImportCounters& counters, const ChannelPairList& pairs,
                     std::function<bool()> stopRequested, std::function<void(std::uint64_t)> showProgress);

    // Before each file: the job's settings, its start-time store (nullptr unless it calculates stop times) and the
    // delivery of the file.
    void beginFile(const JobSettings& job, const AllStartTimes* startTimes, EPGDelivery& delivery);
    // Where every delivered and dropped programme is told; nullptr: nowhere.
    void setReport(ImportReportCollector* report) { m_report = report; }

    void startElement(std::string_view name, const SaxAttributes& attributes);
    // Character data (CDATA included) of the current element.
    void text(std::string_view text);
    // Raises EAbort "Process aborted" when a stop was asked.
    void endElement();

private:
    void startProgramme(const SaxAttributes& attributes);
    // The pairs of a channel in list order; programmes of one channel mostly follow each other, so the pairs are
    // looked up again only when the channel changes.
    const std::vector<const ChannelPair*>& pairsOfChannel(const std::string& channel);
    void reportDropped(DropReason reason);
    // parseXMLTVTime with the job's zone setting. A programme mostly starts when the one before it stopped, so the
    // last stop stamp that parsed is kept with its result and not parsed again.
    bool parseTime(std::string& text, DateTime& value);
    bool parseStop(std::string& text, DateTime& value);
    // The last stop's reading when text is that stop's stamp.
    bool takeLastStop(std::string& text, DateTime& value) const;

    EPGParse& m_parse;
    ImportCounters& m_counters;
    const ChannelPairList& m_pairs;
    std::function<bool()> m_stopRequested;
    std::function<void(std::uint64_t)> m_showProgress;
    const JobSettings* m_job = nullptr;
    const AllStartTimes* m_startTimes = nullptr;
    EPGDelivery* m_delivery = nullptr;
    ImportReportCollector* m_report = nullptr;

    // The pairs of the current programme's channel; the list of pairs does not change during a file.
    std::optional<std::string> m_pairsChannel;
    std::vector<const ChannelPair*> m_channelPairs;

    struct ParsedStamp {
        std::string stamp, canonical;
        DateTime value = 0;
        bool known = false;
    };
    // The last stop stamp of the file that parsed; the job's zone setting does not change during a file.
    ParsedStamp m_lastStop;
    std::string m_stampScratch;
    // Local times of the file's instants; the process's time zone does not change during a file.
    LocalTimes m_localTimes;

    int m_nodeDepth = -1;
    bool m_notUseDepth1Node = true;
    ProgrammeElementFeed m_feed;
};

} // namespace orvex
