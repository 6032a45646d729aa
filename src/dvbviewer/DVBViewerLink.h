#pragma once

#include "core/RunError.h"
#include "dvbviewer/DVBViewer.h"

#include <functional>
#include <memory>
#include <string>

namespace orvex {

class DVBVChannelList;

// A worker's own connection to DVBViewer, kept for the length of its run and used on the worker's thread only.
// Failures set the run's result code and are raised again for the run to report.
class DVBViewerLink {
public:
    explicit DVBViewerLink(RunErrorCode& runError, IDVBViewerConnector& connector = dvbViewerConnector())
        : m_runError(runError), m_connector(connector)
    {
    }
    // Disconnects when still connected.
    ~DVBViewerLink();
    DVBViewerLink(const DVBViewerLink&) = delete;
    DVBViewerLink& operator=(const DVBViewerLink&) = delete;

    // Creates the automation object (not connected) and its close-event sink; on failure CreatingDVBViewer.
    void createDVBViewerLink();
    // Connects to the running instance and attaches the sink, whose close event sets DVBViewerClosed;
    // on failure (also when DVBViewer does not run) NoDVBViewerConnection.
    void connectDVBViewer();
    // Detaches the sink and disconnects; never throws.
    void disconnectDVBViewer();
    bool isConnected() const { return m_isConnected; }

    // The automation object; throws OrvexException before CreateDVBViewerLink.
    IDVBViewer& dvbViewer();
    // DVBViewer's version text (connected).
    std::string versionText();

    // Fills channels from DVBViewer's channel list (connected): one record per distinct EPG channel id, rows
    // without audio and video PID skipped, favourites asked. addMessage takes the progress lines; a true
    // stopRequested() ends the read at once. Any failure sets ReadingDVBViewerChannels when no code is set and is
    // raised again; a record that cannot be allocated sets OutOfMemory and raises "ERROR: Out of memory".
    void readDVBViewerChannels(DVBVChannelList& channels, const std::function<void(const std::string&)>& addMessage,
                               const std::function<bool()>& stopRequested);

private:
    RunErrorCode& m_runError;
    IDVBViewerConnector& m_connector;
    std::unique_ptr<IDVBViewer> m_dvbViewer;
    bool m_isConnected = false;
};

// The key under which DVBViewer's favourites know a channel: byte 6 of its EPG channel id x 2^29 (kept within
// 32 bits) + audio PID x 2^16 + SID, in decimal, then "|" and the channel's name; "" when an audio PID out of all
// range makes the number overflow (no channel is a favourite under it).
std::string favoriteKey(std::uint8_t tunerByte, std::int64_t audioPID, std::uint16_t sid, const std::string& name);

} // namespace orvex
