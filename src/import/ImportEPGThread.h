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

class AllStartTimes;
class RecordingServiceClient;
class StagingSpool;

// The import run: loads the pairings, prepares DVBViewer or the Recording Service, reads every job file, formats
// the programmes of paired channels and delivers them in chunks. Its outcome is its result code; every line goes to
// its reporter. The settings and folders are taken when the run is created; the pairings are loaded into
// lists.Pairs and DVBViewer's channels into lists.DVBVChannels, which the creator empties before the start.
class ImportEPGThread : public AbstractThread {
public:
    // importIntoRS: the target the creator resolved (ResolveImportTarget), the Recording Service or DVBViewer.
    ImportEPGThread(IProgressReporter& reporter, int priority, ChannelLists& lists, bool importIntoRS,
                    IDVBViewerConnector& connector = dvbViewerConnector());
    ~ImportEPGThread() override;

    // A scheduled run clears the old EPG only when DeleteOldEPG is set; an interactive one always does.
    void setSilentRun(bool silent) { m_silentRun = silent; }

    // Replaces the hand-over of XML chunks (benchmarks: a sink that only counts bytes).
    void setXMLHandOver(XMLDelivery::HandOver handOver) { m_xmlHandOver = std::move(handOver); }

    // The files refused before the import, each with its reason and counts; read once the run has ended.
    const std::vector<std::string>& refusals() const { return m_refusals; }

    // Where the run writes its HTML report (default: ImportReport.html in the data folder); empty: no report.
    void setReportFile(std::string fileName) { m_reportFile = std::move(fileName); }

protected:
    void execute() override;

private:
    // With the guide check on, every file is staged and judged before anything is deleted; with it off, the
    // programmes go to the destination while the files are read.
    bool staging() const { return m_globals.guideGuardPercent > 0; }
    void prepareDestination();
    // DVBViewer's link, version, character set, channels and pairing validation. Deletes the old EPG when
    // deleteNow; otherwise remembers where the delete line belongs among the lines.
    void prepareDVBViewer(bool deleteNow);
    void deleteOldDVBViewerEPG();
    // Reads every job file once into the staging spool and judges it; refused files are listed with their reason.
    void stageAllFiles();
    void stageFile(std::size_t fileIndex);
    bool allGuidesRefused() const;
    // The code of the first missing or unreadable file, set once the other files are in.
    void deferError(RunError code);
    void saveImportHistory();
    void createDelivery();
    void importAllFiles();
    // Hands the staged programmes of every file that passed over to the destination.
    void commitAllFiles();
    // Reads one file and delivers its programmes to m_delivery. When staging, a reader error refuses the file alone:
    // false, with the fault logged among the check's lines.
    bool importFile(const std::string& fileName, std::size_t fileIndex);
    void readStartTimes(const JobSettings& job, const std::string& fileName);
    // While staging, a reader fault is logged in the check's lines and raises EUnreadable.
    void setStagingFaultHandlers(AbstractSaxXMLDocument& reader);
    // Reads the whole file through reader (the run's current reader) and hands the attributes of every programme
    // element to onProgramme; the reader is released once it has read the file to its end.
    void readProgrammeElements(AbstractSaxXMLDocument& reader, XMLTVEngine engine,
                               const std::function<void(const SaxAttributes&)>& onProgramme);
    // Reads the file through the run's current reader, whose handlers are set; engine is the reader's.
    void parseCurrentReader(XMLTVEngine engine);
    void reportStopTimeStatistics();
    void reportImportStatistics();
    void importIntoDVBViewer(std::string& document);
    // document: UTF-16 little-endian bytes.
    void importUtf16IntoDVBViewer(std::string_view document);
    // Hands a chunk staged as a whole document (in the form the destination takes) to the destination.
    void handOverStaged(std::string_view staged);
    void writeReport();
    bool stopped() const { return runError().failed() || terminated(); }

    Globals m_globals;
    bool m_importIntoRS;
    bool m_silentRun = false;
    std::string m_dataFolder;
    IDVBViewerConnector& m_connector;
    DVBViewerLink m_link;
    std::unique_ptr<RecordingServiceClient> m_recordingService;
    EPGParse m_epgParse;
    ImportCounters m_counters;
    ProgrammeHandler m_handler;
    std::unique_ptr<EPGDelivery> m_delivery;
    std::unique_ptr<AllStartTimes> m_allStartTimes;
    XMLDelivery::HandOver m_xmlHandOver;
    std::string m_reportFile = m_dataFolder + "ImportReport.html";
    ImportReportCollector m_report;
    // The language files, found at the first job the report covers, for its hint on the format language.
    std::string m_languageFolder = folders().m_languageFolder;
    std::vector<LanguageFile> m_languageFiles;
    bool m_languageFilesFound = false;
    std::uint64_t m_stRead = 0, m_stPaired = 0, m_stIllegal = 0, m_stChannel = 0;
    // The run's programmes whose stop could not be calculated; stIgnored itself starts again with every file.
    std::uint64_t m_stopsNotCalculated = 0;
    ImportHistory m_history;
    std::vector<bool> m_refused;
    std::vector<std::string> m_refusalReasons;
    std::vector<std::string> m_refusals;
    RunError m_deferredError = RunError::None;
    std::vector<std::pair<std::string, std::uint64_t>> m_deliveredPerFile;
    bool m_stagingNow = false;
    std::unique_ptr<StagingSpool> m_spool;
    // DVBViewer's documents in UTF-16, converted in this buffer.
    std::u16string m_utf16;
    std::vector<std::size_t> m_sections;
    // The lines of each staged file, reported when the file is handed over.
    std::vector<std::vector<std::string>> m_fileLines;
    // What each staged file's no-hits list is to write, once the file has been handed over.
    std::vector<std::optional<std::string>> m_noHitsFiles;
    // DVBViewer's preparation lines, reported after the check's lines; the delete line goes at m_deleteLineAt.
    std::vector<std::string> m_destinationLines;
    std::size_t m_deleteLineAt = 0;
};

} // namespace orvex
