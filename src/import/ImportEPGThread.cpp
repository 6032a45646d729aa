#include "import/ImportEPGThread.h"

#include "core/Folders.h"
#include "core/Log.h"
#include "core/OrvexException.h"
#include "core/Version.h"
#include "core/VersionNumbers.h"
#include "dvbviewer/DVBViewerSession.h"
#include "import/GuideGuard.h"
#include "import/ImportReportHtml.h"
#include "import/StagingSpool.h"
#include "import/StartTimes.h"
#include "import/ThreadedReader.h"
#include "pairing/ChannelLists.h"
#include "platform/Platform.h"
#include "recordingservice/RecordingService.h"
#include "xmltv/StringHelpers.h"

#include <cstring>
#include <ctime>

namespace orvex {

namespace {

const std::string kTildeLine(28, '~');

// The staged programmes kept in memory before the spool moves to a temporary file.
constexpr std::size_t kStagingMemory = 8u << 20;

// A reader fault while staging: the file is refused, the run goes on.
struct EUnreadable {};

} // namespace

TImportEPGThread::TImportEPGThread(IProgressReporter& reporter, int priority, TChannelLists& lists, bool importIntoRS,
                                   IDVBViewerConnector& connector)
    : TAbstractThread(reporter, priority, lists),
      FGlobals(Globals()),
      FImportIntoRS(importIntoRS),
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
        AddMessage(std::string("Import Method: ") +
                   (FGlobals.ImportMethod == TImportMethod::AsXMLText ? "As XML Text" : "As Items"));
        PrepareDestination();
        // With every guide refused this only lists them for the report.
        if (!Stopped() && Staging())
            CommitAllFiles();
        else if (!Stopped())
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
        report.Outcome = RunError().Failed() ? ResultText() : Terminated() ? "Cancelled" : "Success";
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
    FRefused.assign(FFileNames.size(), false);
    FRefusalReasons.assign(FFileNames.size(), "");
    if (FImportIntoRS) {
        FEPGParse.CharSet = 255;
        // Nothing the service says changes what is staged, so it is asked only once a guide has passed.
        if (Staging()) {
            StageAllFiles();
            if (Stopped() || AllGuidesRefused())
                return;
        }
        FRecordingService->OpenImportSession();
        FRecordingService->PrepareImport(FGlobals.DeleteOldEPG, FSilentRun);
        CreateDelivery();
        return;
    }
    if (!Staging()) {
        PrepareDVBViewer(true);
        CreateDelivery();
        return;
    }
    // The character set and the validated pairings shape what is staged, so DVBViewer is prepared first; its lines
    // follow the check's lines, as the check judges before the old EPG is replaced.
    std::vector<std::string>* const previous = CaptureLines(&FDestinationLines);
    try {
        PrepareDVBViewer(false);
        CaptureLines(previous);
        if (!Stopped())
            StageAllFiles();
    } catch (...) {
        CaptureLines(previous);
        ReleaseLines(FDestinationLines);
        throw;
    }
    if (!Stopped() && !AllGuidesRefused() && (FGlobals.DeleteOldEPG || !FSilentRun)) {
        std::vector<std::string> after(FDestinationLines.begin() + static_cast<std::ptrdiff_t>(FDeleteLineAt),
                                       FDestinationLines.end());
        FDestinationLines.resize(FDeleteLineAt);
        ReleaseLines(FDestinationLines);
        DeleteOldDVBViewerEPG();
        FDestinationLines = std::move(after);
    }
    ReleaseLines(FDestinationLines);
    if (!Stopped() && !AllGuidesRefused())
        CreateDelivery();
}

void TImportEPGThread::PrepareDVBViewer(bool deleteNow)
{
    FLink.CreateDVBViewerLink();
    if (Stopped())
        return;
    FLink.ConnectDVBViewer();
    const std::string version = FLink.VersionText();
    AddMessage("DVBViewer v. " + version);
    FEPGParse.CharSet = IsNewerVersion(version, "4.2.1.0") ? 255 : 1;
    AddMessage("Charset = " + std::to_string(FEPGParse.CharSet));
    FDeleteLineAt = FDestinationLines.size();
    if (deleteNow && !Stopped() && (FGlobals.DeleteOldEPG || !FSilentRun))
        DeleteOldDVBViewerEPG();
    if (!Stopped()) {
        FLink.ReadDVBViewerChannels(
            FLists.DVBVChannels, [this](const std::string& line) { AddMessage(line); },
            [this] { return Terminated(); });
        if (!Stopped())
            ValidatePairings(FLists.Pairs, FLists.DVBVChannels, PairingLink());
    }
}

