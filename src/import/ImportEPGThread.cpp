/*
 * Runs one import of XMLTV guides into DVBViewer or the Recording Service, from connecting to the
 * final report. Either each file is parsed and delivered in one pass, or all files are first
 * staged in a spool and judged, and only the accepted ones are replayed to the destination. Both
 * ways go through importFile; what differs is the object behind m_delivery and the m_stagingNow
 * flag. Vectors such as m_refused, m_sections and m_fileLines run parallel to m_fileNames and
 * share its index. Faults that concern a single guide are deferred so that the others still go in,
 * while other failures set the run's error code and unwind to execute.
 */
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
#include "import/ThreadedXMLDelivery.h"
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

// The handler and the Recording Service client get callbacks that capture this, so they can poll
// for cancellation and report back but must not be used beyond the life of this object.
ImportEPGThread::ImportEPGThread(IProgressReporter& reporter, int priority, ChannelLists& lists, bool importIntoRS,
                                 IDVBViewerConnector& connector)
    : AbstractThread(reporter, priority, lists),
      m_globals(globals()),
      m_importIntoRS(importIntoRS),
      m_dataFolder(folders().m_dataFolder),
      m_connector(connector),
      m_link(runError(), connector),
      m_epgParse(folders().m_epgFormatsFolder, folders().m_languageFolder),
      m_handler(
          m_epgParse, m_counters, lists.m_pairs, [this] { return terminated(); },
          [this](std::uint64_t n) { showProgress(n); })
{
    m_report.setSpillFolder(m_dataFolder);
    if (m_importIntoRS)
        m_recordingService = std::make_unique<RecordingServiceClient>(
            recordingServiceSettingsFromGlobals(), runError(), [this](const std::string& line) { addMessage(line); },
            [this] { return terminated(); });
}

ImportEPGThread::~ImportEPGThread()
{
    // Waits here, before the members are destroyed, because execute uses them on the worker thread
    // until it returns.
    waitFor();
}

// The order matters: prepareDestination also does the staging and judging, so by the time the
// files are committed or imported the refusals are known. Error codes are mostly set with
// setIfNone, which lets the first cause stand as the outcome of the run.
void ImportEPGThread::execute()
{
    try {
        addMessage(std::string("Orvex Version: ") + OrvexVersion);
        addMessage("IMPORT LOG");
        if (m_globals.reportMemoryLeaksOnShutdown)
            addMessage("ReportMemoryLeaksOnShutdown=1");
        addMessage(std::string("DESTINATION: ") + (m_importIntoRS ? "Recording Service" : "DVBViewer"));
        addMessage(std::string("Import Method: ") +
                   (m_globals.importMethod == ImportMethod::AsXMLText ? "As XML Text" : "As Items"));
        prepareDestination();
        // With every guide refused this only lists them for the report.
        if (!stopped() && staging())
            commitAllFiles();
        else if (!stopped())
            importAllFiles();
        // A missing or unreadable file fails the run as it always did, after the other files went in.
        if (m_deferredError != RunError::None)
            runError().setIfNone(m_deferredError);
        // Skipped when nothing was delivered, so the service's clients are not told to update and
        // the stored import counts stay as they were.
        if (!stopped() && !allGuidesRefused()) {
            if (m_recordingService) {
                m_recordingService->updateClientsEPG();
                m_recordingService->callAutoTimer();
            }
            reportImportStatistics();
            saveImportHistory();
        }
        // Set last: a refusal must not stop the import of the other jobs' files.
        if (!m_refusals.empty())
            runError().setIfNone(RunError::GuideRefused);
    } catch (const std::exception& failure) {
        // Code that throws after setting a specific error keeps that error; the general one is
        // only for exceptions nobody classified.
        runError().setIfNone(RunError::UnknownImport);
        reportException(failure);
    }
    // Outside the try block, so a failed run gets its report too, and after the last error code is
    // set, because the report's outcome is read from runError.
    writeReport();
    m_link.disconnectDVBViewer();
}

