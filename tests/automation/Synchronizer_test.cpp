#include <gtest/gtest.h>

#include <filesystem>

#include "automation/Synchronizer.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

namespace fs = std::filesystem;

void MakeProgram(const std::string& path, bool executable = true)
{
    fs::create_directories(fs::path(path).parent_path());
    fs::remove(path);
    std::FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("#!/bin/sh\n", f);
    std::fclose(f);
    fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
}

TEST(Synchronizer, ProgramIsLookedUpInTheDataFolderThenBesideOrvex)
{
    test::TTempDir dir;
    const std::string data = dir.Path() + "Orvex/";
    const std::string bin = dir.Path() + "bin/";
    MakeProgram(bin + "tandrel");
    MakeProgram(data + "not-executable", false);
    MakeProgram(bin + "not-executable");
    fs::create_directories(data + "folder");

    struct TCase {
        std::string Name;
        std::string Program;
        std::string Error;
    };
    const TCase cases[] = {
        {"tandrel", bin + "tandrel", ""},
        {"not-executable", bin + "not-executable", ""},
        {"folder", "", "Syncronizer executable not found.\r\n" + data + "folder"},
        {"missing", "", "Syncronizer executable not found.\r\n" + data + "missing"},
        {"", "", "Syncronizer executable not found.\r\n" + data},
        {"../bin/tandrel", "", "Syncronizer MUST reside in Orvex Data Folder"},
        {bin + "tandrel", "", "Syncronizer MUST reside in Orvex Data Folder"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TSynchronizerCommand command = SynchronizerCommand(c.Name, data, bin, "/dvb/", true, false);
        EXPECT_EQ(command.Error, c.Error);
        EXPECT_EQ(command.Program, c.Program);
    }

    MakeProgram(data + "tandrel");
    EXPECT_EQ(SynchronizerCommand("tandrel", data, bin, "/dvb/", true, false).Program, data + "tandrel");
}

TEST(Synchronizer, ArgumentsCarryTheFoldersAndOptionallyThePairingsAndElevation)
{
    test::TTempDir dir;
    const std::string data = dir.Path() + "Orvex data/";
    MakeProgram(data + "tandrel");
    const std::string viewer = "/home/u/my \"dvb\" folder/";

    TSynchronizerCommand command = SynchronizerCommand("tandrel", data, "", viewer, true, false);
    EXPECT_EQ(command.Program, data + "tandrel");
    EXPECT_EQ(command.Args, (std::vector<std::string>{viewer, data, "Pairings.xml"}));

    command = SynchronizerCommand("tandrel", data, "", viewer, false, true);
    EXPECT_EQ(command.Program, "pkexec");
    EXPECT_EQ(command.Args, (std::vector<std::string>{fs::canonical(data + "tandrel").string(), viewer, data}));
}

// A tandrel planted in the data folder was started through pkexec even as a link to elsewhere.
TEST(Synchronizer, AsAdministratorAPlantedProgramIsRefusedByName)
{
    test::TTempDir dir;
    const std::string data = dir.Path() + "Orvex/";
    const std::string bin = dir.Path() + "bin/";
    MakeProgram(bin + "tandrel");
    MakeProgram(dir.Path() + "elsewhere");
    fs::create_directories(data);
    fs::create_symlink(dir.Path() + "elsewhere", data + "tandrel");
    TSynchronizerCommand command = SynchronizerCommand("tandrel", data, bin, "/dvb/", true, true);
    EXPECT_EQ(command.Program, "");
    EXPECT_EQ(command.Error, "Refusing to run " + data + "tandrel as administrator: it is a symbolic link.");

    MakeProgram(data + "tandrel");
    fs::permissions(data + "tandrel", fs::perms::group_write, fs::perm_options::add);
    command = SynchronizerCommand("tandrel", data, bin, "/dvb/", true, true);
    EXPECT_EQ(command.Error,
              "Refusing to run " + data + "tandrel as administrator: it is writable by group or others (mode 720).");
    // Without elevation the user's own program runs as the user, as before.
    EXPECT_EQ(SynchronizerCommand("tandrel", data, bin, "/dvb/", true, false).Program, data + "tandrel");
}

} // namespace
} // namespace orvex