void TImportEPGThread::DeleteOldDVBViewerEPG()
{
    // Deleting clears every channel, so one refused guide keeps the old EPG of all.
    if (FRefusals.empty()) {
        FLink.DVBViewer().SendCommand(cmdDeleteEPG);
        AddMessage("Old EPG deleted");
    } else {
        AddMessage("Old EPG kept: a guide was refused");
    }
}

void TImportEPGThread::CreateDelivery()
{
    if (FImportIntoRS || FGlobals.ImportMethod == TImportMethod::AsXMLText) {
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

void TImportEPGThread::HandOverStaged(std::string_view staged)
{
    if (FXMLHandOver) {
        std::string document(staged);
        FXMLHandOver(document);
    } else if (FImportIntoRS) {
        FRecordingService->PostEPGChunk(staged);
    } else {
        FUtf16.resize(staged.size() / 2);
        std::memcpy(FUtf16.data(), staged.data(), FUtf16.size() * 2);
        ImportUtf16IntoDVBViewer(FUtf16);
    }
}

void TImportEPGThread::ImportIntoDVBViewer(std::string& document)
{
    ImportUtf16IntoDVBViewer(Utf8ToUtf16(document));
}

void TImportEPGThread::ImportUtf16IntoDVBViewer(std::u16string_view document)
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
        viewer2->EPGManager2().ImportEPG(document);
    } catch (const std::exception& failure) {
        RunError().Set(TRunError::ImportEPGCallFailed);
        ReportException(failure);
        throw OrvexException(RunErrorMessage(TRunError::ImportEPGCallFailed));
    }
}

void TImportEPGThread::StageAllFiles()
{
    FHistory = TImportHistory::Load(FDataFolder + ImportHistoryFileName);
    for (const TImportHistory::TUnreadableLine& line : FHistory.UnreadableLines())
        AddMessage(std::string(ImportHistoryFileName) + " line " + std::to_string(line.Number) +
                   " cannot be read and is skipped: " + PeerTextForLog(line.Text, 200));
    PlanReading(true);
    AddMessage(kTildeLine);
    AddMessage("Checking the guides before the old EPG is replaced");
    FSpool = std::make_unique<TStagingSpool>(FDataFolder, kStagingMemory);
    FSections.assign(FFileNames.size(), 0);
    FFileLines.assign(FFileNames.size(), {});
    m_noHitsFiles.assign(FFileNames.size(), std::nullopt);
    FHandler.SetReport(FReportFile.empty() ? nullptr : &FReport);
    if (FImportIntoRS || FGlobals.ImportMethod == TImportMethod::AsXMLText) {
        // The documents are formatted while the files are read, on the thread that has time to spare then, and
        // staged in the form the hand-over takes.
        const bool utf16 = !FXMLHandOver && !FImportIntoRS;
        FDelivery = std::make_unique<TXMLDelivery>(
            FImportIntoRS, FGlobals.XMLChunkSize, 0, [this, utf16](std::string& document) {
                const auto entries = static_cast<std::uint64_t>(FDelivery->ItemsBuffered());
                if (!utf16) {
                    FSpool->AddDocument(document, entries);
                    return;
                }
                Utf8ToUtf16(document, FUtf16);
                FSpool->AddDocument(std::string_view(reinterpret_cast<const char*>(FUtf16.data()), FUtf16.size() * 2),
                                    entries);
            });
    } else {
        FDelivery = std::make_unique<TSpoolDelivery>(*FSpool, FGlobals.ChunkSize);
    }
    for (std::size_t i = 0; i < FFileNames.size() && !Stopped(); ++i)
        StageFile(i);
    FDelivery.reset();
    if (AllGuidesRefused())
        AddMessage("Old EPG kept: every guide was refused");
}

