#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/Jobs.h"
#include "xmltv/SaxDocument.h"

namespace orvex {

class TAllStartTimes;
class TChannelPairList;
class TEPGDelivery;
class TEPGParse;
class TImportReportCollector;
enum class TDropReason;

// Counters of an import run, kept over all its files.
struct TImportCounters {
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
// The text of a child or grandchild is its own character data: the concatenation of its text events (nested
// elements' text is not part of it), with XML white space trimmed at both ends. An element without text contributes
// the empty text, never the text of an element before it.
class TProgrammeHandler {
public:
    TProgrammeHandler(TEPGParse& parse, TImportCounters& counters, const TChannelPairList& pairs,
                      std::function<bool()> stopRequested, std::function<void(std::uint64_t)> showProgress);

    // Before each file: the job's settings, its start-time store (nullptr unless it calculates stop times) and the
    // delivery of the file.
    void BeginFile(const TJobSettings& job, const TAllStartTimes* startTimes, TEPGDelivery& delivery);
    // Where every delivered and dropped programme is told; nullptr: nowhere.
    void SetReport(TImportReportCollector* report) { FReport = report; }

    void StartElement(std::string_view name, const TSaxAttributes& attributes);
    // Character data (CDATA included) of the current element.
    void Text(std::string_view text);
    // Raises EAbort "Process aborted" when a stop was asked.
    void EndElement();

private:
    void StartProgramme(const TSaxAttributes& attributes);
    void EndChild();
    void EndGrandchild();
    void ReportDropped(TDropReason reason);

    TEPGParse& FParse;
    TImportCounters& FCounters;
    const TChannelPairList& FPairs;
    std::function<bool()> FStopRequested;
    std::function<void(std::uint64_t)> FShowProgress;
    const TJobSettings* FJob = nullptr;
    const TAllStartTimes* FStartTimes = nullptr;
    TEPGDelivery* FDelivery = nullptr;
    TImportReportCollector* FReport = nullptr;

    int NodeDepth = -1;
    bool NotUseDepth1Node = true;
    int Depth2ID = -1;
    int Depth3ID = -1;
    std::string NodeText;       // own text of the current child (depth 2)
    std::string GrandchildText; // own text of the current grandchild (depth 3)
    std::string AttributeValue;
    std::string role;
};

} // namespace orvex
