/*
 * Runs the built program through the shell against a temporary data folder, then judges it by its
 * exit status and the Config.ini it leaves behind. The folder is laid out before the configuration
 * goes into it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

namespace orvex {
namespace {

std::string readFile(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The window program starts to its main window, and when that closes it writes the jobs back into Config.ini.
TEST(WindowProgram, StartsToTheMainWindowAndSavesTheJobsOnExit)
{
    orvex::test::TempDir dir;
    ASSERT_EQ(std::system((std::string(ORVEX_SOURCE_DIR) + "/scripts/orvex-setup-datafolder.sh " + dir.path() + " " +
                           ORVEX_SOURCE_DIR + "/data >/dev/null")
                              .c_str()),
              0);
    dir.write("Orvex/Config.ini",
              "[Globals]\nDVBViewerFileName=/usr/bin/true\nDVBViewerDataFolder=/tmp/\n[Job0]\nXMLTVData=guide.xml\n");
    // The assignments hold for this one command. A program that does not close within 60 seconds
    // is ended by timeout with a non-zero status, so a hang fails the assertion below.
    const std::string command = "ORVEX_COMMON_APPDATA=" + dir.path() + " XDG_RUNTIME_DIR=" + dir.path() +
                                " QT_QPA_PLATFORM=offscreen DISPLAY=:orvex-test ORVEX_QUIT_WHEN_SHOWN=1 timeout 60 " +
                                ORVEX_BIN_DIR + "/orvex >" + dir.path() + "output.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << readFile(dir.path() + "output.txt");
    // The text written above has neither CalculateMissingStopTimes nor Version, so these keys
    // prove a save; XMLTVData alone could be the old file.
    const std::string config = readFile(dir.path() + "Orvex/Config.ini");
    EXPECT_NE(config.find("XMLTVData=guide.xml"), std::string::npos) << config;
    EXPECT_NE(config.find("CalculateMissingStopTimes="), std::string::npos) << "every job key is written\n" << config;
    EXPECT_NE(config.find("Version="), std::string::npos) << "the globals are written\n" << config;
}

} // namespace
} // namespace orvex
