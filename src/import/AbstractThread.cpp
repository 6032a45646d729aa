#include "import/AbstractThread.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "core/Folders.h"
#include "core/OrvexException.h"
#include "core/RunError.h"

namespace orvex {

void AbstractThread::addFileNameAndJobNo(const std::string& fileName, int, const JobSettings& job)
{
    m_fileNames.push_back(expandDataRelative(fileName));
    m_jobSettings.push_back(job);
}

void AbstractThread::logParseFault(std::int64_t lineNr, std::int64_t colNr, const std::string& errMsg)
{
    addMessage("\r\n-- Fatal Error on line: " + std::to_string(lineNr) + ", col: " + std::to_string(colNr) + "\r\n" +
               errMsg + "\r\n");
}

void AbstractThread::onParseFault(std::int64_t lineNr, std::int64_t colNr, const std::string& errMsg)
{
    logParseFault(lineNr, colNr, errMsg);
    runError().setIfNone(RunError::IllegalXML);
    throw OrvexException("Process Aborted");
}

void AbstractThread::logXMLDeclaration(std::string_view target, std::string_view data)
{
    addMessage("XMLTV reader Engine: " + m_xmltvSaxReader->getEngineName());
    addMessage(std::string(target) + " " + std::string(data));
}

void AbstractThread::reportException(const std::exception& failure)
{
    addMessage("\n\rERROR TYPE: " + runErrorText(runError().get()) + "\n\r");
    addMessage("EXCEPTION MESSAGE---" + exceptionClassName(failure) + ":" + failure.what());
}

void AbstractThread::reportCommonStatistics()
{
    addMessage("--------------Statistics----------------------");
    addMessage("Nodes crawled: " + std::to_string(m_stNodeCount));
    addMessage("Missing Channel IDs: " + std::to_string(m_stMissingChannelIDs));
    addMessage("Missing Or Invalid Stop Times: " + std::to_string(m_stMissingOrInvalidStopTimes));
    addMessage("Missing Or Invalid Start Times: " + std::to_string(m_stMissingOrInvalidStartTimes));
}

void AbstractThread::releaseLines(std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        addMessage(line);
    lines.clear();
}

AbstractSaxXMLDocument& AbstractThread::createReader(const JobSettings& job, const std::string& fileName)
{
    if (const std::string recommendation = xmltvReaderRecommendation(job.xmltvEngine); !recommendation.empty())
        addMessage(recommendation);
    m_xmltvSaxReader = createXMLTVReader(job);
    auto fault = [this](std::int64_t line, std::int64_t col, const std::string& msg) { onParseFault(line, col, msg); };
    m_xmltvSaxReader->m_onWarning = fault;
    m_xmltvSaxReader->m_onError = fault;
    m_xmltvSaxReader->m_onFatalError = fault;
    m_xmltvSaxReader->m_onParseProcessingInstruction = [this](AbstractSaxXMLDocument&, std::string_view target,
                                                              std::string_view data) {
        logXMLDeclaration(target, data);
    };
    m_xmltvSaxReader->m_fileName = fileName;
    m_xmltvSaxReader->m_onTextRunsCut = [this, fileName](std::uint64_t runs) {
        addMessage(fileName + ": " + std::to_string(runs) + " text runs longer than " +
                   std::to_string(kMaxTextRunBytes >> 20) + " MiB were cut to that length");
    };
    m_bytesOfEarlierReads += std::exchange(m_bytesOfThisRead, 0);
    if (m_bytesToRead > 0)
        m_xmltvSaxReader->m_onBytesRead = [this, fileName](std::uint64_t bytesRead) {
            m_bytesOfThisRead = bytesRead;
            outputBytes(m_bytesOfEarlierReads + bytesRead, m_bytesToRead, fileName);
        };
    return *m_xmltvSaxReader;
}

void AbstractThread::planReading(bool startTimesPass, const std::vector<bool>& skipped)
{
    m_bytesToRead = m_bytesOfEarlierReads = m_bytesOfThisRead = 0;
    for (std::size_t i = 0; i < m_fileNames.size(); ++i) {
        if (i < skipped.size() && skipped[i])
            continue;
        std::error_code error;
        const std::uint64_t size = std::filesystem::file_size(m_fileNames[i], error);
        if (error)
            continue;
        const bool twice = startTimesPass && i < m_jobSettings.size() && m_jobSettings[i].calculateMissingStopTimes;
        m_bytesToRead += twice ? 2 * size : size;
    }
}

PairingRunLink AbstractThread::pairingLink()
{
    return PairingRunLink{[this](const std::string& line) { addMessage(line); }, [this] { return terminated(); },
                          &runError()};
}

} // namespace orvex
