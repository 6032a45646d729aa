#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Globals.h"
#include "core/RunError.h"
#include "dvbviewer/DVBViewerLink.h"
#include "format/EPGParse.h"
#include "import/AbstractThread.h"
#include "import/EPGDelivery.h"
#include "import/ProgrammeHandler.h"

namespace orvex {

class TAllStartTimes;
class TRecordingServiceClient;

// The import run: loads the pairings, prepares DVBViewer or the Recording Service, reads every job file, formats
// the programmes of paired channels and delivers them in chunks. Its outcome is RunErrorCode; every line goes to
// the LOG (silent runs) or the progress window. The settings and folders are taken when the run is created.
class TImportEPGThread : public TAbstractThread {
public:
    TImportEPGThread(IProgressReporter& reporter, int priority, IDVBViewerConnector& connector = DVBViewerConnector());
    ~TImportEPGThread() override;

    // Replaces the hand-over of XML chunks (benchmarks: a sink that only counts bytes).
    void SetXMLHandOver(TXMLDelivery::THandOver handOver) { FXMLHandOver = std::move(handOver); }

protected:
    void Execute() override;

private:
    void PrepareDestination();
    void CreateDelivery();
    void ImportAllFiles();
    void ImportFile(const std::string& fileName, std::size_t fileIndex);
    void ReadStartTimes(const TJobSettings& job, const std::string& fileName);
    void ReportStopTimeStatistics();
    void ReportImportStatistics();
    void ImportIntoDVBViewer(std::string& document);
    bool Stopped() const { return RunErrorCode != 0 || Terminated(); }

    TGlobals FGlobals;
    bool FImportIntoRS;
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
    std::uint64_t stRead = 0, stPaired = 0, stIllegal = 0, stChannel = 0;
};

} // namespace orvex