void ImportEPGThread::writeReport()
{
    if (m_reportFile.empty())
        return;
    // Has its own try block, as execute calls this outside its own. A report that cannot be
    // written costs a log line and leaves the run's error code alone.
    try {
        ImportReport report = m_report.finish(m_lists.m_pairs, m_lists.m_dvbvChannels);
        report.destination = m_importIntoRS ? "Recording Service" : "DVBViewer";
        // An error takes precedence over a cancellation: a run that failed and was also cancelled
        // shows the error text.
        report.outcome = runError().failed() ? resultText() : terminated() ? "Cancelled" : "Success";
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char written[32];
        std::strftime(written, sizeof written, "%Y-%m-%d %H:%M", &local);
        report.writtenAt = written;
        std::string error;
        if (platform::writeFileAtomically(m_reportFile, importReportHtml(report), &error))
            addMessage(kImportReportLogText + m_reportFile);
        else
            addMessage("Import report not written: " + error);
    } catch (const std::exception& failure) {
        addMessage(std::string("Import report not written: ") + failure.what());
    }
}

// Makes the destination ready and, when staging, checks all guides before anything at the
// destination is replaced. On return m_delivery is set unless the run was stopped or all guides
// were refused.
void ImportEPGThread::prepareDestination()
{
    if (!loadPairings(pairingsFileName(), m_lists.m_pairs, pairingLink())) {
        runError().set(RunError::FileNotFound);
        return;
    }
    // Sized here for both ways of importing and filled with "not refused"; stageFile later marks
    // single entries by file index.
    m_refused.assign(m_fileNames.size(), false);
    m_refusalReasons.assign(m_fileNames.size(), "");
    if (m_importIntoRS) {
        m_epgParse.m_charSet = 255;
        // Nothing the service says changes what is staged, so it is asked only once a guide has passed.
        if (staging()) {
            stageAllFiles();
            if (stopped() || allGuidesRefused())
                return;
        }
        m_recordingService->openImportSession();
        m_recordingService->prepareImport(m_globals.deleteOldEPG, m_silentRun);
        createDelivery();
        return;
    }
    // Without staging there is no verdict to wait for, so the old EPG may be deleted as part of
    // the preparation.
    if (!staging()) {
        prepareDVBViewer(true);
        createDelivery();
        return;
    }
    // The character set and the validated pairings shape what is staged, so DVBViewer is prepared first; its lines
    // follow the check's lines, as the check judges before the old EPG is replaced.
    std::vector<std::string>* const previous = captureLines(&m_destinationLines);
    try {
        prepareDVBViewer(false);
        // Line capturing ends before the staging starts, so the lines of the check reach the log
        // while those of the preparation are still held back.
        captureLines(previous);
        if (!stopped())
            stageAllFiles();
    } catch (...) {
        // Restores the earlier capture target and hands on the held lines first, so the log still
        // shows what was done before the failure.
        captureLines(previous);
        releaseLines(m_destinationLines);
        throw;
    }
    if (!stopped() && !allGuidesRefused() && (m_globals.deleteOldEPG || !m_silentRun)) {
        // Puts the deletion message where it would stand without staging. If the version and
        // charset lines are the two held before the mark, m_deleteLineAt is 2: those two are
        // released, the deletion adds its own line, and the lines from index 2 on follow.
        std::vector<std::string> after(m_destinationLines.begin() + static_cast<std::ptrdiff_t>(m_deleteLineAt),
                                       m_destinationLines.end());
        m_destinationLines.resize(m_deleteLineAt);
        releaseLines(m_destinationLines);
        deleteOldDVBViewerEPG();
        m_destinationLines = std::move(after);
    }
    releaseLines(m_destinationLines);
    // stageAllFiles used m_delivery for the spool and cleared it, so the delivery to the real
    // destination is created only now.
    if (!stopped() && !allGuidesRefused())
        createDelivery();
}

