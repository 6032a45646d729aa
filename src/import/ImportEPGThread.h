#pragma once

#include "core/Folders.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Globals.h"
#include "dvbviewer/DVBViewerLink.h"
#include "format/EPGParse.h"
#include "import/AbstractThread.h"
#include "import/EPGDelivery.h"
#include "import/GuideGuard.h"
#include "import/ImportReport.h"
#include "import/ProgrammeHandler.h"

namespace orvex {

class TAllStartTimes;
class TRecordingServiceClient;
class TStagingSpool;

// The import run: loads the pairings, prepares DVBViewer or the Recording Service, reads every job file, formats
// the programmes of paired channels and delivers them in chunks. Its outcome is its result code; every line goes to
// its reporter. The settings and folders are taken when the run is created; the pairings are loaded into
// lists.Pairs and DVBViewer's channels into lists.DVBVChannels, which the creator empties before the start.
class TImportEPGThread : public TAbstractThread {
public:
    // importIntoRS: the target the creator resolved (ResolveImportTarget), the Recording Service or DVBViewer.
    TImportEPGThread(IProgressReporter& reporter, int priority, TChannelLists& lists, bool importIntoRS,
                     IDVBViewerConnector& connector = DVBViewerConnector());
    ~TImportEPGThread() override;

    // A scheduled run clears the old EPG only when DeleteOldEPG is set; an interactive one always does.
    void SetSilentRun(bool silent) { FSilentRun = silent; }

    // Replaces the hand-over of XML chunks (benchmarks: a sink that only counts bytes).
    void SetXMLHandOver(TXMLDelivery::THandOver handOver) { FXMLHandOver = std::move(handOver); }

    // The files refused before the import, each with its reason and counts; read once the run has ended.
    const std::vector<std::string>& Refusals() const { return FRefusals; }

    // Where the run writes its HTML report (default: ImportReport.html in the data folder); empty: no report.
    void SetReportFile(std::string fileName) { FReportFile = std::move(fileName); }

protected:
    void Execute() override;

private:
    // With the guide check on, every file is staged and judged before anything is deleted; with it off, the
    // programmes go to the destination while the files are read.
    bool Staging() const { return FGlobals.GuideGuardPercent > 0; }
    void PrepareDestination();
    // DVBViewer's link, version, character set, channels and pairing validation. Deletes the old EPG when
    // deleteNow; otherwise remembers where the delete line belongs among the lines.
    void PrepareDVBViewer(bool deleteNow);
    void DeleteOldDVBViewerEPG();
    // Reads every job file once into the staging spool and judges it; refused files are listed with their reason.
    void StageAllFiles();
    void StageFile(std::size_t fileIndex);
    bool AllGuidesRefused() const;
    // The code of the first missing or unreadable file, set once the other files are in.
    void DeferError(TRunError code);
    void SaveImportHistory();
    void CreateDelivery();
    void ImportAllFiles();
    // Hands the staged programmes of every file that passed over to the destination.
    void CommitAllFiles();
    // Reads one file and delivers its programmes to FDelivery. When staging, a reader error refuses the file alone:
    // false, with the fault logged among the check's lines.
    bool ImportFile(const std::string& fileName, std::size_t fileIndex);
    void ReadStartTimes(const TJobSettings& job, const std::string& fileName);
    // While staging, a reader fault is logged in the check's lines and raises EUnreadable.
    void SetStagingFaultHandlers(TAbstractSaxXMLDocument& reader);
    // Reads the whole file through reader (the run's current reader) and hands the attributes of every programme
    // element to onProgramme; the reader is released once it has read the file to its end.
    void ReadProgrammeElements(TAbstractSaxXMLDocument& reader,
                               const std::function<void(const TSaxAttributes&)>& onProgramme);
    void ReportStopTimeStatistics();
    void ReportImportStatistics();
    void ImportIntoDVBViewer(std::string& document);
    void ImportUtf16IntoDVBViewer(std::u16string_view document);
    // Hands a chunk staged as a whole document (in the form the destination takes) to the destination.
    void HandOverStaged(std::string_view staged);
    void WriteReport();
    bool Stopped() const { return RunError().Failed() || Terminated(); }

    TGlobals FGlobals;
    bool FImportIntoRS;
    bool FSilentRun = false;
    std::string FDataFolder;
    IDVBViewerConnector& FConnector;
    TDVBViewerLink FLink;
    std::unique_ptr<TRecordingServiceClient> FRecordingService;
    TEPGParse FEPGParse;
    TImportCounters FCounters;
    TProgrammeHandler FHandler;
    std::unique_ptr<TEPGDelivery> FDelivery;
    std::unique_ptr<TAllStartTimes> FAllStartTimes;
    TXMLDelivery::THandOver FXMLHandOver;
    std::string FReportFile = FDataFolder + "ImportReport.html";
    TImportReportCollector FReport;
    // The language files, found at the first job the report covers, for its hint on the format language.
    std::string m_languageFolder = Folders().LanguageFolder;
    std::vector<LanguageFile> m_languageFiles;
    bool m_languageFilesFound = false;
    std::uint64_t stRead = 0, stPaired = 0, stIllegal = 0, stChannel = 0;
    // The run's programmes whose stop could not be calculated; stIgnored itself starts again with every file.
    std::uint64_t m_stopsNotCalculated = 0;
    TImportHistory FHistory;
    std::vector<bool> FRefused;
    std::vector<std::string> FRefusalReasons;
    std::vector<std::string> FRefusals;
    TRunError FDeferredError = TRunError::None;
    std::vector<std::pair<std::string, std::uint64_t>> FDeliveredPerFile;
    bool FStagingNow = false;
    std::unique_ptr<TStagingSpool> FSpool;
    // DVBViewer's documents in UTF-16, staged and handed over through this buffer.
    std::u16string FUtf16;
    std::vector<std::size_t> FSections;
    // The lines of each staged file, reported when the file is handed over.
    std::vector<std::vector<std::string>> FFileLines;
    // What each staged file's no-hits list is to write, once the file has been handed over.
    std::vector<std::optional<std::string>> m_noHitsFiles;
    // DVBViewer's preparation lines, reported after the check's lines; the delete line goes at FDeleteLineAt.
    std::vector<std::string> FDestinationLines;
    std::size_t FDeleteLineAt = 0;
};

} // namespace orvex
