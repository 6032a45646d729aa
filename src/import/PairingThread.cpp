/*
 * Runs the channel analysis on its own thread: pairings are loaded first, then each job's guide is
 * streamed through a SAX reader, then DVBViewer's channels are read and the pairs checked against
 * them. The reader's handlers form a small state machine over the node depth and the current
 * depth-1 and depth-2 elements, and the end handler registers channels in the shared lists. A
 * cancel is polled between the steps, while a failure ends up in the run error, which execute
 * fills in if nothing more exact was set.
 */
#include "import/PairingThread.h"

#include <new>

#include "core/Globals.h"
#include "core/OrvexException.h"
#include "pairing/ChannelLists.h"
#include "platform/Platform.h"
#include "text/Trim.h"
#include "xmltv/ElementTables.h"

namespace orvex {

PairingThread::PairingThread(IProgressReporter& reporter, int priority, ChannelLists& lists,
                             IDVBViewerConnector& connector)
    : AbstractThread(reporter, priority, lists),
      m_reportMemoryLeaks(globals().reportMemoryLeaksOnShutdown),
      m_link(runError(), connector)
{
}

PairingThread::~PairingThread()
{
    // Waiting here, before the members are destroyed, keeps m_link and the parse state alive until
    // execute has returned.
    waitFor();
}

void PairingThread::execute()
{
    try {
        addMessage("CHANNEL PAIRING LOG");
        if (m_reportMemoryLeaks)
            addMessage("ReportMemoryLeaksOnShutdown=1");
        // A false result with neither a run error nor a cancel is the harmless case, and the run
        // goes on.
        if (!loadPairings(pairingsFileName(), m_lists.m_pairs, pairingLink()) && !runError().failed() && !cancelled())
            addMessage("  This is not an Error: Going to create it!");
        if (cancelled())
            return;
        m_link.createDVBViewerLink();
        collectChannels();
        reportStatistics();
    } catch (const std::exception& failure) {
        // The code is set first so that the report names the failure kind of this run.
        runError().setIfNone(RunError::UnknownAnalysis);
        reportException(failure);
    }
    // Reached after a caught exception as well as after a normal run. Normally
    // readDVBViewerChannelList has disconnected already, so a repeated disconnect must stay
    // harmless.
    m_link.disconnectDVBViewer();
}

std::unique_ptr<XMLTVChannel> PairingThread::newXMLTVChannel()
{
    return std::make_unique<XMLTVChannel>();
}

void PairingThread::addXMLTVChannel(const std::string& id, const std::string& name, const std::string& language)
{
    // Every child of a programme registers its channel again, so the last record found answers most calls.
    if (!m_lastChannel || m_lastChannel->id != id)
        m_lastChannel = m_lists.m_xmltvChannels.find(id);
    // A programme may register "a.tv" with an empty name first; a later channel element named
    // "One" then fills in name and language, and a further "Two" changes nothing.
    if (m_lastChannel) {
        if (m_lastChannel->displayName.empty()) {
            m_lastChannel->displayName = name;
            m_lastChannel->language = language;
        }
        return;
    }
    // The record is filled completely before it joins the list, so running out of memory here
    // leaves the list as it was and m_lastChannel null, and the next call searches again.
    std::unique_ptr<XMLTVChannel> channel;
    try {
        channel = newXMLTVChannel();
        channel->id = id;
        channel->displayName = name;
        channel->language = language;
    } catch (const std::bad_alloc&) {
        runError().set(RunError::OutOfMemory);
        addMessage("ERROR: Out of memory");
        return;
    }
    m_lastChannel = m_lists.m_xmltvChannels.add(std::move(channel));
}

void PairingThread::collectChannels()
{
    planReading(false);
    for (std::size_t i = 0; i < m_fileNames.size(); ++i) {
        analyseFile(m_fileNames[i], i);
        // A run error ends only the reading of guides: DVBViewer's channels and the paired ids are
        // still collected below, and just the validation is left out. A cancel ends the whole
        // method.
        if (runError().failed() || cancelled())
            break;
    }
    if (cancelled())
        return;
    readDVBViewerChannelList();
    if (cancelled())
        return;
    // Gives a paired id that occurs in no guide a record too. A channel that already has a name
    // keeps it.
    for (const auto& pair : m_lists.m_pairs)
        addXMLTVChannel(pair->id, "");
    // Needs the DVBViewer channels read above. After a run error the pairs stay as they were
    // loaded.
    if (!runError().failed())
        validatePairings(m_lists.m_pairs, m_lists.m_dvbvChannels, pairingLink());
}

void PairingThread::readDVBViewerChannelList()
{
    try {
        m_link.connectDVBViewer();
        m_link.readDVBViewerChannels(
            m_lists.m_dvbvChannels, [this](const std::string& line) { addMessage(line); },
            [this] { return cancelled(); });
    } catch (...) {
        m_link.disconnectDVBViewer();
        throw;
    }
    m_link.disconnectDVBViewer();
}

void PairingThread::analyseFile(const std::string& fileName, std::size_t fileIndex)
{
    addMessage("Processing: " + fileName);
    if (!platform::fileExists(fileName)) {
        // Set before the throw, because execute only sets UnknownAnalysis when no code is there
        // yet.
        runError().set(RunError::FileNotFound);
        throw OrvexException("File not Found: " + fileName);
    }
    // The root's start raises this to 0, its children are at 1 and their children at 2. It is
    // reset for each file, since a parse that was broken off leaves the depth unbalanced.
    m_nodeDepth = -1;
    // Empties m_xmltvSaxReader on return and on exception alike, so that no reader is kept from
    // one file to the next.
    struct ReaderRelease {
        std::unique_ptr<AbstractSaxXMLDocument>& reader;
        ~ReaderRelease() { reader.reset(); }
    } release{m_xmltvSaxReader};
    AbstractSaxXMLDocument& reader = createReader(m_jobSettings[fileIndex], fileName);
    reader.m_onParseStartElement = [this](AbstractSaxXMLDocument&, std::string_view name,
                                          const SaxAttributes& attributes) { startElement(name, attributes); };
    reader.m_onParseText = [this](AbstractSaxXMLDocument&, std::string_view textValue) { text(textValue); };
    reader.m_onParseEndElement = [this](AbstractSaxXMLDocument&, std::string_view) { endElement(); };
    reader.parseXML();
}

void PairingThread::startElement(std::string_view name, const SaxAttributes& attributes)
{
    // Raising from the handler is how a cancel gets out of the middle of parseXML.
    if (cancelled())
        throw EAbort("Thread aborted");
    const int depthBefore = m_nodeDepth++;
    if (depthBefore == 0) {
        // Cleared for every child of the root, so a programme registers its channel without a name
        // instead of with that of the channel element before it.
        m_displayName.clear();
        m_displayNameLanguage.clear();
        m_depth1ID = rootElementIndex(name);
        if (m_depth1ID == ReProgramme) {
            m_xmltvid = attributes.values("channel");
            if (m_xmltvid.empty())
                ++m_stMissingChannelIDs;
            if (attributes.values("start").empty())
                ++m_stMissingOrInvalidStartTimes;
            if (attributes.values("stop").empty())
                ++m_stMissingOrInvalidStopTimes;
        } else if (m_depth1ID == ReChannel) {
            m_xmltvid = attributes.values("id");
            if (m_xmltvid.empty())
                ++m_stMissingXMLTVIDs;
        }
        if (++m_stNodeCount % 100 == 0)
            showProgress(m_stNodeCount);
    } else if (m_nodeDepth == 2) {
        m_depth2ID = programmeElementIndex(name);
        m_displayNameText.clear();
        if (m_depth2ID == PeDisplayName)
            m_currentDisplayNameLanguage = attributes.values("lang");
        if (m_depth2ID == PeDesc && !attributes.values("lang").empty())
            ++m_stLanguageAttributes;
    }
}

void PairingThread::text(std::string_view text)
{
    // Text is appended because it may arrive in several runs. Text of elements nested inside the
    // display name is at depth 3 and stays out.
    if (m_nodeDepth == 2 && m_depth1ID == ReChannel && m_depth2ID == PeDisplayName)
        m_displayNameText.append(text);
}

void PairingThread::endElement()
{
    // Tests the depth of the element that is closing, then steps out of it. Only depth 2 goes on,
    // so a channel with a display name and an icon registers twice, and one without children not
    // at all.
    if (m_nodeDepth-- != 2)
        return;
    // The first display name with text of its own names the channel.
    if (m_depth1ID == ReChannel && m_depth2ID == PeDisplayName && m_displayName.empty()) {
        m_displayName = text::trimXmlWhitespace(m_displayNameText);
        if (!m_displayName.empty())
            m_displayNameLanguage = m_currentDisplayNameLanguage;
    }
    addXMLTVChannel(m_xmltvid, m_displayName, m_displayNameLanguage);
}

void PairingThread::reportStatistics()
{
    reportCommonStatistics();
    addMessage("Language Attributes: " + std::to_string(m_stLanguageAttributes));
    addMessage("Missing XMLTV IDs: " + std::to_string(m_stMissingXMLTVIDs));
    addMessage("--------------Statistics----------------------");
}

} // namespace orvex
