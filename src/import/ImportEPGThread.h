#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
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

// The import run: loads the pairings, prepares DVBViewer or the Recording Service, reads every job file, formats
// the programmes of paired channels and delivers them in chunks. Its outcome is its result code; every line goes to
// its reporter. The settings and folders are taken when the run is created; the pairings are loaded into
// lists.Pairs and DVBViewer's channels into lists.DVBVChannels, which the creator empties before the start.
class TImportEPGThread : public TAbstractThread {
public:
    TImportEPGThread(IProgressReporter& reporter, int priority, TChannelLists& lists,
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
    void PrepareDestination();
    // Reads every job file before anything is deleted and refuses those with too few paired programmes. A reader
    // error here ends the run with the old EPG untouched.
    void CheckGuides();
    // The programmes the import would deliver (one per pair); nothing when the file has a reader error.
    std::optional<std::uint64_t> CountPairedProgrammes(const TJobSettings& job, const std::string& fileName);
    bool AllGuidesRefused() const;
    // The code of the first missing or unreadable file, set once the other files are in.
    void DeferError(TRunError code);
    void SaveImportHistory();
    void CreateDelivery();
    void ImportAllFiles();
    void ImportFile(const std::string& fileName, std::size_t fileIndex);
    void ReadStartTimes(const TJobSettings& job, const std::string& fileName);
    // Reads the whole file through reader (the run's current reader) and hands the attributes of every programme
    // element to onProgramme; the reader is released once it has read the file to its end.
    void ReadProgrammeElements(TAbstractSaxXMLDocument& reader,
                               const std::function<void(const TSaxAttributes&)>& onProgramme);
    void ReportStopTimeStatistics();
    void ReportImportStatistics();
    void ImportIntoDVBViewer(std::string& document);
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
    std::uint64_t stRead = 0, stPaired = 0, stIllegal = 0, stChannel = 0;
    TImportHistory FHistory;
    std::vector<bool> FRefused;
    std::vector<std::string> FRefusalReasons;
    std::vector<std::string> FRefusals;
    TRunError FDeferredError = TRunError::None;
    std::vector<std::pair<std::string, std::uint64_t>> FDeliveredPerFile;
};

} // namespace orvex