// Needs this order: the version from the connection decides the character set, and the channel
// list must be read before the pairings can be validated against it. With deleteNow false only the
// place of the deletion message is remembered, and the caller deletes later.
void ImportEPGThread::prepareDVBViewer(bool deleteNow)
{
    m_link.createDVBViewerLink();
    if (stopped())
        return;
    m_link.connectDVBViewer();
    const std::string version = m_link.versionText();
    addMessage("DVBViewer v. " + version);
    m_epgParse.m_charSet = isNewerVersion(version, "4.2.1.0") ? 255 : 1;
    addMessage("Charset = " + std::to_string(m_epgParse.m_charSet));
    // Index into the held lines at which the deletion message belongs; prepareDestination splits
    // them there.
    m_deleteLineAt = m_destinationLines.size();
    if (deleteNow && !stopped() && (m_globals.deleteOldEPG || !m_silentRun))
        deleteOldDVBViewerEPG();
    if (!stopped()) {
        m_link.readDVBViewerChannels(
            m_lists.m_dvbvChannels, [this](const std::string& line) { addMessage(line); },
            [this] { return terminated(); });
        if (!stopped())
            validatePairings(m_lists.m_pairs, m_lists.m_dvbvChannels, pairingLink());
    }
}

void ImportEPGThread::deleteOldDVBViewerEPG()
{
    // Deleting clears every channel, so one refused guide keeps the old EPG of all.
    if (m_refusals.empty()) {
        m_link.dvbViewer().sendCommand(kCmdDeleteEPG);
        addMessage("Old EPG deleted");
    } else {
        addMessage("Old EPG kept: a guide was refused");
    }
}

// The Recording Service gets XML whatever import method is set; the choice between XML text and
// single items applies to DVBViewer alone.
void ImportEPGThread::createDelivery()
{
    if (m_importIntoRS || m_globals.importMethod == ImportMethod::AsXMLText) {
        // A hand-over function that was set in m_xmlHandOver takes the place of both real
        // destinations.
        XMLDelivery::HandOver handOver = m_xmlHandOver;
        if (!handOver && m_importIntoRS)
            handOver = [this](std::string& document) { m_recordingService->postEPGChunk(document); };
        else if (!handOver)
            handOver = [this](std::string& document) { importIntoDVBViewer(document); };
        m_delivery = std::make_unique<XMLDelivery>(m_importIntoRS, m_globals.xmlChunkSize, m_globals.xmlChunkDelay,
                                                   std::move(handOver));
    } else {
        m_delivery =
            std::make_unique<ItemDelivery>(m_link.dvbViewer().epgManager(), m_globals.chunkSize, m_globals.chunkDelay,
                                           runError(), [this](const std::string& line) { addMessage(line); });
    }
}

// Picks the receiver by the same conditions stageAllFiles used to choose the encoding. The two
// must stay in step: UTF-16 bytes are staged only when neither m_xmlHandOver nor the Recording
// Service takes the document.
void ImportEPGThread::handOverStaged(std::string_view staged)
{
    if (m_xmlHandOver) {
        // The hand-over takes a modifiable string, while the staged bytes are only a view, so it
        // gets a copy.
        std::string document(staged);
        m_xmlHandOver(document);
    } else if (m_importIntoRS) {
        m_recordingService->postEPGChunk(staged);
    } else {
        // Staged as the bytes that go over the bus, so they go as they are.
        importUtf16IntoDVBViewer(staged);
    }
}

void ImportEPGThread::importIntoDVBViewer(std::string& document)
{
    utf8ToUtf16(document, m_utf16);
    // Storage for utf16leBytes; it is declared here so that it outlives the import call, as the
    // bytes passed on may lie in it.
    std::string swapped;
    importUtf16IntoDVBViewer(utf16leBytes(m_utf16, swapped));
}

