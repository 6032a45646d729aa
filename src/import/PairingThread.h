#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dvbviewer/DVBViewerLink.h"
#include "import/AbstractThread.h"

namespace orvex {

struct TXMLTVChannel;

// The channel analysis run: loads Pairings.xml into lists.Pairs, collects the XMLTV channel ids of every job file
// into lists.XMLTVChannels and DVBViewer's channels into lists.DVBVChannels, registers every paired id and drops
// the pairs whose DVBViewer channel is gone. Its outcome is its result code (None: the pairing window may open on
// the lists); failures never leave the worker. The caller empties the three lists before the start.
class TPairingThread : public TAbstractThread {
public:
    TPairingThread(IProgressReporter& reporter, int priority, TChannelLists& lists,
                   IDVBViewerConnector& connector = DVBViewerConnector());
    ~TPairingThread() override;

    // Registers an XMLTV channel: a known id only gets name (and the language of that name) when its name is still
    // empty, an unknown id (the empty one too) is appended to the XMLTV channels. No record to be had: OutOfMemory
    // and "ERROR: Out of memory".
    void AddXMLTVChannel(const std::string& id, const std::string& name, const std::string& language = {});

protected:
    void Execute() override;
    // A new, empty channel record; throws std::bad_alloc when there is no memory for it.
    virtual std::unique_ptr<TXMLTVChannel> NewXMLTVChannel();

private:
    void CollectChannels();
    void ReadDVBViewerChannelList();
    void AnalyseFile(const std::string& fileName, std::size_t fileIndex);
    void StartElement(std::string_view name, const TSaxAttributes& attributes);
    void Text(std::string_view text);
    void EndElement();
    void ReportStatistics();
    bool Cancelled() const { return Terminated(); }

    bool FReportMemoryLeaks;
    TDVBViewerLink FLink;
    TXMLTVChannel* FLastChannel = nullptr; // the record of the latest registration; records live until the run ends
    int Depth1ID = -1;
    int Depth2ID = -1;
    std::string XMLTVID;
    std::string display_name;
    std::string DisplayNameText;            // own text of the current display-name
    std::string displayNameLanguage;        // the lang attribute of display_name
    std::string currentDisplayNameLanguage; // the lang attribute of the current display-name
    std::int32_t stLanguageAttributes = 0;
    std::int32_t stMissingXMLTVIDs = 0;
};

} // namespace orvex