void TImportEPGThread::StageFile(std::size_t fileIndex)
{
    const std::string& fileName = FFileNames[fileIndex];
    const std::optional<LastImport> last = FHistory.Last(fileName);
    StagedCounts staged;
    TGuideVerdict verdict;
    if (!platform::FileExists(fileName)) {
        FReport.BeginJob(fileName);
        verdict = {true, "file not found"};
        DeferError(TRunError::FileNotFound);
    } else {
        FSections[fileIndex] = FSpool->BeginSection();
        std::vector<std::string>* const previous = CaptureLines(&FFileLines[fileIndex]);
        FStagingNow = true;
        const TImportCounters before = FCounters;
        const std::uint64_t uncalculatedBefore = m_stopsNotCalculated;
        bool read = false;
        try {
            read = ImportFile(fileName, fileIndex);
        } catch (...) {
            FStagingNow = false;
            CaptureLines(previous);
            ReleaseLines(FFileLines[fileIndex]);
            throw;
        }
        FStagingNow = false;
        CaptureLines(previous);
        if (read) {
            // The paired count is taken before the daily windows, as older versions stored it.
            staged = {FSpool->Entries(FSections[fileIndex]), FCounters.stPairedCount - before.stPairedCount,
                      FCounters.stMissingOrInvalidStartTimes - before.stMissingOrInvalidStartTimes,
                      FCounters.stMissingOrInvalidStopTimes - before.stMissingOrInvalidStopTimes +
                          (m_stopsNotCalculated - uncalculatedBefore)};
            verdict = JudgeGuide(staged, last, FGlobals.GuideGuardPercent);
        } else {
            verdict = {true, "not a legal XML file"};
        }
    }
    if (verdict.Refused) {
        FRefused[fileIndex] = true;
        FRefusalReasons[fileIndex] = verdict.Reason;
        FRefusals.push_back(fileName + " (" + verdict.Reason + ")");
        FFileLines[fileIndex].clear();
        FReport.Refused(verdict.Reason);
        AddMessage("Guide refused: " + FRefusals.back());
    } else {
        AddMessage(fileName + ": " + std::to_string(ComparableCount(staged, last)) + " paired programmes" +
                   (last ? ", the last import delivered " + std::to_string(last->Count) : ""));
    }
}

void TImportEPGThread::SetStagingFaultHandlers(TAbstractSaxXMLDocument& reader)
{
    if (!FStagingNow)
        return;
    reader.OnWarning = reader.OnError =
        reader.OnFatalError = [this](std::int64_t line, std::int64_t col, const std::string& message) {
            std::vector<std::string>* const kept = CaptureLines(nullptr);
            LogParseFault(line, col, message);
            CaptureLines(kept);
            throw EUnreadable();
        };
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
    PlanReading(true);
    FHandler.SetReport(FReportFile.empty() ? nullptr : &FReport);
    for (std::size_t i = 0; i < FFileNames.size(); ++i) {
        ImportFile(FFileNames[i], i);
        if (Stopped())
            break;
    }
    ShowProgress(FCounters.stNodeCount);
}

void TImportEPGThread::CommitAllFiles()
{
    if (!FSpool)
        return;
    for (std::size_t i = 0; i < FFileNames.size() && !Stopped(); ++i) {
        if (FRefused[i])
            continue;
        ReleaseLines(FFileLines[i]);
        try {
            FDelivery->BeginChunk();
            FSpool->Replay(
                FSections[i], [this](const TEPGEntry& entry) { FDelivery->AddStaged(entry); },
                [this] {
                    if (Terminated())
                        throw EAbort("Process aborted");
                    FDelivery->FlushChunk();
                },
                [this](std::string_view staged) {
                    if (Terminated())
                        throw EAbort("Process aborted");
                    HandOverStaged(staged);
                    FDelivery->StagedChunkHandedOver();
                });
        } catch (...) {
            RunError().SetIfNone(TRunError::UnknownImport);
            FDelivery->ReleaseChunk();
            throw;
        }
        FDelivery->ReleaseChunk();
        FDeliveredPerFile.emplace_back(FFileNames[i], FSpool->Entries(FSections[i]));
        if (m_noHitsFiles[i])
            writeNoHitsFile(FDataFolder, *m_noHitsFiles[i]);
    }
    FSpool.reset();
    ShowProgress(FCounters.stNodeCount);
}