void ImportEPGThread::importUtf16IntoDVBViewer(std::string_view document)
{
    // Every hand-over makes its own short connection, so a restarted DVBViewer is noticed.
    std::unique_ptr<IDVBViewer> viewer = connectRunningDVBViewer(m_connector);
    if (!viewer) {
        // A DVBViewer that announced its close is gone for that reason, which stays the run's outcome.
        if (runError().get() != RunError::DVBViewerClosed)
            runError().set(RunError::NoDVBViewerConnection);
        throw OrvexException(runErrorMessage(runError().get()));
    }
    // Sets the code before throwing, so the catch clauses further up, which use setIfNone, leave
    // the specific cause in place.
    const auto fail = [this](RunError code) {
        runError().set(code);
        throw OrvexException(runErrorMessage(code));
    };
    IDVBViewer2* viewer2 = viewer->queryDVBViewer2();
    if (!viewer2)
        fail(RunError::DVBViewerTooOld);
    // The running DVBViewer must come from the folder of the configured executable; otherwise the
    // guide would go into another installation.
    if (!sameFileName(viewer->osd().programFolder(), extractFilePath(m_globals.dvbViewerFileName)))
        fail(RunError::WrongDVBViewer);
    try {
        viewer2->epgManager2().importEPGUtf16le(document);
    } catch (const std::exception& failure) {
        // The original failure is logged here, then replaced by an OrvexException with the general
        // text for this error code.
        runError().set(RunError::ImportEPGCallFailed);
        reportException(failure);
        throw OrvexException(runErrorMessage(RunError::ImportEPGCallFailed));
    }
}

// Reads all guides into the spool and judges each against its last import. Nothing is sent to the
// destination here; commitAllFiles replays the accepted sections later. A cancellation or an error
// code ends the loop between files.
void ImportEPGThread::stageAllFiles()
{
    m_history = ImportHistory::load(m_dataFolder + kImportHistoryFileName);
    for (const ImportHistory::UnreadableLine& line : m_history.unreadableLines())
        addMessage(std::string(kImportHistoryFileName) + " line " + std::to_string(line.number) +
                   " cannot be read and is skipped: " + peerTextForLog(line.text, 200));
    planReading(true);
    addMessage(kTildeLine);
    addMessage("Checking the guides before the old EPG is replaced");
    m_spool = std::make_unique<StagingSpool>(m_dataFolder, kStagingMemory);
    // These vectors are sized before the loop because stageFile and importFile write to them by
    // file index.
    m_sections.assign(m_fileNames.size(), 0);
    m_fileLines.assign(m_fileNames.size(), {});
    m_noHitsFiles.assign(m_fileNames.size(), std::nullopt);
    m_handler.setReport(m_reportFile.empty() ? nullptr : &m_report);
    if (m_importIntoRS || m_globals.importMethod == ImportMethod::AsXMLText) {
        // The documents are built on a thread of their own while the files are read, and staged in the form the
        // hand-over takes.
        const bool utf16 = !m_xmlHandOver && !m_importIntoRS;
        // The function given here may run on the document thread. It therefore keeps its own
        // conversion buffer, wide, which is reused from document to document, instead of sharing
        // m_utf16 with importIntoDVBViewer.
        m_delivery = std::make_unique<ThreadedXMLDelivery>(
            m_importIntoRS, m_globals.xmlChunkSize,
            [this, utf16, wide = std::u16string()](std::string& document, std::uint64_t entries) mutable {
                if (!utf16) {
                    m_spool->addDocument(document, entries);
                    return;
                }
                utf8ToUtf16(document, wide);
                std::string swapped;
                m_spool->addDocument(utf16leBytes(wide, swapped), entries);
            });
    } else {
        m_delivery = std::make_unique<SpoolDelivery>(*m_spool, m_globals.chunkSize);
    }
    try {
        for (std::size_t i = 0; i < m_fileNames.size() && !stopped(); ++i)
            stageFile(i);
    } catch (...) {
        // The document thread must not outlive a failed staging, as it writes to the spool.
        m_delivery.reset();
        throw;
    }
    // Ends the staging delivery, and with it the document thread, before the spool is read back.
    m_delivery.reset();
    if (allGuidesRefused())
        addMessage("Old EPG kept: every guide was refused");
}

