#pragma once

#include "core/Globals.h"
#include "core/Log.h"
#include "core/OSDStrings.h"
#include "core/RunError.h"
#include "support/TempDir.h"
#include "support/TestBus.h"
#include "tandrel/Channels.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <memory>
#include <string>
#include <vector>

namespace orvex::test {

// One row of a channels.dat fixture.
struct StandinChannel {
    std::string name;
    std::uint16_t sid = 0, tid = 0, nid = 0;
    std::uint8_t tunerType = 1;
    std::uint16_t audioPID = 101, videoPID = 201;
    std::uint8_t flags = 0x08;
    std::string root = "Astra 19.2E";
    std::string category = "TV";
};

inline void writeChannelsDat(const std::string& fileName, const std::vector<StandinChannel>& wanted)
{
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path());
    tandrel::Channels channels;
    for (const StandinChannel& s : wanted) {
        // The braces give the fields that no row sets a defined value, so no stray bytes reach the
        // file.
        tandrel::ChannelRec rec{};
        rec.tunerData.tunerType = s.tunerType;
        rec.tunerData.flags = s.flags;
        rec.tunerData.audioPid = s.audioPID;
        rec.tunerData.videoPid = s.videoPID;
        rec.tunerData.serviceId = s.sid;
        rec.tunerData.transportStreamId = s.tid;
        rec.tunerData.originalNetworkId = s.nid;
        rec.root = tandrel::makeShortString(s.root);
        rec.channelName = tandrel::makeShortString(s.name);
        rec.category = tandrel::makeShortString(s.category);
        channels.add(std::make_unique<tandrel::Channel>(rec));
    }
    channels.saveToFile(fileName);
}

// A private session bus per test, clean globals, and a stand-in started on demand in its own data folder.
class DVBViewerStandinTest : public ::testing::Test {
protected:
    DVBViewerStandinTest()
    {
        globals() = Globals{};
        destroyLog();
        createLog();
        osdStrings().clear();
    }
    ~DVBViewerStandinTest() override { destroyLog(); }

    std::string dataFolder() const { return m_dir.path() + "dvbviewer/"; }

    DVBViewerStandin& startStandin(const std::vector<std::string>& args = {"--osd-answer", "now"})
    {
        m_standin = std::make_unique<DVBViewerStandin>(dataFolder(), args);
        return *m_standin;
    }

    TempDir m_dir;
    TestBus m_bus;
    std::unique_ptr<DVBViewerStandin> m_standin;
};

} // namespace orvex::test
