#pragma once

#include "core/RunError.h"
#include "dvbviewer/DVBViewer.h"

#include <functional>
#include <memory>
#include <string>

namespace orvex {

class TDVBVChannelList;

// A worker's own connection to DVBViewer, kept for the length of its run and used on the worker's thread only.
// Failures set the run's result code and are raised again for the run to report.
class TDVBViewerLink {
public:
    explicit TDVBViewerLink(TRunErrorCode& runError, IDVBViewerConnector& connector = DVBViewerConnector())
        : FRunError(runError), FConnector(connector)
    {
    }
    // Disconnects when still connected.
    ~TDVBViewerLink();
    TDVBViewerLink(const TDVBViewerLink&) = delete;
    TDVBViewerLink& operator=(const TDVBViewerLink&) = delete;

    // Creates the automation object (not connected) and its close-event sink; on failure CreatingDVBViewer.
    void CreateDVBViewerLink();
    // Connects to the running instance and attaches the sink, whose close event sets DVBViewerClosed;
    // on failure (also when DVBViewer does not run) NoDVBViewerConnection.
    void ConnectDVBViewer();
    // Detaches the sink and disconnects; never throws.
    void DisconnectDVBViewer();
    bool IsConnected() const { return FIsConnected; }

    // The automation object; throws OrvexException before CreateDVBViewerLink.
    IDVBViewer& DVBViewer();
    // DVBViewer's version text (connected).
    std::string VersionText();

    // Fills channels from DVBViewer's channel list (connected): one record per distinct EPG channel id, rows
    // without audio and video PID skipped, favourites asked. addMessage takes the progress lines; a true
    // stopRequested() ends the read at once. Any failure sets ReadingDVBViewerChannels when no code is set and is
    // raised again; a record that cannot be allocated sets OutOfMemory and raises "ERROR: Out of memory".
    void ReadDVBViewerChannels(TDVBVChannelList& channels, const std::function<void(const std::string&)>& addMessage,
                               const std::function<bool()>& stopRequested);

private:
    TRunErrorCode& FRunError;
    IDVBViewerConnector& FConnector;
    std::unique_ptr<IDVBViewer> FDVBViewer;
    bool FIsConnected = false;
};

// The key under which DVBViewer's favourites know a channel: byte 6 of its EPG channel id x 2^29 (kept within
// 32 bits) + audio PID x 2^16 + SID, in decimal, then "|" and the channel's name; "" when an audio PID out of all
// range makes the number overflow (no channel is a favourite under it).
std::string FavoriteKey(std::uint8_t tunerByte, std::int64_t audioPID, std::uint16_t sid, const std::string& name);

} // namespace orvex