// Stages one file and turns the outcome into a verdict. A missing or unreadable file is refused
// without asking judgeGuide, and its error is deferred so the remaining files are still checked;
// exceptions that leave importFile end the whole staging.
void ImportEPGThread::stageFile(std::size_t fileIndex)
{
    const std::string& fileName = m_fileNames[fileIndex];
    const std::optional<LastImport> last = m_history.last(fileName);
    StagedCounts staged;
    GuideVerdict verdict;
    if (!platform::fileExists(fileName)) {
        m_report.beginJob(fileName);
        verdict = {true, "file not found"};
        deferError(RunError::FileNotFound);
    } else {
        m_sections[fileIndex] = m_spool->beginSection();
        // The file's lines are held back under its index: commitAllFiles releases them if the
        // guide is accepted, and they are dropped if it is refused.
        std::vector<std::string>* const previous = captureLines(&m_fileLines[fileIndex]);
        m_stagingNow = true;
        // The counters run on over all files, so a file's share is the difference: 500 paired
        // before and 740 after means 240 for this file.
        const ImportCounters before = m_counters;
        const std::uint64_t uncalculatedBefore = m_stopsNotCalculated;
        bool read = false;
        try {
            read = importFile(fileName, fileIndex);
        } catch (...) {
            // Flag and capture target are both reset before the exception goes on; otherwise later
            // messages would end up in this file's held lines.
            m_stagingNow = false;
            captureLines(previous);
            releaseLines(m_fileLines[fileIndex]);
            throw;
        }
        m_stagingNow = false;
        captureLines(previous);
        // The spool's entry count is complete here, because importFile calls finish on the
        // delivery before it returns true. Stop times that could not be calculated come from
        // m_stopsNotCalculated, as importFile has already set stIgnored back to zero.
        if (read) {
            // The paired count is taken before the daily windows, as older versions stored it.
            staged = {m_spool->entries(m_sections[fileIndex]), m_counters.stPairedCount - before.stPairedCount,
                      m_counters.stMissingOrInvalidStartTimes - before.stMissingOrInvalidStartTimes,
                      m_counters.stMissingOrInvalidStopTimes - before.stMissingOrInvalidStopTimes +
                          (m_stopsNotCalculated - uncalculatedBefore)};
            verdict = judgeGuide(staged, last, m_globals.guideGuardPercent);
        } else {
            verdict = {true, "not a legal XML file"};
        }
    }
    if (verdict.refused) {
        // The flag keeps commitAllFiles from replaying the section; the text in m_refusals makes
        // the run end with GuideRefused and keeps the old EPG from being deleted.
        m_refused[fileIndex] = true;
        m_refusalReasons[fileIndex] = verdict.reason;
        m_refusals.push_back(fileName + " (" + verdict.reason + ")");
        m_fileLines[fileIndex].clear();
        m_report.refused(verdict.reason);
        addMessage("Guide refused: " + m_refusals.back());
    } else {
        addMessage(fileName + ": " + std::to_string(comparableCount(staged, last)) + " paired programmes" +
                   (last ? ", the last import delivered " + std::to_string(last->count) : ""));
    }
}

// Must be called after the reader is created and before it parses. Outside staging it changes
// nothing and the reader keeps the handlers it has.
void ImportEPGThread::setStagingFaultHandlers(AbstractSaxXMLDocument& reader)
{
    if (!m_stagingNow)
        return;
    reader.m_onWarning = reader.m_onError =
        reader.m_onFatalError = [this](std::int64_t line, std::int64_t col, const std::string& message) {
            // Capturing is switched off for this message, because the held lines of a refused file
            // are thrown away and the reason would be lost with them.
            std::vector<std::string>* const kept = captureLines(nullptr);
            logParseFault(line, col, message);
            captureLines(kept);
            throw EUnreadable();
        };
}

// Runs the parse on the reader in m_xmltvSaxReader. Callers set their handlers on it beforehand;
// wrapping it moves the ownership, not the object, so their references stay valid meanwhile.
void ImportEPGThread::parseCurrentReader(XMLTVEngine engine)
{
    // The streaming engines parse on threads of their own while this one handles the events; the DOM engine has
    // read the whole file before its first event, so it gains nothing from that.
    if (engine != XMLTVEngine::IE)
        m_xmltvSaxReader = std::make_unique<ThreadedReader>(std::move(m_xmltvSaxReader));
    m_xmltvSaxReader->parseXML();
}

