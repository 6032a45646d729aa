/*
 * Runs the built program end to end and judges it by its exit code, its LOG and its configuration
 * file. The fixture writes a usable configuration and remembers its text, and the shared run
 * helper compares against that copy after the program has ended. A test that rewrites the
 * configuration therefore has to refresh the copy before it starts the program, or the comparison
 * fails for the wrong reason.
 */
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
        m_orvex.writeConfig("", {"XMLTVData=guide.xml\n"});
        m_configBefore = m_orvex.configIni();
    }

    OrvexResult Run(const std::vector<std::string>& args)
    {
        OrvexResult result = m_orvex.run(args, std::chrono::seconds(30));
        EXPECT_EQ(result.m_exitCode, 0) << result.m_output;
        EXPECT_EQ(m_orvex.configIni(), m_configBefore);
        return result;
    }

    std::vector<std::string> header(const std::string& arguments) const
    {
        // The arguments must bring their own leading blank, as in " -xImport", because they are
        // joined straight to the program path.
        return {"", kDashes, OrvexRun::program("orvex") + arguments};
    }

    OrvexRun m_orvex;
    std::string m_configBefore;
};

TEST_F(StartupTest, IllegalCommandLinesEndAfterTheHeader)
{
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"-XImport"}, {"-x", "Import"}, {"-xGrab", "-eSleep"}, {"-xWakeUp", "-t", "15"}}) {
        // Puts a blank before each argument, so {"-x", "Import"} becomes " -x Import".
        std::string joined;
        for (const auto& a : args)
            joined += " " + a;
        std::vector<std::string> expected = header(joined);
        expected.emplace_back("ERROR: Illegal Command Line Parameters");
        EXPECT_EQ(Run(args).m_log, expected) << joined;
        // The comparison covers the whole LOG, so lines of this case must not be there when the
        // next one runs.
        std::filesystem::remove(m_orvex.dataFolder() + "Orvex.LOG");
    }
}

TEST_F(StartupTest, UnknownDVBViewerLocationAndMissingLanguageFile)
{
    // An empty DVBViewerFileName is enough to stop an import, even though the job itself is
    // complete.
    m_orvex.writeData("Config.ini", "[Globals]\nDVBViewerFileName=\n[Job0]\nXMLTVData=guide.xml\n");
    m_configBefore = m_orvex.configIni();
    std::vector<std::string> expected = header(" -xImport");
    expected.emplace_back("ERROR: Orvex not properly installed");
    EXPECT_EQ(Run({"-xImport"}).m_log, expected);

    std::filesystem::remove(m_orvex.dataFolder() + "Orvex.LOG");
    m_orvex.writeConfig("OSDMessageLanguage=Klingon.xml\n", {});
    m_configBefore = m_orvex.configIni();
    expected = header(" -xGrab");
    expected.emplace_back("Failed to load global Translation file: Klingon.xml");
    EXPECT_EQ(Run({"-xGrab"}).m_log, expected);
}

// A desktop run holds the data folder and writes its LOG, which has passed the size limit; a cron run (no
// XDG_RUNTIME_DIR) of the same folder ends at once, appends its one line and leaves the running run's lines alone.
TEST_F(StartupTest, SecondInstanceOnlyAppendsItsLineToTheRunningRunsLog)
{
    m_orvex.writeConfig("MaxLOGSizeIndex=0\n", {"XMLTVData=guide.xml\n"});
    m_configBefore = m_orvex.configIni();
    // Set for this process just while the lock is taken; it is removed again before the program
    // starts, so the second run has to notice the lock without it.
    setenv("XDG_RUNTIME_DIR", (m_orvex.root() + "run").c_str(), 1);
    std::filesystem::create_directories(m_orvex.root() + "run");
    // Has to stay in scope until the program has ended, since the test needs the folder held
    // during that run.
    platform::InstanceLock desktop(m_orvex.dataFolder(), "Orvex123456789");
    ASSERT_TRUE(desktop.acquired());
    unsetenv("XDG_RUNTIME_DIR");
    std::string running;
    // Stops at the first line that reaches 6000 bytes: channels 0 to 156, 6013 bytes in all.
    for (int i = 0; running.size() < 6000; ++i)
        running += "2027-1-1 21:00:00 Paired: channel " + std::to_string(i) + "\r\n";
    const std::string logFile = m_orvex.writeData("Orvex.LOG", running);
    const OrvexResult result = Run({"-xImport"});
    // Binary mode keeps the \r\n pairs as they are on disk, which the prefix comparison depends
    // on.
    std::ifstream in(logFile, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Must be fatal: substr below throws if the file has become shorter than the text written
    // before.
    ASSERT_TRUE(after.starts_with(running)) << after.substr(0, 300);
    const std::string appended = after.substr(running.size());
    EXPECT_TRUE(appended.ends_with(" Another run of Orvex holds the data folder " + m_orvex.dataFolder() +
                                   "; this run ends\r\n"))
        << appended;
    EXPECT_EQ(std::count(appended.begin(), appended.end(), '\n'), 1) << appended;
}

TEST_F(StartupTest, WindowProgramWithoutDisplayEndsCleanly)
{
    const OrvexResult result = Run({});
    EXPECT_NE(result.m_output.find("no display"), std::string::npos) << result.m_output;
    EXPECT_FALSE(std::filesystem::exists(m_orvex.dataFolder() + "Orvex.LOG"));
}

TEST_F(StartupTest, BrokenConfigIniNeverCrashes)
{
    std::string junk;
    // 7919 is odd, so 256 steps run through all byte values, including NUL and those above 127;
    // 4096 steps give 16 such rounds.
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 7919) % 256);
    m_orvex.writeData("Config.ini", junk);
    m_configBefore = m_orvex.configIni();
    const OrvexResult result = Run({"-xImport"});
    EXPECT_EQ(result.m_log.back(), "ERROR: Orvex not properly installed");
}

} // namespace
} // namespace orvex::test
