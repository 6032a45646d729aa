#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dvbviewer/DVBViewerLink.h"
#include "import/AbstractThread.h"

namespace orvex {

struct XMLTVChannel;

// The channel analysis run: loads Pairings.xml into lists.Pairs, collects the XMLTV channel ids of every job file
// into lists.XMLTVChannels and DVBViewer's channels into lists.DVBVChannels, registers every paired id and drops
// the pairs whose DVBViewer channel is gone. Its outcome is its result code (None: the pairing window may open on
// the lists); failures never leave the worker. The caller empties the three lists before the start.
class PairingThread : public AbstractThread {
public:
    PairingThread(IProgressReporter& reporter, int priority, ChannelLists& lists,
                  IDVBViewerConnector& connector = dvbViewerConnector());
    ~PairingThread() override;

    // Registers an XMLTV channel: a known id only gets name (and the language of that name) when its name is still
    // empty, an unknown id (the empty one too) is appended to the XMLTV channels. No record to be had: OutOfMemory
    // and "ERROR: Out of memory".
    void addXMLTVChannel(const std::string& id, const std::string& name, const std::string& language = {});

protected:
    void execute() override;
    // A new, empty channel record; throws std::bad_alloc when there is no memory for it.
    virtual std::unique_ptr<XMLTVChannel> newXMLTVChannel();

private:
    void collectChannels();
    void readDVBViewerChannelList();
    void analyseFile(const std::string& fileName, std::size_t fileIndex);
    void startElement(std::string_view name, const SaxAttributes& attributes);
    void text(std::string_view text);
    void endElement();
    void reportStatistics();
    bool cancelled() const { return terminated(); }

    bool m_reportMemoryLeaks;
    DVBViewerLink m_link;
    XMLTVChannel* m_lastChannel = nullptr; // the record of the latest registration; records live until the run ends
    int m_depth1ID = -1;
    int m_depth2ID = -1;
    std::string m_xmltvid;
    std::string m_displayName;
    std::string m_displayNameText;            // own text of the current display-name
    std::string m_displayNameLanguage;        // the lang attribute of display_name
    std::string m_currentDisplayNameLanguage; // the lang attribute of the current display-name
    std::int32_t m_stLanguageAttributes = 0;
    std::int32_t m_stMissingXMLTVIDs = 0;
};

} // namespace orvex