void ImportEPGThread::readProgrammeElements(AbstractSaxXMLDocument& reader, XMLTVEngine engine,
                                            const std::function<void(const SaxAttributes&)>& onProgramme)
{
    // The engine and the declaration are logged by the import pass of the same file, not again.
    reader.m_onParseProcessingInstruction = nullptr;
    // Starts at -1, so the root element is depth 0 and its direct children, the programmes, are
    // depth 1.
    int depth = -1;
    reader.m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name,
                                       const SaxAttributes& attributes) {
        if (++depth == 1 && name == "programme")
            onProgramme(attributes);
    };
    reader.m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view) {
        --depth;
        // Checked at each end tag, so a cancellation takes effect within the file instead of after
        // it.
        if (terminated())
            throw EAbort("Process aborted");
    };
    parseCurrentReader(engine);
    // Frees the reader of this pass; importFile creates a new one for the same file afterwards.
    m_xmltvSaxReader.reset();
}

// Remembers the first fault that concerns a single guide. execute passes it to runError only after
// the other files went in, as setting it at once would stop them.
void ImportEPGThread::deferError(RunError code)
{
    if (m_deferredError == RunError::None)
        m_deferredError = code;
}

// False as long as nothing was refused, so an empty file list or a run without staging does not
// count as all refused.
bool ImportEPGThread::allGuidesRefused() const
{
    return !m_refusals.empty() && m_refusals.size() == m_fileNames.size();
}

void ImportEPGThread::saveImportHistory()
{
    if (m_globals.guideGuardPercent <= 0)
        return;
    // Holds only files whose replay completed, so a refused guide keeps the count of its last
    // accepted import for the next comparison.
    for (const auto& [fileName, delivered] : m_deliveredPerFile)
        m_history.setDelivered(fileName, delivered);
    std::string error;
    if (!m_history.save(m_dataFolder + kImportHistoryFileName, &error))
        addMessage("The import counts could not be saved: " + error);
}

void ImportEPGThread::importAllFiles()
{
    planReading(true);
    m_handler.setReport(m_reportFile.empty() ? nullptr : &m_report);
    for (std::size_t i = 0; i < m_fileNames.size(); ++i) {
        importFile(m_fileNames[i], i);
        // Checked after each file, so an error or a cancellation keeps the next one from being
        // started.
        if (stopped())
            break;
    }
    showProgress(m_counters.stNodeCount);
}

void ImportEPGThread::commitAllFiles()
{
    if (!m_spool)
        return;
    for (std::size_t i = 0; i < m_fileNames.size() && !stopped(); ++i) {
        if (m_refused[i])
            continue;
        // Released before the replay, so the file's own lines come ahead of messages logged during
        // its delivery.
        releaseLines(m_fileLines[i]);
        try {
            m_delivery->beginChunk();
            // The three functions cover both staged forms: single entries go through addStaged and
            // are sent at each chunk end by flushChunk, while finished XML documents go to
            // handOverStaged as they are. Cancellation is checked before each sending, never in
            // the middle of one.
            m_spool->replay(
                m_sections[i], [this](const EPGEntry& entry) { m_delivery->addStaged(entry); },
                [this] {
                    if (terminated())
                        throw EAbort("Process aborted");
                    m_delivery->flushChunk();
                },
                [this](std::string_view staged) {
                    if (terminated())
                        throw EAbort("Process aborted");
                    handOverStaged(staged);
                    m_delivery->stagedChunkHandedOver();
                });
        } catch (...) {
            runError().setIfNone(RunError::UnknownImport);
            m_delivery->releaseChunk();
            throw;
        }
        m_delivery->releaseChunk();
        // Reached only when the whole section was replayed; a file that fails half-way leaves
        // neither a new count nor a new list of genre misses.
        m_deliveredPerFile.emplace_back(m_fileNames[i], m_spool->entries(m_sections[i]));
        if (m_noHitsFiles[i])
            writeNoHitsFile(m_dataFolder, *m_noHitsFiles[i]);
    }
    m_spool.reset();
    showProgress(m_counters.stNodeCount);
}

