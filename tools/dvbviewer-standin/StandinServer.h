#pragma once

#include "StandinChannels.h"
#include "StandinOptions.h"
#include "StandinRecord.h"

#include <sdbus-c++/sdbus-c++.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// The stand-in's D-Bus object and its single-threaded event loop: bus requests, OSD boxes that end after their
// timeout, and SIGTERM/SIGINT all wait in one poll.
class TStandinServer {
public:
    explicit TStandinServer(TOptions options);
    ~TStandinServer();
    TStandinServer(const TStandinServer&) = delete;
    TStandinServer& operator=(const TStandinServer&) = delete;

    // Takes the bus name and serves until command 12326, SIGTERM/SIGINT or the loss of the bus. Returns the exit
    // code: 0 after a close or a signal, 1 when the name is taken, the bus is lost or the data folder is unusable.
    int Run();

private:
    using TItem = sdbus::Struct<std::int64_t, std::string, std::string, std::string, std::int32_t, std::int32_t,
                                std::int32_t, double, double>;
    struct TPendingBox {
        std::chrono::steady_clock::time_point Due;
        sdbus::Result<std::uint16_t> Result;
        TFields Fields;
    };

    void RegisterInterfaces();
    void SendCommand(std::int32_t command);
    void OSDMessageBox(sdbus::Result<std::uint16_t>&& result, const std::string& caption, const std::string& line1,
                       const std::string& line2, std::int32_t timeoutSeconds, const std::string& buttonCaption);
    void EPGAddItems(const std::vector<TItem>& items);
    void ImportEPG(std::basic_string_view<std::uint8_t> bytes);
    void EndBox(TPendingBox& box, std::uint16_t result);
    void EndDueBoxes(bool all);
    int PollTimeout(int busTimeout) const;

    TOptions FOptions;
    std::string FProgramFolder;
    std::unique_ptr<TRecordFile> FRecord;
    std::unique_ptr<sdbus::IConnection> FConnection;
    std::unique_ptr<sdbus::IObject> FObject;
    std::vector<TPendingBox> FBoxes;
    TChannelRows FListedChannels; // the --channels rows
    int FSignalFd = -1;
    int FDocumentCount = 0;
    bool FQuit = false;
};

} // namespace standin
