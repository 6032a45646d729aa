#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "e2e/OrvexRun.h"
#include "platform/InstanceLock.h"

namespace orvex::test {
namespace {

const std::string kDashes(70, '-');

// Start-up of the real program: whatever goes wrong, it exits 0, shows nothing, leaves its LOG and never
// touches Config.ini.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Orvex.WriteConfig("", {"XMLTVData=guide.xml\n"});
        ConfigBefore = Orvex.ConfigIni();
    }

    TOrvexResult Run(const std::vector<std::string>& args)
    {
        TOrvexResult result = Orvex.Run(args, std::chrono::seconds(30));
        EXPECT_EQ(result.ExitCode, 0) << result.Output;
        EXPECT_EQ(Orvex.ConfigIni(), ConfigBefore);
        return result;
    }

    std::vector<std::string> Header(const std::string& arguments) const
    {
        return {"", kDashes, TOrvexRun::Program("orvex") + arguments};
    }

    TOrvexRun Orvex;
    std::string ConfigBefore;
};

TEST_F(StartupTest, IllegalCommandLinesEndAfterTheHeader)
{
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"-XImport"}, {"-x", "Import"}, {"-xGrab", "-eSleep"}, {"-xWakeUp", "-t", "15"}}) {
        std::string joined;
        for (const auto& a : args)
            joined += " " + a;
        std::vector<std::string> expected = Header(joined);
        expected.push_back("ERROR: Illegal Command Line Parameters");
        EXPECT_EQ(Run(args).Log, expected) << joined;
        std::filesystem::remove(Orvex.DataFolder() + "Orvex.LOG");
    }
}

TEST_F(StartupTest, UnknownDVBViewerLocationAndMissingLanguageFile)
{
    Orvex.WriteData("Config.ini", "[Globals]\nDVBViewerFileName=\n[Job0]\nXMLTVData=guide.xml\n");
    ConfigBefore = Orvex.ConfigIni();
    std::vector<std::string> expected = Header(" -xImport");
    expected.push_back("ERROR: Orvex not properly installed");
    EXPECT_EQ(Run({"-xImport"}).Log, expected);

    std::filesystem::remove(Orvex.DataFolder() + "Orvex.LOG");
    Orvex.WriteConfig("OSDMessageLanguage=Klingon.xml\n", {});
    ConfigBefore = Orvex.ConfigIni();
    expected = Header(" -xGrab");
    expected.push_back("Failed to load global Translation file: Klingon.xml");
    EXPECT_EQ(Run({"-xGrab"}).Log, expected);
}

// A desktop run holds the data folder and writes its LOG, which has passed the size limit; a cron run (no
// XDG_RUNTIME_DIR) of the same folder ends at once, appends its one line and leaves the running run's lines alone.
TEST_F(StartupTest, SecondInstanceOnlyAppendsItsLineToTheRunningRunsLog)
{
    Orvex.WriteConfig("MaxLOGSizeIndex=0\n", {"XMLTVData=guide.xml\n"});
    ConfigBefore = Orvex.ConfigIni();
    setenv("XDG_RUNTIME_DIR", (Orvex.Root() + "run").c_str(), 1);
    std::filesystem::create_directories(Orvex.Root() + "run");
    platform::TInstanceLock desktop(Orvex.DataFolder(), "Orvex123456789");
    ASSERT_TRUE(desktop.Acquired());
    unsetenv("XDG_RUNTIME_DIR");
    std::string running;
    for (int i = 0; running.size() < 6000; ++i)
        running += "2027-1-1 21:00:00 Paired: channel " + std::to_string(i) + "\r\n";
    const std::string logFile = Orvex.WriteData("Orvex.LOG", running);
    const TOrvexResult result = Run({"-xImport"});
    std::ifstream in(logFile, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_TRUE(after.starts_with(running)) << after.substr(0, 300);
    const std::string appended = after.substr(running.size());
    EXPECT_TRUE(
        appended.ends_with(" Another run of Orvex holds the data folder " + Orvex.DataFolder() + "; this run ends\r\n"))
        << appended;
    EXPECT_EQ(std::count(appended.begin(), appended.end(), '\n'), 1) << appended;
}

TEST_F(StartupTest, WindowProgramWithoutDisplayEndsCleanly)
{
    const TOrvexResult result = Run({});
    EXPECT_NE(result.Output.find("no display"), std::string::npos) << result.Output;
    EXPECT_FALSE(std::filesystem::exists(Orvex.DataFolder() + "Orvex.LOG"));
}

TEST_F(StartupTest, BrokenConfigIniNeverCrashes)
{
    std::string junk;
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    Orvex.WriteData("Config.ini", junk);
    ConfigBefore = Orvex.ConfigIni();
    const TOrvexResult result = Run({"-xImport"});
    EXPECT_EQ(result.Log.back(), "ERROR: Orvex not properly installed");
}

} // namespace
} // namespace orvex::test