// Parses one file into the current m_delivery, for staging and for direct import alike. True means
// it was read to the end. False means that it is missing or, while staging, that it cannot be
// read, which stageFile turns into a refusal. Other failures set an error code and are thrown on.
bool ImportEPGThread::importFile(const std::string& fileName, std::size_t fileIndex)
{
    addMessage(kTildeLine);
    addMessage("Processing: " + fileName);
    m_report.beginJob(fileName);
    if (!platform::fileExists(fileName)) {
        runError().set(RunError::FileNotFound);
        return false;
    }
    const JobSettings& job = m_jobSettings[fileIndex];
    // Called once on each way out of the try block below, so no chunk, reader or start time list
    // is carried over into the next file.
    auto cleanUp = [&] {
        m_delivery->releaseChunk();
        m_xmltvSaxReader.reset();
        if (job.calculateMissingStopTimes) {
            m_allStartTimes.reset();
            reportStopTimeStatistics();
        }
    };
    try {
        // Missing stop times need the start times of the whole file, hence a complete first pass
        // before the import pass. Without this setting m_allStartTimes stays null and the handler
        // is given a null pointer.
        if (job.calculateMissingStopTimes)
            readStartTimes(job, fileName);
        m_delivery->beginChunk();
        AbstractSaxXMLDocument& reader = createReader(job, fileName);
        setStagingFaultHandlers(reader);
        reader.m_onParseStartElement = [this](AbstractSaxXMLDocument&, std::string_view name,
                                              const SaxAttributes& attributes) {
            m_handler.startElement(name, attributes);
        };
        reader.m_onParseText = [this](AbstractSaxXMLDocument&, std::string_view text) { m_handler.text(text); };
        reader.m_onParseEndElement = [this](AbstractSaxXMLDocument&, std::string_view) { m_handler.endElement(); };
        m_handler.beginFile(job, m_allStartTimes.get(), *m_delivery);
        try {
            m_epgParse.initializeForNewFile(job);
        } catch (const EMissingFile&) {
            // Set before the exception goes on: with an error code in place the clauses below
            // throw further instead of treating the guide as unreadable.
            runError().set(RunError::FileNotFound);
            throw;
        }
        parseCurrentReader(job.xmltvEngine);
        // Sends the last, partly filled chunk; finish then completes the delivery before the
        // results of the file are used.
        m_delivery->flushChunk();
        m_delivery->finish();
        const auto addMessageValue = [this](const std::string& line) { addMessage(line); };
        // A staged file may yet be refused, and a refused file must not replace the list of the last import.
        if (m_stagingNow)
            m_noHitsFiles[fileIndex] = logGenreMisses(m_epgParse.m_category, addMessageValue);
        else
            reportGenreMisses(m_epgParse.m_category, m_dataFolder, addMessageValue);
        m_report.endJob(m_epgParse.m_category.m_searchETSI,
                        {m_epgParse.m_category.m_noHits.begin(), m_epgParse.m_category.m_noHits.end()});
        if (!m_reportFile.empty()) {
            // The folder is searched once per run. A flag is used because an empty list is a valid
            // result too and would otherwise be looked up again for each file.
            if (!m_languageFilesFound) {
                m_languageFiles = findLanguageFiles(m_languageFolder);
                m_languageFilesFound = true;
            }
            m_report.setLanguageHint(
                formatLanguageHint(m_report.jobLanguages(), job.formatLanguageFile, m_languageFiles));
        }
        addMessage(kTildeLine);
    } catch (const EUnreadable&) {
        cleanUp();
        deferError(RunError::IllegalXML);
        // A fault of the staging itself is not the guide's fault, so it ends the run. The clause
        // stands ahead of the one for OrvexException, which may merely refuse the guide.
        return false;
    } catch (const EStagingFailure&) {
        runError().setIfNone(RunError::UnknownImport);
        cleanUp();
        throw;
    } catch (const OrvexException& failure) {
        // The DOM engine refuses a malformed file by this exception rather than by its fault handler.
        if (!m_stagingNow || runError().failed()) {
            runError().setIfNone(RunError::UnknownImport);
            cleanUp();
            throw;
        }
        std::vector<std::string>* const kept = captureLines(nullptr);
        addMessage(failure.what());
        captureLines(kept);
        cleanUp();
        deferError(RunError::UnknownImport);
        return false;
    } catch (...) {
        runError().setIfNone(RunError::UnknownImport);
        cleanUp();
        throw;
    }
    cleanUp();
    return true;
}

