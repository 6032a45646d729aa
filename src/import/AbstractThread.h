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
class AbstractThread : public VisualThread {
public:
    AbstractThread(IProgressReporter& reporter, int priority, ChannelLists& lists)
        : VisualThread(reporter, priority), m_lists(lists)
    {
    }

    // Appends expandDataRelative(fileName) with the job's settings (the job number is not kept).
    void addFileNameAndJobNo(const std::string& fileName, int jobNo, const JobSettings& job);

protected:
    // One line of the run's report.
    void addMessage(const std::string& text)
    {
        if (m_capturedLines)
            m_capturedLines->push_back(text);
        else
            outputLine(text);
    }
    // While lines is set, AddMessage keeps the lines there instead: work done early whose lines belong further
    // down the report. Returns the previous target.
    std::vector<std::string>* captureLines(std::vector<std::string>* lines)
    {
        return std::exchange(m_capturedLines, lines);
    }
    // Reports the kept lines in their order and empties the list.
    void releaseLines(std::vector<std::string>& lines);
    // The progress counter.
    void showProgress(std::uint64_t count) { outputCount(count); }
    // The "-- Fatal Error on line: " lines of a reader error.
    void logParseFault(std::int64_t lineNr, std::int64_t colNr, const std::string& errMsg);
    // Reader error handler: logs the fault, sets IllegalXML when no code is set and raises "Process Aborted".
    [[noreturn]] void onParseFault(std::int64_t lineNr, std::int64_t colNr, const std::string& errMsg);
    void logXMLDeclaration(std::string_view target, std::string_view data);
    // "ERROR TYPE: " and "EXCEPTION MESSAGE---" lines for a failure that ends the run.
    void reportException(const std::exception& failure);
    void reportCommonStatistics();
    // Creates the job's reader for fileName with the error and declaration handlers set; logs the engine
    // recommendation line when there is one.
    AbstractSaxXMLDocument& createReader(const JobSettings& job, const std::string& fileName);
    PairingRunLink pairingLink();
    // Totals the bytes that the run's reads will take for byte progress: every file once, and once more for a
    // file whose job also reads it for start times. Files that cannot be measured or are skipped count 0.
    void planReading(bool startTimesPass, const std::vector<bool>& skipped = {});

    ChannelLists& m_lists;
    std::vector<std::string> m_fileNames;
    std::vector<JobSettings> m_jobSettings;
    std::unique_ptr<AbstractSaxXMLDocument> m_xmltvSaxReader;
    int m_nodeDepth = -1;
    std::uint64_t m_stNodeCount = 0;
    std::uint64_t m_stMissingChannelIDs = 0;
    std::uint64_t m_stMissingOrInvalidStopTimes = 0;
    std::uint64_t m_stMissingOrInvalidStartTimes = 0;

private:
    std::vector<std::string>* m_capturedLines = nullptr;
    std::uint64_t m_bytesToRead = 0;
    std::uint64_t m_bytesOfEarlierReads = 0;
    std::uint64_t m_bytesOfThisRead = 0;
};

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
