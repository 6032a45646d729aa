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
class StandinServer {
public:
    explicit StandinServer(Options options);
    ~StandinServer();
    StandinServer(const StandinServer&) = delete;
    StandinServer& operator=(const StandinServer&) = delete;

    // Takes the bus name and serves until command 12326, SIGTERM/SIGINT or the loss of the bus. Returns the exit
    // code: 0 after a close or a signal, 1 when the name is taken, the bus is lost or the data folder is unusable.
    int run();

private:
    using Item = sdbus::Struct<std::int64_t, std::string, std::string, std::string, std::int32_t, std::int32_t,
                               std::int32_t, double, double>;
    struct PendingBox {
        std::chrono::steady_clock::time_point due;
        sdbus::Result<std::uint16_t> result;
        Fields fields;
    };

    void registerInterfaces();
    void sendCommand(std::int32_t command);
    void osdMessageBox(sdbus::Result<std::uint16_t>&& result, const std::string& caption, const std::string& line1,
                       const std::string& line2, std::int32_t timeoutSeconds, const std::string& buttonCaption);
    void epgAddItems(const std::vector<Item>& items);
    void importEPG(std::basic_string_view<std::uint8_t> bytes);
    void endBox(PendingBox& box, std::uint16_t result);
    void endDueBoxes(bool all);
    int pollTimeout(int busTimeout) const;

    Options m_options;
    std::string m_programFolder;
    std::unique_ptr<RecordFile> m_record;
    std::unique_ptr<sdbus::IConnection> m_connection;
    std::unique_ptr<sdbus::IObject> m_object;
    std::vector<PendingBox> m_boxes;
    ChannelRows m_listedChannels; // the --channels rows
    int m_signalFd = -1;
    int m_documentCount = 0;
    std::string m_text; // the UTF-8 text of an ImportEPG document, kept for the next one's
    bool m_quit = false;
};

} // namespace standin
