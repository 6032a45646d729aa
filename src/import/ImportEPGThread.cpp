#include "import/ImportEPGThread.h"

#include "core/Folders.h"
#include "core/OrvexException.h"
#include "core/Version.h"
#include "dvbviewer/DVBViewerSession.h"
#include "dvbviewer/RecordingService.h"
#include "import/GuideGuard.h"
#include "import/ImportReportHtml.h"
#include "import/StartTimes.h"
#include "pairing/ChannelLists.h"
#include "platform/Platform.h"
#include "xmltv/StringHelpers.h"

#include <ctime>

namespace orvex {

namespace {

const std::string kTildeLine(28, '~');

} // namespace

TImportEPGThread::TImportEPGThread(IProgressReporter& reporter, int priority, TChannelLists& lists,
                                   IDVBViewerConnector& connector)
    : TAbstractThread(reporter, priority, lists),
      FGlobals(Globals()),
      FImportIntoRS(ImportIntoRS),
      FDataFolder(Folders().DataFolder),
      FConnector(connector),
      FLink(RunError(), connector),
      FEPGParse(Folders().EPGFormatsFolder, Folders().LanguageFolder),
      FHandler(
          FEPGParse, FCounters, lists.Pairs, [this] { return Terminated(); },
          [this](std::uint64_t n) { ShowProgress(n); })
{
    if (FImportIntoRS)
        FRecordingService = std::make_unique<TRecordingServiceClient>(
            RecordingServiceSettingsFromGlobals(), RunError(), [this](const std::string& line) { AddMessage(line); },
            [this] { return Terminated(); });
}

TImportEPGThread::~TImportEPGThread()
{
    WaitFor();
}

void TImportEPGThread::Execute()
{
    try {
        AddMessage(std::string("Orvex Version: ") + OrvexVersion);
        AddMessage("IMPORT LOG");
        if (FGlobals.ReportMemoryLeaksOnShutdown)
            AddMessage("ReportMemoryLeaksOnShutdown=1");
        AddMessage(std::string("DESTINATION: ") + (FImportIntoRS ? "Recording Service" : "DVBViewer"));
        AddMessage(std::string("Import Method: ") + (FGlobals.ImportMethod == 1 ? "As XML Text" : "As Items"));
        PrepareDestination();
        // With every guide refused this only lists them for the report.
        if (!Stopped())
            ImportAllFiles();
        // A missing or unreadable file fails the run as it always did, after the other files went in.
        if (FDeferredError != TRunError::None)
            RunError().SetIfNone(FDeferredError);
        if (!Stopped() && !AllGuidesRefused()) {
            if (FRecordingService) {
                FRecordingService->UpdateClientsEPG();
                FRecordingService->CallAutoTimer();
            }
            ReportImportStatistics();
            SaveImportHistory();
        }
        // Set last: a refusal must not stop the import of the other jobs' files.
        if (!FRefusals.empty())
            RunError().SetIfNone(TRunError::GuideRefused);
    } catch (const std::exception& failure) {
        RunError().SetIfNone(TRunError::UnknownImport);
        ReportException(failure);
    }
    WriteReport();
    FLink.DisconnectDVBViewer();
}

void TImportEPGThread::WriteReport()
{
    if (FReportFile.empty())
        return;
    try {
        TImportReport report = FReport.Finish(FLists.Pairs, FLists.DVBVChannels);
        report.Destination = FImportIntoRS ? "Recording Service" : "DVBViewer";
        report.Outcome = RunError().Failed() ? RunErrorText(RunError().Get()) : Terminated() ? "Cancelled" : "Success";
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char written[32];
        std::strftime(written, sizeof written, "%Y-%m-%d %H:%M", &local);
        report.WrittenAt = written;
        std::string error;
        if (platform::WriteFileAtomically(FReportFile, ImportReportHtml(report), &error))
            AddMessage(ImportReportLogText + FReportFile);
        else
            AddMessage("Import report not written: " + error);
    } catch (const std::exception& failure) {
        AddMessage(std::string("Import report not written: ") + failure.what());
    }
}

void TImportEPGThread::PrepareDestination()
{
    if (!LoadPairings(PairingsFileName(), FLists.Pairs, PairingLink())) {
        RunError().Set(TRunError::FileNotFound);
        return;
    }
    CheckGuides();
    if (Stopped() || AllGuidesRefused())
        return;
    if (FImportIntoRS) {
        FRecordingService->OpenImportSession();
        FRecordingService->PrepareImport(FGlobals.DeleteOldEPG, FSilentRun);
        FEPGParse.CharSet = 255;
        CreateDelivery();
        return;
    }
    FLink.CreateDVBViewerLink();
    if (Stopped())
        return;
    FLink.ConnectDVBViewer();
    const std::string version = FLink.VersionText();
    AddMessage("DVBViewer v. " + version);
    FEPGParse.CharSet = IsNewerVersion(version, "4.2.1.0") ? 255 : 1;
    AddMessage("Charset = " + std::to_string(FEPGParse.CharSet));
    if (!Stopped() && (FGlobals.DeleteOldEPG || !FSilentRun)) {
        // Deleting clears every channel, so one refused guide keeps the old EPG of all.
        if (FRefusals.empty()) {
            FLink.DVBViewer().SendCommand(cmdDeleteEPG);
            AddMessage("Old EPG deleted");
        } else {
            AddMessage("Old EPG kept: a guide was refused");
        }
    }
    if (!Stopped()) {
        FLink.ReadDVBViewerChannels(
            FLists.DVBVChannels, [this](const std::string& line) { AddMessage(line); },
            [this] { return Terminated(); });
        if (!Stopped())
            ValidatePairings(FLists.Pairs, FLists.DVBVChannels, PairingLink());
    }
    CreateDelivery();
}

void TImportEPGThread::CreateDelivery()
{
    if (FImportIntoRS || FGlobals.ImportMethod == 1) {
        TXMLDelivery::THandOver handOver = FXMLHandOver;
        if (!handOver && FImportIntoRS)
            handOver = [this](std::string& document) { FRecordingService->PostEPGChunk(document); };
        else if (!handOver)
            handOver = [this](std::string& document) { ImportIntoDVBViewer(document); };
        FDelivery = std::make_unique<TXMLDelivery>(FImportIntoRS, FGlobals.XMLChunkSize, FGlobals.XMLChunkDelay,
                                                   std::move(handOver));
    } else {
        FDelivery =
            std::make_unique<TItemDelivery>(FLink.DVBViewer().EPGManager(), FGlobals.ChunkSize, FGlobals.ChunkDelay,
                                            RunError(), [this](const std::string& line) { AddMessage(line); });
    }
}

void TImportEPGThread::ImportIntoDVBViewer(std::string& document)
{
    // Every hand-over makes its own short connection, so a restarted DVBViewer is noticed.
    std::unique_ptr<IDVBViewer> viewer = ConnectRunningDVBViewer(FConnector);
    if (!viewer) {
        // A DVBViewer that announced its close is gone for that reason, which stays the run's outcome.
        if (RunError().Get() != TRunError::DVBViewerClosed)
            RunError().Set(TRunError::NoDVBViewerConnection);
        throw OrvexException(RunErrorMessage(RunError().Get()));
    }
    const auto fail = [this](TRunError code) {
        RunError().Set(code);
        throw OrvexException(RunErrorMessage(code));
    };
    IDVBViewer2* viewer2 = viewer->QueryDVBViewer2();
    if (!viewer2)
        fail(TRunError::DVBViewerTooOld);
    if (!SameFileName(viewer->OSD().ProgramFolder(), ExtractFilePath(FGlobals.DVBViewerFileName)))
        fail(TRunError::WrongDVBViewer);
    try {
        viewer2->EPGManager2().ImportEPG(Utf8ToUtf16(document));
    } catch (const std::exception& failure) {
        RunError().Set(TRunError::ImportEPGCallFailed);
        ReportException(failure);
        throw OrvexException(RunErrorMessage(TRunError::ImportEPGCallFailed));
    }
}

void TImportEPGThread::CheckGuides()
{
    FRefused.assign(FFileNames.size(), false);
    FRefusalReasons.assign(FFileNames.size(), "");
    if (FGlobals.GuideGuardPercent <= 0)
        return;
    FHistory = TImportHistory::Load(FDataFolder + ImportHistoryFileName);
    PlanReading(false);
    AddMessage(kTildeLine);
    AddMessage("Checking the guides before the old EPG is replaced");
    for (std::size_t i = 0; i < FFileNames.size() && !Stopped(); ++i) {
        const std::string& fileName = FFileNames[i];
        const std::optional<std::uint64_t> last = FHistory.Delivered(fileName);
        std::uint64_t paired = 0;
        TGuideVerdict verdict;
        if (!platform::FileExists(fileName)) {
            verdict = {true, "file not found"};
            DeferError(TRunError::FileNotFound);
        } else if (const auto count = CountPairedProgrammes(FJobSettings[i], fileName)) {
            paired = *count;
            verdict = JudgeGuide(paired, last, FGlobals.GuideGuardPercent);
        } else {
            verdict = {true, "not a legal XML file"};
        }
        if (verdict.Refused) {
            FRefused[i] = true;
            FRefusalReasons[i] = verdict.Reason;
            FRefusals.push_back(fileName + " (" + verdict.Reason + ")");
            AddMessage("Guide refused: " + FRefusals.back());
        } else {
            AddMessage(fileName + ": " + std::to_string(paired) + " paired programmes" +
                       (last ? ", the last import delivered " + std::to_string(*last) : ""));
        }
    }
    if (AllGuidesRefused())
        AddMessage("Old EPG kept: every guide was refused");
}

std::optional<std::uint64_t> TImportEPGThread::CountPairedProgrammes(const TJobSettings& job,
                                                                     const std::string& fileName)
{
    struct EUnreadable {};
    TAbstractSaxXMLDocument& reader = CreateReader(job, fileName);
    // A reader error refuses this file alone; the other files may still go in.
    const auto fault = [this](std::int64_t line, std::int64_t col, const std::string& message) {
        LogParseFault(line, col, message);
        throw EUnreadable();
    };
    reader.OnWarning = reader.OnError = reader.OnFatalError = fault;
    std::uint64_t paired = 0;
    try {
        ReadProgrammeElements(reader, [&](const TSaxAttributes& attributes) {
            // Counted once per pair, as the import delivers it.
            const std::string channel(attributes.Values("channel"));
            int index = 0;
            while (FLists.Pairs.NextPairOf(channel, index))
                ++paired;
        });
    } catch (const EUnreadable&) {
        FXMLTVSaxReader.reset();
        DeferError(TRunError::IllegalXML);
        return std::nullopt;
    } catch (const OrvexException& failure) {
        // The DOM engine refuses a malformed file by this exception rather than by its fault handler.
        AddMessage(failure.what());
        FXMLTVSaxReader.reset();
        DeferError(TRunError::UnknownImport);
        return std::nullopt;
    }
    return paired;
}

void TImportEPGThread::ReadProgrammeElements(TAbstractSaxXMLDocument& reader,
                                             const std::function<void(const TSaxAttributes&)>& onProgramme)
{
    // The engine and the declaration are logged by the import pass of the same file, not again.
    reader.OnParseProcessingInstruction = nullptr;
    int depth = -1;
    reader.OnParseStartElement = [&](TAbstractSaxXMLDocument&, std::string_view name,
                                     const TSaxAttributes& attributes) {
        if (++depth == 1 && name == "programme")
            onProgramme(attributes);
    };
    reader.OnParseEndElement = [&](TAbstractSaxXMLDocument&, std::string_view) {
        --depth;
        if (Terminated())
            throw EAbort("Process aborted");
    };
    reader.parseXML();
    FXMLTVSaxReader.reset();
}

void TImportEPGThread::DeferError(TRunError code)
{
    if (FDeferredError == TRunError::None)
        FDeferredError = code;
}

bool TImportEPGThread::AllGuidesRefused() const
{
    return !FRefusals.empty() && FRefusals.size() == FFileNames.size();
}

void TImportEPGThread::SaveImportHistory()
{
    if (FGlobals.GuideGuardPercent <= 0)
        return;
    for (const auto& [fileName, delivered] : FDeliveredPerFile)
        FHistory.SetDelivered(fileName, delivered);
    std::string error;
    if (!FHistory.Save(FDataFolder + ImportHistoryFileName, &error))
        AddMessage("The import counts could not be saved: " + error);
}

void TImportEPGThread::ImportAllFiles()
{
    PlanReading(true, FRefused);
    FHandler.SetReport(FReportFile.empty() ? nullptr : &FReport);
    for (std::size_t i = 0; i < FFileNames.size(); ++i) {
        if (FRefused[i]) {
            FReport.BeginJob(FFileNames[i]);
            FReport.Refused(FRefusalReasons[i]);
            continue;
        }
        const std::uint64_t before = FCounters.stPairedCount;
        ImportFile(FFileNames[i], i);
        if (Stopped())
            break;
        FDeliveredPerFile.emplace_back(FFileNames[i], FCounters.stPairedCount - before);
    }
    ShowProgress(FCounters.stNodeCount);
}

void TImportEPGThread::ImportFile(const std::string& fileName, std::size_t fileIndex)
{
    AddMessage(kTildeLine);
    AddMessage("Processing: " + fileName);
    FReport.BeginJob(fileName);
    if (!platform::FileExists(fileName)) {
        RunError().Set(TRunError::FileNotFound);
        return;
    }
    const TJobSettings& job = FJobSettings[fileIndex];
    auto cleanUp = [&] {
        FDelivery->ReleaseChunk();
        FXMLTVSaxReader.reset();
        if (job.CalculateMissingStopTimes) {
            FAllStartTimes.reset();
            ReportStopTimeStatistics();
        }
    };
    try {
        if (job.CalculateMissingStopTimes)
            ReadStartTimes(job, fileName);
        FDelivery->BeginChunk();
        TAbstractSaxXMLDocument& reader = CreateReader(job, fileName);
        reader.OnParseStartElement = [this](TAbstractSaxXMLDocument&, std::string_view name,
                                            const TSaxAttributes& attributes) {
            FHandler.StartElement(name, attributes);
        };
        reader.OnParseText = [this](TAbstractSaxXMLDocument&, std::string_view text) { FHandler.Text(text); };
        reader.OnParseEndElement = [this](TAbstractSaxXMLDocument&, std::string_view) { FHandler.EndElement(); };
        FHandler.BeginFile(job, FAllStartTimes.get(), *FDelivery);
        try {
            FEPGParse.InitializeForNewFile(job);
        } catch (const EMissingFile&) {
            RunError().Set(TRunError::FileNotFound);
            throw;
        }
        reader.parseXML();
        FDelivery->FlushChunk();
        ReportGenreMisses(FEPGParse.Category, FDataFolder, [this](const std::string& line) { AddMessage(line); });
        FReport.EndJob(FEPGParse.Category.SearchETSI,
                       {FEPGParse.Category.NoHits.begin(), FEPGParse.Category.NoHits.end()});
        AddMessage(kTildeLine);
    } catch (...) {
        RunError().SetIfNone(TRunError::UnknownImport);
        cleanUp();
        throw;
    }
    cleanUp();
}

void TImportEPGThread::ReadStartTimes(const TJobSettings& job, const std::string& fileName)
{
    FAllStartTimes = std::make_unique<TAllStartTimes>();
    AddMessage("Reading start times for paired channels in:");
    AddMessage(fileName);
    ReadProgrammeElements(CreateReader(job, fileName), [&](const TSaxAttributes& attributes) {
        if (++stRead % 100 == 0)
            ShowProgress(stRead);
        const std::string channel(attributes.Values("channel"));
        if (channel.empty()) {
            ++stChannel;
            return;
        }
        if (IsChannelUnpaired(FLists.Pairs, channel))
            return;
        ++stPaired;
        std::string start(attributes.Values("start"));
        TDateTime value = 0;
        if (ParseXMLTVTime(start, value, job.UsePCTimeZone))
            FAllStartTimes->AddTime(channel, start);
        else
            ++stIllegal;
    });
    FAllStartTimes->SortTimes();
    AddMessage("__BEGIN__Start times reading statistics_______");
    AddMessage("programme nodes crawled: " + std::to_string(stRead));
    AddMessage("Paired nodes found: " + std::to_string(stPaired));
    AddMessage("Missing Channel IDs: " + std::to_string(stChannel));
    AddMessage("Illegal start times for paired nodes: " + std::to_string(stIllegal));
    AddMessage("__END____Start times reading statistics_______");
    stRead = stPaired = stChannel = stIllegal = 0;
}

void TImportEPGThread::ReportStopTimeStatistics()
{
    AddMessage("__BEGIN____Statistics: Stop times calculation_________");
    AddMessage("Normal: " + std::to_string(FCounters.stNormal));
    AddMessage("Truncated:" + std::to_string(FCounters.stTruncated));
    AddMessage("Ignored (The very last item): " + std::to_string(FCounters.stIgnored));
    AddMessage("__END______Statistics: Stop times calculation_________");
    FCounters.stNormal = FCounters.stTruncated = FCounters.stIgnored = 0;
}

void TImportEPGThread::ReportImportStatistics()
{
    stNodeCount = FCounters.stNodeCount;
    stMissingChannelIDs = FCounters.stMissingChannelIDs;
    stMissingOrInvalidStopTimes = FCounters.stMissingOrInvalidStopTimes;
    stMissingOrInvalidStartTimes = FCounters.stMissingOrInvalidStartTimes;
    ReportCommonStatistics();
    AddMessage("Chunks Sent: " + std::to_string(FDelivery ? FDelivery->stChunksSent : 0));
    AddMessage("Paired <programme> items found: " + std::to_string(FCounters.stPairedCount));
    AddMessage("Depth 2 Nodes crawled: " + std::to_string(FCounters.stDepth2NodeCount));
    AddMessage("Depth 3 Nodes crawled: " + std::to_string(FCounters.stDepth3NodeCount));
    AddMessage("--------------Statistics----------------------");
}

} // namespace orvex