// First pass over a file: collects the start times of paired channels, from which missing stop
// times are later calculated. Programmes of unpaired channels add to the read count alone, so the
// figures logged at the end need not add up.
void ImportEPGThread::readStartTimes(const JobSettings& job, const std::string& fileName)
{
    m_allStartTimes = std::make_unique<AllStartTimes>(m_dataFolder);
    m_stRead = m_stPaired = m_stChannel = m_stIllegal = 0;
    addMessage("Reading start times for paired channels in:");
    addMessage(fileName);
    AbstractSaxXMLDocument& reader = createReader(job, fileName);
    setStagingFaultHandlers(reader);
    readProgrammeElements(reader, job.xmltvEngine, [&](const SaxAttributes& attributes) {
        // Reports progress at 100, 200 and so on, not for each programme.
        if (++m_stRead % 100 == 0)
            showProgress(m_stRead);
        const std::string channel(attributes.values("channel"));
        if (channel.empty()) {
            ++m_stChannel;
            return;
        }
        if (isChannelUnpaired(m_lists.m_pairs, channel))
            return;
        ++m_stPaired;
        std::string start(attributes.values("start"));
        DateTime value = 0;
        // Only start times that can be parsed are kept, as a bad one could not serve as the end of
        // the programme before it. What is stored is the text in start; value is not used further.
        if (parseXMLTVTime(start, value, job.usePCTimeZone))
            m_allStartTimes->addTime(channel, start);
        else
            ++m_stIllegal;
    });
    // Guides need not list their programmes in order of time, so the list is sorted once it is
    // complete and before the import pass uses it.
    m_allStartTimes->sortTimes();
    addMessage("__BEGIN__Start times reading statistics_______");
    addMessage("programme nodes crawled: " + std::to_string(m_stRead));
    addMessage("Paired nodes found: " + std::to_string(m_stPaired));
    addMessage("Missing Channel IDs: " + std::to_string(m_stChannel));
    addMessage("Illegal start times for paired nodes: " + std::to_string(m_stIllegal));
    addMessage("__END____Start times reading statistics_______");
    m_stRead = m_stPaired = m_stChannel = m_stIllegal = 0;
}

void ImportEPGThread::reportStopTimeStatistics()
{
    addMessage("__BEGIN____Statistics: Stop times calculation_________");
    addMessage("Normal: " + std::to_string(m_counters.stNormal));
    addMessage("Truncated:" + std::to_string(m_counters.stTruncated));
    addMessage("Ignored (The very last item): " + std::to_string(m_counters.stIgnored));
    addMessage("__END______Statistics: Stop times calculation_________");
    // Added to a running total before the counters are cleared for the next file; stageFile takes
    // the difference of this total to judge the guide.
    m_stopsNotCalculated += m_counters.stIgnored;
    m_counters.stNormal = m_counters.stTruncated = m_counters.stIgnored = 0;
}

void ImportEPGThread::reportImportStatistics()
{
    // Copies the handler's counters into the thread's own fields, which must be filled before
    // reportCommonStatistics is called.
    m_stNodeCount = m_counters.stNodeCount;
    m_stMissingChannelIDs = m_counters.stMissingChannelIDs;
    m_stMissingOrInvalidStopTimes = m_counters.stMissingOrInvalidStopTimes;
    m_stMissingOrInvalidStartTimes = m_counters.stMissingOrInvalidStartTimes;
    reportCommonStatistics();
    // After a staged run m_delivery is the one made for the real destination, so the staging
    // chunks are not in this figure.
    addMessage("Chunks Sent: " + std::to_string(m_delivery ? m_delivery->m_stChunksSent : 0));
    addMessage("Paired <programme> items found: " + std::to_string(m_counters.stPairedCount));
    addMessage("Depth 2 Nodes crawled: " + std::to_string(m_counters.stDepth2NodeCount));
    addMessage("Depth 3 Nodes crawled: " + std::to_string(m_counters.stDepth3NodeCount));
    addMessage("--------------Statistics----------------------");
}

} // namespace orvex
