#include "import/AbstractThread.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "core/Folders.h"
#include "core/OrvexException.h"
#include "core/RunError.h"

namespace orvex {

void TAbstractThread::AddFileNameAndJobNo(const std::string& fileName, int, const TJobSettings& job)
{
    FFileNames.push_back(ExpandDataRelative(fileName));
    FJobSettings.push_back(job);
}

void TAbstractThread::LogParseFault(std::int64_t lineNr, std::int64_t colNr, const std::string& errMsg)
{
    AddMessage("\r\n-- Fatal Error on line: " + std::to_string(lineNr) + ", col: " + std::to_string(colNr) + "\r\n" +
               errMsg + "\r\n");
}

void TAbstractThread::OnParseFault(std::int64_t lineNr, std::int64_t colNr, const std::string& errMsg)
{
    LogParseFault(lineNr, colNr, errMsg);
    RunError().SetIfNone(TRunError::IllegalXML);
    throw OrvexException("Process Aborted");
}

void TAbstractThread::LogXMLDeclaration(std::string_view target, std::string_view data)
{
    AddMessage("XMLTV reader Engine: " + FXMLTVSaxReader->GetEngineName());
    AddMessage(std::string(target) + " " + std::string(data));
}

void TAbstractThread::ReportException(const std::exception& failure)
{
    AddMessage("\n\rERROR TYPE: " + RunErrorText(RunError().Get()) + "\n\r");
    AddMessage("EXCEPTION MESSAGE---" + ExceptionClassName(failure) + ":" + failure.what());
}

void TAbstractThread::ReportCommonStatistics()
{
    AddMessage("--------------Statistics----------------------");
    AddMessage("Nodes crawled: " + std::to_string(stNodeCount));
    AddMessage("Missing Channel IDs: " + std::to_string(stMissingChannelIDs));
    AddMessage("Missing Or Invalid Stop Times: " + std::to_string(stMissingOrInvalidStopTimes));
    AddMessage("Missing Or Invalid Start Times: " + std::to_string(stMissingOrInvalidStartTimes));
}

void TAbstractThread::ReleaseLines(std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        AddMessage(line);
    lines.clear();
}

TAbstractSaxXMLDocument& TAbstractThread::CreateReader(const TJobSettings& job, const std::string& fileName)
{
    if (const std::string recommendation = XMLTVReaderRecommendation(job.XMLTVEngine); !recommendation.empty())
        AddMessage(recommendation);
    FXMLTVSaxReader = CreateXMLTVReader(job);
    auto fault = [this](std::int64_t line, std::int64_t col, const std::string& msg) { OnParseFault(line, col, msg); };
    FXMLTVSaxReader->OnWarning = fault;
    FXMLTVSaxReader->OnError = fault;
    FXMLTVSaxReader->OnFatalError = fault;
    FXMLTVSaxReader->OnParseProcessingInstruction = [this](TAbstractSaxXMLDocument&, std::string_view target,
                                                           std::string_view data) { LogXMLDeclaration(target, data); };
    FXMLTVSaxReader->FileName = fileName;
    FXMLTVSaxReader->OnTextRunsCut = [this, fileName](std::uint64_t runs) {
        AddMessage(fileName + ": " + std::to_string(runs) + " text runs longer than " +
                   std::to_string(kMaxTextRunBytes >> 20) + " MiB were cut to that length");
    };
    FBytesOfEarlierReads += std::exchange(FBytesOfThisRead, 0);
    if (FBytesToRead > 0)
        FXMLTVSaxReader->OnBytesRead = [this, fileName](std::uint64_t bytesRead) {
            FBytesOfThisRead = bytesRead;
            OutputBytes(FBytesOfEarlierReads + bytesRead, FBytesToRead, fileName);
        };
    return *FXMLTVSaxReader;
}

void TAbstractThread::PlanReading(bool startTimesPass, const std::vector<bool>& skipped)
{
    FBytesToRead = FBytesOfEarlierReads = FBytesOfThisRead = 0;
    for (std::size_t i = 0; i < FFileNames.size(); ++i) {
        if (i < skipped.size() && skipped[i])
            continue;
        std::error_code error;
        const std::uint64_t size = std::filesystem::file_size(FFileNames[i], error);
        if (error)
            continue;
        const bool twice = startTimesPass && i < FJobSettings.size() && FJobSettings[i].CalculateMissingStopTimes;
        FBytesToRead += twice ? 2 * size : size;
    }
}

TPairingRunLink TAbstractThread::PairingLink()
{
    return TPairingRunLink{[this](const std::string& line) { AddMessage(line); }, [this] { return Terminated(); },
                           &RunError()};
}

} // namespace orvex
