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
struct TStandinChannel {
    std::string Name;
    // Designated initializers must follow the order of declaration, so moving these fields breaks
    // the tables in the tests.
    std::uint16_t SID = 0, TID = 0, NID = 0;
    std::uint8_t TunerType = 1;
    // Both PIDs default to non-zero because the link drops a row in which both are 0.
    std::uint16_t AudioPID = 101, VideoPID = 201;
    std::uint8_t Flags = 0x08;
    std::string Root = "Astra 19.2E";
    std::string Category = "TV";
};

inline void WriteChannelsDat(const std::string& fileName, const std::vector<TStandinChannel>& wanted)
{
    std::filesystem::create_directories(std::filesystem::path(fileName).parent_path());
    tandrel::TChannels channels;
    for (const TStandinChannel& s : wanted) {
        // The empty braces zero each field of the record that is not filled in below.
        tandrel::TChannelRec rec{};
        rec.TunerData.TunerType = s.TunerType;
        rec.TunerData.Flags = s.Flags;
        rec.TunerData.Audio_PID = s.AudioPID;
        rec.TunerData.Video_PID = s.VideoPID;
        rec.TunerData.Service_ID = s.SID;
        rec.TunerData.TransportStream_ID = s.TID;
        rec.TunerData.OriginalNetwork_ID = s.NID;
        rec.Root = tandrel::MakeShortString(s.Root);
        rec.ChannelName = tandrel::MakeShortString(s.Name);
        rec.Category = tandrel::MakeShortString(s.Category);
        channels.Add(std::make_unique<tandrel::TChannel>(rec));
    }
    channels.SaveToFile(fileName);
}

// A private session bus per test, clean globals, and a stand-in started on demand in its own data folder.
class TDVBViewerStandinTest : public ::testing::Test {
protected:
    TDVBViewerStandinTest()
    {
        Globals() = TGlobals{};
        DestroyLog();
        CreateLog();
        OSDStrings().Clear();
    }
    ~TDVBViewerStandinTest() override { DestroyLog(); }

    std::string DataFolder() const { return Dir.Path() + "dvbviewer/"; }

    TDVBViewerStandin& StartStandin(const std::vector<std::string>& args = {"--osd-answer", "now"})
    {
        // The new process starts before the old one is released, and a second instance is refused
        // while the first holds the name. Reset Standin before starting again in the same test.
        Standin = std::make_unique<TDVBViewerStandin>(DataFolder(), args);
        return *Standin;
    }

    TTempDir Dir;
    TTestBus Bus;
    std::unique_ptr<TDVBViewerStandin> Standin;
};

} // namespace orvex::test