bool TImportEPGThread::ImportFile(const std::string& fileName, std::size_t fileIndex)
{
    AddMessage(kTildeLine);
    AddMessage("Processing: " + fileName);
    FReport.BeginJob(fileName);
    if (!platform::FileExists(fileName)) {
        RunError().Set(TRunError::FileNotFound);
        return false;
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
        SetStagingFaultHandlers(reader);
        reader.OnParseStartElement = [this](TAbstractSaxXMLDocument&, std::string_view name,
                                            const TSaxAttributes& attributes) {
            FHandler.StartElement(name, attributes);
        };
        reader.OnParseText = [this](TAbstractSaxXMLDocument&, std::string_view text) { FHandler.Text(text); };
        reader.OnParseEndElement = [this](TAbstractSaxXMLDocument&, std::string_view) { FHandler.EndElement(); };
        // The streaming engines parse on a thread of their own while this one formats and delivers; the DOM
        // engine has read the whole file before its first event, so it gains nothing from that.
        if (job.XMLTVEngine != TXMLTVEngine::xeIE)
            FXMLTVSaxReader = std::make_unique<TThreadedReader>(std::move(FXMLTVSaxReader));
        FHandler.BeginFile(job, FAllStartTimes.get(), *FDelivery);
        try {
            FEPGParse.InitializeForNewFile(job);
        } catch (const EMissingFile&) {
            RunError().Set(TRunError::FileNotFound);
            throw;
        }
        FXMLTVSaxReader->parseXML();
        FDelivery->FlushChunk();
        const auto addMessage = [this](const std::string& line) { AddMessage(line); };
        // A staged file may yet be refused, and a refused file must not replace the list of the last import.
        if (FStagingNow)
            m_noHitsFiles[fileIndex] = logGenreMisses(FEPGParse.Category, addMessage);
        else
            ReportGenreMisses(FEPGParse.Category, FDataFolder, addMessage);
        FReport.EndJob(FEPGParse.Category.SearchETSI,
                       {FEPGParse.Category.NoHits.begin(), FEPGParse.Category.NoHits.end()});
        if (!FReportFile.empty()) {
            if (!m_languageFilesFound) {
                m_languageFiles = findLanguageFiles(m_languageFolder);
                m_languageFilesFound = true;
            }
            FReport.SetLanguageHint(
                formatLanguageHint(FReport.JobLanguages(), job.FormatLanguageFile, m_languageFiles));
        }
        AddMessage(kTildeLine);
    } catch (const EUnreadable&) {
        cleanUp();
        DeferError(TRunError::IllegalXML);
        return false;
    } catch (const EStagingFailure&) {
        RunError().SetIfNone(TRunError::UnknownImport);
        cleanUp();
        throw;
    } catch (const OrvexException& failure) {
        // The DOM engine refuses a malformed file by this exception rather than by its fault handler.
        if (!FStagingNow || RunError().Failed()) {
            RunError().SetIfNone(TRunError::UnknownImport);
            cleanUp();
            throw;
        }
        std::vector<std::string>* const kept = CaptureLines(nullptr);
        AddMessage(failure.what());
        CaptureLines(kept);
        cleanUp();
        DeferError(TRunError::UnknownImport);
        return false;
    } catch (...) {
        RunError().SetIfNone(TRunError::UnknownImport);
        cleanUp();
        throw;
    }
    cleanUp();
    return true;
}

void TImportEPGThread::ReadStartTimes(const TJobSettings& job, const std::string& fileName)
{
    FAllStartTimes = std::make_unique<TAllStartTimes>();
    stRead = stPaired = stChannel = stIllegal = 0;
    AddMessage("Reading start times for paired channels in:");
    AddMessage(fileName);
    TAbstractSaxXMLDocument& reader = CreateReader(job, fileName);
    SetStagingFaultHandlers(reader);
    ReadProgrammeElements(reader, [&](const TSaxAttributes& attributes) {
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
    m_stopsNotCalculated += FCounters.stIgnored;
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
