#include "platform/InstanceLock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace orvex::tandrel {
namespace {

// Runs the real program without a display, so its error boxes go to standard error. Each test keeps its
// single-instance lock in its own folder, so tests running at the same time do not exclude each other.
int runTandrel(const orvex::test::TempDir& dir, const std::string& arguments, const std::string& stderrFile)
{
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR='" + dir.path() +
                                "' " + std::string(ORVEX_BIN_DIR) + "/tandrel " + arguments + " 2>" + stderrFile;
    return std::system(command.c_str());
}

TEST(TandrelProgram, JobModeWritesTheLogAndReportsErrorsOnStandardError)
{
    orvex::test::TempDir dir;
    std::filesystem::create_directories(dir.path() + "orvex");
    dir.write("dvb/channels.dat", std::string("\x04"
                                              "B2C3\x01\x05",
                                              7));
    EXPECT_EQ(runTandrel(dir, "'" + dir.path() + "dvb/' '" + dir.path() + "orvex/' Pairings.xml", dir.path() + "err"),
              0);
    const std::string log = dir.read("orvex/Syncronizer.LOG");
    EXPECT_NE(log.find("Problems reading channels.dat\r\nEWrongFileID: Wrong File ID: B2C3, correct is: B2C2"),
              std::string::npos);
    EXPECT_NE(dir.read("err").find("PROCESS STOPPED"), std::string::npos);
}

TEST(TandrelProgram, SecondInstanceEndsAtOnceAndWritesNothing)
{
    orvex::test::TempDir dir;
    dir.write("dvb/channels.dat", std::string("\x04"
                                              "B2C2\x01\x05",
                                              7));
    std::filesystem::create_directories(dir.path() + "orvex");
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    platform::InstanceLock lock("Tandrel.exe{38A92375-0CB9-4C96-A9AD-F37FF28EF28F}");
    ASSERT_TRUE(lock.acquired());
    EXPECT_EQ(runTandrel(dir, "'" + dir.path() + "dvb/' '" + dir.path() + "orvex/'", dir.path() + "err"), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "orvex/Syncronizer.LOG"));
}

} // namespace
} // namespace orvex::tandrel
