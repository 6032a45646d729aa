#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Jobs.h"
#include "core/Worker.h"
#include "pairing/PairingRun.h"
#include "xmltv/SaxDocument.h"

namespace orvex {

// Base of the two workers that read XMLTV files (import and channel analysis): the file list, the reader, the
// shared counters and the report lines both write. The channel lists they work on come from their creator.
class TAbstractThread : public TVisualThread {
public:
    TAbstractThread(IProgressReporter& reporter, int priority, TChannelLists& lists)
        : TVisualThread(reporter, priority), FLists(lists)
    {
    }

    // Appends ExpandDataRelative(fileName) with the job's settings (the job number is not kept).
    void AddFileNameAndJobNo(const std::string& fileName, int jobNo, const TJobSettings& job);

protected:
    // One line of the run's report.
    void AddMessage(const std::string& text)
    {
        if (FCapturedLines)
            FCapturedLines->push_back(text);
        else
            OutputLine(text);
    }
    // While lines is set, AddMessage keeps the lines there instead: work done early whose lines belong further
    // down the report. Returns the previous target.
    std::vector<std::string>* CaptureLines(std::vector<std::string>* lines)
    {
        return std::exchange(FCapturedLines, lines);
    }
    // Reports the kept lines in their order and empties the list.
    void ReleaseLines(std::vector<std::string>& lines);
    // The progress counter.
    void ShowProgress(std::uint64_t count) { OutputCount(count); }
    // The "-- Fatal Error on line: " lines of a reader error.
    void LogParseFault(std::int64_t lineNr, std::int64_t colNr, const std::string& errMsg);
    // Reader error handler: logs the fault, sets IllegalXML when no code is set and raises "Process Aborted".
    [[noreturn]] void OnParseFault(std::int64_t lineNr, std::int64_t colNr, const std::string& errMsg);
    void LogXMLDeclaration(std::string_view target, std::string_view data);
    // "ERROR TYPE: " and "EXCEPTION MESSAGE---" lines for a failure that ends the run.
    void ReportException(const std::exception& failure);
    void ReportCommonStatistics();
    // Creates the job's reader for fileName with the error and declaration handlers set; logs the engine
    // recommendation line when there is one.
    TAbstractSaxXMLDocument& CreateReader(const TJobSettings& job, const std::string& fileName);
    TPairingRunLink PairingLink();
    // Totals the bytes that the run's reads will take for byte progress: every file once, and once more for a
    // file whose job also reads it for start times. Files that cannot be measured or are skipped count 0.
    void PlanReading(bool startTimesPass, const std::vector<bool>& skipped = {});

    TChannelLists& FLists;
    std::vector<std::string> FFileNames;
    std::vector<TJobSettings> FJobSettings;
    std::unique_ptr<TAbstractSaxXMLDocument> FXMLTVSaxReader;
    int NodeDepth = -1;
    std::uint64_t stNodeCount = 0;
    std::uint64_t stMissingChannelIDs = 0;
    std::uint64_t stMissingOrInvalidStopTimes = 0;
    std::uint64_t stMissingOrInvalidStartTimes = 0;

private:
    std::vector<std::string>* FCapturedLines = nullptr;
    std::uint64_t FBytesToRead = 0;
    std::uint64_t FBytesOfEarlierReads = 0;
    std::uint64_t FBytesOfThisRead = 0;
};

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
